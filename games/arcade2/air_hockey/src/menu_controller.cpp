#include "air_hockey/menu_controller.hpp"

#include "engine/core/run.hpp"
#include "shell/activity_exit.hpp"

void MenuController::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  engine::run().screen().orientation = engine::ScreenOrientation::Portrait;
}

void MenuController::PlayersMenu() {
  for (const auto& item : firstMenu)
    if (item) item->SetActive(false);
  if (secondMenu) secondMenu->SetActive(true);
}

void MenuController::MainMenu() {
  for (const auto& item : firstMenu)
    if (item) item->SetActive(true);
  if (secondMenu) secondMenu->SetActive(false);
}

// A paused match (or the home page after one) stopped game time; the app must not inherit that.
void MenuController::Quit() { activity_exit::ToMainMenu(kOwnStageNo, "air hockey"); }
