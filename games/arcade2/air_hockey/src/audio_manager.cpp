/*
 * Plays the one-shot sounds through one source and holds a single mute state for all three.
 * CheckAudio flips that state and carries it to the button's image and the volumes.
 */
#include "air_hockey/audio_manager.hpp"

#include "engine/core/run.hpp"

void AudioManager::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  // Every visit starts with the sound on.
  isMute = true;
  // CheckAudio flips the flag before using it, so true becomes false here and the volumes end at
  // 1.
  CheckAudio();
}

void AudioManager::CheckAudio() {
  isMute = !isMute;
  if (Sound) Sound->sprite = isMute ? soundOff : soundOn;
  SetVolume(isMute ? 0.f : 1.f);
}

void AudioManager::SetVolume(float volume) {
  for (const auto& source : {gameAudio, bgAudio, uiAudio})
    if (source) source->volume = volume;
}

void AudioManager::PlayOnce(const engine::ClipRef& clip) {
  if (gameAudio && clip) gameAudio->PlayOneShot(clip);
}

void AudioManager::playStart() { PlayOnce(startGame); }
void AudioManager::playGoal() { PlayOnce(goal); }
void AudioManager::playPuckCollide() { PlayOnce(puckCollision); }
