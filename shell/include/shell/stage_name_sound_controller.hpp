#pragma once
// Speaks a stage's name: one clip per stage, chosen by the stage's 0-based index.
#include <vector>

#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"

class StageNameSoundController : public engine::Script<StageNameSoundController> {
 public:
  engine::Ref<engine::AudioSource> audio_source;
  std::vector<engine::ClipRef> stage_name;

  void Start() override;
  void PlayStageName(int x);

  static void Describe(engine::ClassBuilder<StageNameSoundController>& c) {
    c.Name("StageNameSoundController").Method("PlayStageName", &StageNameSoundController::PlayStageName);
  }
};
