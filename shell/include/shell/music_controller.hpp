#pragma once
// The global sound switch ("MusicSetting", 1 on / 0 off) and one-shot sounds of the controls.
#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class MusicController : public engine::Script<MusicController> {
 public:
  inline static engine::Static<engine::Ref<MusicController>> USE;

  engine::Ref<engine::AudioSource> soundSource;  // on the first child
  engine::ClipRef clickSound;
  engine::ClipRef cameraSound;

  void Awake() override;
  void LoadSetting();
  void ChangeMusicSetting();
  void PlaySound(engine::ClipRef clip);

  static void Describe(engine::ClassBuilder<MusicController>& c) {
    c.Name("MusicController")
        .Method("LoadSetting", &MusicController::LoadSetting)
        .Method("ChangeMusicSetting", &MusicController::ChangeMusicSetting);
  }
};
