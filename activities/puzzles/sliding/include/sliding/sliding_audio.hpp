#pragma once
// The sliding puzzle's sounds: the slide and completion one-shots and the mute button. Sound is
// on at every start; nothing is stored.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui_image.hpp"

class SlidingAudio : public engine::Script<SlidingAudio> {
 public:
  inline static engine::Static<engine::Ref<SlidingAudio>> instance;

  engine::ClipRef levelComplete, slideClip;
  engine::Ref<engine::AudioSource> gameAudio, bgAudio, uiAudio;
  engine::Ref<engine::Image> Sound;  // the mute button's picture
  std::string soundOn, soundOff;
  bool isMute = false;

  void Start() override;

  void slideAudio();
  void levelCompleted();
  void CheckAudio();
  void UnMute();
  void MuteAll();

  static void Describe(engine::ClassBuilder<SlidingAudio>& c) {
    c.Name("SlidingAudio")
        .Method("slideAudio", &SlidingAudio::slideAudio)
        .Method("levelCompleted", &SlidingAudio::levelCompleted)
        .Method("CheckAudio", &SlidingAudio::CheckAudio)
        .Method("UnMute", &SlidingAudio::UnMute)
        .Method("MuteAll", &SlidingAudio::MuteAll);
  }

 private:
  void SetVolume(float volume, const std::string& sprite);
};
