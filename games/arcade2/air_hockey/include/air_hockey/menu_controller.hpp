#pragma once
// The first menu's pages and the way back to the app.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class MenuController : public engine::Script<MenuController> {
 public:
  static constexpr int kOwnStageNo = 14;

  inline static engine::Static<engine::Ref<MenuController>> instance;

  std::vector<engine::Ref<engine::GameObject>> firstMenu;
  engine::Ref<engine::GameObject> secondMenu;  // one or two players

  void Start() override;

  void PlayersMenu();
  void MainMenu();
  void Quit();

  static void Describe(engine::ClassBuilder<MenuController>& c) {
    c.Name("MenuController")
        .Method("PlayersMenu", &MenuController::PlayersMenu)
        .Method("MainMenu", &MenuController::MainMenu)
        .Method("Quit", &MenuController::Quit);
  }
};
