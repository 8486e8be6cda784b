#pragma once
// A mini-game's screens: game over freezes everything that runs on game time.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class UIManager : public engine::Script<UIManager> {
 public:
  inline static engine::Static<engine::Ref<UIManager>> instance;

  void Start() override;
  void ShowStartScreen() {}
  void GameOverScreen();

  static void Describe(engine::ClassBuilder<UIManager>& c) {
    c.Name("UIManager")
        .Method("ShowStartScreen", &UIManager::ShowStartScreen)
        .Method("GameOverScreen", &UIManager::GameOverScreen);
  }
};
