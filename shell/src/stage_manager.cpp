#include "shell/stage_manager.hpp"

#include "engine/core/run.hpp"

void StageManager::Start() {
  if (!*instance) instance = this;
  else engine::run().Destroy(*this);
  // A departing duplicate still finishes its set-up; only its own fields are touched.
  engine::run().DontDestroyOnLoad(gameObject());
  firstLaunch = engine::prefs().HasKey(Key2);
  currentStage.clear();
}
