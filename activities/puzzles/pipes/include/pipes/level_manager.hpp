#pragma once
// The chain of the home scene and the ten level scenes: each one's next is a fixed build index.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"

namespace pipes {

class LevelManager : public engine::Script<LevelManager> {
 public:
  int levelNumber = 0;
  std::string m_Scene;  // the active scene's name, read as the control is pressed

  // The build index after `sceneName` in the chain; none after "Level10" and outside the chain.
  static std::optional<int> NextInChain(std::string_view sceneName);

  void LoadLevel();

  static void Describe(engine::ClassBuilder<LevelManager>& c) {
    c.Name("LevelManager").Method("LoadLevel", &LevelManager::LoadLevel);
  }
};

}  // namespace pipes
