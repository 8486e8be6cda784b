#include "air_hockey/menu_controller.hpp"

#include "engine/core/run.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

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

void MenuController::Quit() {
  // A paused match (or the home page after one) stopped game time; the app must not inherit that.
  engine::time().timeScale = 1;
  const int stageNo = *StageManager::instance ? (*StageManager::instance)->stageNo : 0;
  if (auto tracking = *DataTracking::instance) {
    tracking->setEndTime();
    tracking->SendTimeData(stageNo, stageNo == kOwnStageNo ? kOwnStageEid : kOtherStageEid);
  } else {
    engine::LogWarning("No tracking client: the air hockey visit is not recorded");
  }
  engine::run().LoadSceneAsync(kMainMenuIndex);
}
