/*
 * Plays the stage name clip chosen by index through the object's own audio source.
 */
#include "shell/stage_name_sound_controller.hpp"

#include <string>

#include "engine/core/run.hpp"

void StageNameSoundController::Start() { audio_source = gameObject().GetComponent<engine::AudioSource>(); }

void StageNameSoundController::PlayStageName(int x) {
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (x < 0 || static_cast<std::size_t>(x) >= stage_name.size()) {
    engine::LogError("PlayStageName: no stage name clip at index " + std::to_string(x));
    return;
  }
  if (!audio_source) return;
  audio_source->clip = stage_name[static_cast<std::size_t>(x)];
  audio_source->Play();
}
