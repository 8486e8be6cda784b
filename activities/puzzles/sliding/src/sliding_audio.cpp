/*
 * Plays the puzzle's one-shots and mutes by setting the volume of three sources, so muted music is
 * silenced without being stopped. The first instance to start claims the shared slot, and a later
 * one destroys itself before touching any volume.
 */
#include "sliding/sliding_audio.hpp"

#include "engine/core/run.hpp"

void SlidingAudio::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  // Muted, then toggled: sound is on at every start.
  isMute = true;
  CheckAudio();
}

void SlidingAudio::CheckAudio() {
  isMute = !isMute;
  if (isMute) MuteAll();
  else UnMute();
}

void SlidingAudio::UnMute() { SetVolume(1, soundOn); }

void SlidingAudio::MuteAll() { SetVolume(0, soundOff); }

void SlidingAudio::SetVolume(float volume, const std::string& sprite) {
  if (Sound) Sound->sprite = sprite;
  // Walks pointers to the references, so a source that was not assigned is skipped.
  for (auto* source : {&gameAudio, &bgAudio, &uiAudio})
    if (*source) (*source)->volume = volume;
}

void SlidingAudio::slideAudio() {
  if (gameAudio) gameAudio->PlayOneShot(slideClip);
}

void SlidingAudio::levelCompleted() {
  if (gameAudio) gameAudio->PlayOneShot(levelComplete);
}
