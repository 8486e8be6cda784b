/*
 * Takes the player home by stage number, 0 when there is no StageManager, or loads the active
 * scene again by its name.
 */
#include "river/navigation.hpp"

#include "engine/core/run.hpp"
#include "river/rules.hpp"
#include "shell/stage_manager.hpp"

namespace River {

void GoHome() {
  const int stageNo = *StageManager::instance ? (*StageManager::instance)->stageNo : 0;
  engine::run().LoadScene(HomeScene(stageNo));
}

void RetryLevel() {
  if (auto* scene = engine::run().activeScene()) engine::run().LoadScene(scene->name());
}

}  // namespace River
