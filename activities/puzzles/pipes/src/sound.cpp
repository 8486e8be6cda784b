/*
 * Keeps one set of sounds alive across scenes and ties it to a stored on/off setting. The button
 * saves the setting, updates the shared flag and starts or stops the music, while PlaySound stays
 * silent when the flag is off.
 */
#include "pipes/sound.hpp"

#include "engine/core/run.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/progress.hpp"

namespace pipes {

void SoundManager::Awake() {
  if (!engine::ClaimFirst(instance, *this)) {
    // A later scene's copy removes its whole object, including the child sources.
    engine::run().Destroy(gameObject());
    return;
  }
  engine::run().DontDestroyOnLoad(gameObject());
}

void SoundManager::PlaySound(const engine::Ref<engine::AudioSource>& source) {
  if (*GameManager::soundEnabled && source) source->Play();
}

void SoundButton::Start() {
  auto& prefs = engine::prefs();
  if (!prefs.HasKey(soundSetting)) {
    // With nothing stored yet, sound starts switched on.
    prefs.SetInt(soundSetting, 1);
    GameManager::soundEnabled = true;
  }
  ShowSetting(prefs.GetInt(soundSetting) == 1);
}

void SoundButton::ToggleSoundButton() {
  *GameManager::soundEnabled = !*GameManager::soundEnabled;
  const bool on = *GameManager::soundEnabled;
  engine::prefs().SetInt(soundSetting, on ? 1 : 0);
  if (auto* sounds = SoundManager::instance->Get(); sounds && sounds->music) {
    // The flag has already been flipped above, so PlaySound lets the music through.
    if (on) SoundManager::PlaySound(sounds->music);
    else sounds->music->Stop();
  }
  ShowSetting(on);
}

void SoundButton::ShowSetting(bool on) {
  if (image) image->sprite = on ? soundButtonEnabled : soundButtonDisabled;
}

}  // namespace pipes
