/*
 * One shared object holds the audio source, and two argument-free methods, also bound by name,
 * pause and play it, so video code can silence the music without holding a reference to the
 * source.
 */
#pragma once
// A persistent music source that the how-to video silences while it plays.
#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class MusicPlayerVideo : public engine::Script<MusicPlayerVideo> {
 public:
  inline static engine::Static<engine::Ref<MusicPlayerVideo>> instance;

  engine::Ref<engine::AudioSource> Audio;

  void Awake() override;
  void Start() override;
  void PauseMusic();
  void PlayMusic();

  static void Describe(engine::ClassBuilder<MusicPlayerVideo>& c) {
    c.Name("MusicPlayerVideo")
        .Method("PauseMusic", &MusicPlayerVideo::PauseMusic)
        .Method("PlayMusic", &MusicPlayerVideo::PlayMusic);
  }
};
