#pragma once
// The pipe puzzle's sounds, persistent with the GameManager, and the sound switch ("SoundSettings":
// 1 on, 0 off), which the next visit keeps.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui_image.hpp"

namespace pipes {

class SoundManager : public engine::Script<SoundManager> {
 public:
  inline static engine::Static<engine::Ref<SoundManager>> instance;

  engine::Ref<engine::AudioSource> moveTileSound, pathCompletedSound, hintSound, goalSound, music;

  void Awake() override;
  // Plays only while sound is on.
  static void PlaySound(const engine::Ref<engine::AudioSource>& source);

  static void Describe(engine::ClassBuilder<SoundManager>& c) { c.Name("SoundManager"); }
};

class SoundButton : public engine::Script<SoundButton> {
 public:
  std::string soundButtonEnabled, soundButtonDisabled;
  std::string soundSetting = "SoundSettings";
  engine::Ref<engine::Image> image;  // the button's picture

  void Start() override;
  void ToggleSoundButton();

  static void Describe(engine::ClassBuilder<SoundButton>& c) {
    c.Name("SoundButton").Method("ToggleSoundButton", &SoundButton::ToggleSoundButton);
  }

 private:
  void ShowSetting(bool on);
};

}  // namespace pipes
