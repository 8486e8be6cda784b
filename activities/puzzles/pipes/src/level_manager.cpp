/*
 * Moves the player along the chain of levels. The active scene's name decides which build index to
 * load next, and a scene outside the chain loads nothing.
 */
#include "pipes/level_manager.hpp"

#include "engine/core/run.hpp"
#include "pipes/scenes.hpp"
#include "shell/activity_exit.hpp"

namespace pipes {

std::optional<int> LevelManager::NextInChain(std::string_view sceneName) {
  if (sceneName == kHomeScene) return kFirstChainIndex;
  // Level 1 gives kFirstChainIndex + 1, the index of level 2. The last level is left out of the
  // loop, so the chain ends there.
  for (int level = 1; level < kChainLevels; ++level)
    if (sceneName == ChainSceneName(level)) return kFirstChainIndex + level;
  return std::nullopt;
}

void LevelManager::LoadLevel() {
  const auto* scene = engine::run().activeScene();
  if (!scene) return;
  m_Scene = scene->name();
  const auto next = NextInChain(m_Scene);
  if (!next) return;
  activity_exit::RestoreTimeScale();
  engine::run().LoadScene(*next);
}

}  // namespace pipes
