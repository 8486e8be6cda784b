/*
 * Keeps one music object alive across scenes, plays single sounds through it and switches the
 * global volume on or off. The choice is stored as 0 or 1 and applied again on Awake.
 */
#include "shell/music_controller.hpp"

#include "engine/core/run.hpp"

namespace {
constexpr const char* kMusicSetting = "MusicSetting";
}

void MusicController::Awake() {
  if (*USE) {
    engine::run().Destroy(gameObject());
    return;
  }
  USE = this;
  engine::run().DontDestroyOnLoad(gameObject());
  auto& self = transform();
  // The audio source is expected on the first child; without it PlaySound does nothing.
  if (self.childCount() > 0) soundSource = self.GetChild(0).gameObject().GetComponent<engine::AudioSource>();
  LoadSetting();
}

void MusicController::LoadSetting() {
  engine::run().audioListener().volume = static_cast<float>(engine::prefs().GetInt(kMusicSetting, 1));
}

void MusicController::ChangeMusicSetting() {
  auto& run = engine::run();
  float& volume = run.audioListener().volume;
  // Any volume other than exactly 1 becomes 1.
  volume = volume == 1.f ? 0.f : 1.f;
  run.prefs().SetInt(kMusicSetting, static_cast<int>(volume));
  if (!run.prefs().Save()) engine::LogError("Could not write the preferences file");
}

void MusicController::PlaySound(engine::ClipRef clip) {
  if (soundSource) soundSource->PlayOneShot(std::move(clip));
}
