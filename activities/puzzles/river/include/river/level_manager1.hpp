#pragma once
// The river menu: the three level buttons and the way back to the app's main menu.
#include <string>

#include "engine/core/behaviour.hpp"

namespace River {

class LevelManager1 : public engine::Script<LevelManager1> {
 public:
  static constexpr int kOwnStageNo = 13;

  std::string Level1, Level2, Level3;  // scene names, set by the scene

  void Start() override;
  void Scene1();
  void Scene2();
  void Scene3();
  void Exit();

  static void Describe(engine::ClassBuilder<LevelManager1>& c) {
    c.Name("LevelManager1")
        .Method("Scene1", &LevelManager1::Scene1)
        .Method("Scene2", &LevelManager1::Scene2)
        .Method("Scene3", &LevelManager1::Scene3)
        .Method("Exit", &LevelManager1::Exit);
  }
};

}  // namespace River
