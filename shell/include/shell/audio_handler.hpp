/*
 * Two argument-free methods, bound by name, pass the fixed indexes 0 and 1 to one private helper,
 * so the order of clips decides which one each method plays.
 */
#pragma once
// Plays one of two clips on a source.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"

class AudioHandler : public engine::Script<AudioHandler> {
 public:
  engine::Ref<engine::AudioSource> src;
  std::vector<engine::ClipRef> clips;

  void Clip1() { PlayClip(0); }
  void Clip2() { PlayClip(1); }

  static void Describe(engine::ClassBuilder<AudioHandler>& c) {
    c.Name("AudioHandler").Method("Clip1", &AudioHandler::Clip1).Method("Clip2", &AudioHandler::Clip2);
  }

 private:
  void PlayClip(std::size_t index);
};
