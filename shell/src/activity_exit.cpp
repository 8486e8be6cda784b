/*
 * Takes the child out of an activity: ToMainMenu puts game time back to normal speed, records the
 * visit's duration and starts loading the main menu.
 */
#include "shell/activity_exit.hpp"

#include "engine/core/run.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace activity_exit {

void RestoreTimeScale() { engine::time().timeScale = 1; }

// 0 stands for no StageManager; SendDuration compares and sends it like any other number.
int StageNo() { return *StageManager::instance ? (*StageManager::instance)->stageNo : 0; }

void SendDuration(int ownStageNo, const std::string& activity) {
  const int stageNo = StageNo();
  auto tracking = *DataTracking::instance;
  if (!tracking) {
    engine::LogWarning("No tracking client: the " + activity + " visit is not recorded");
    return;
  }
  tracking->setEndTime();
  tracking->SendTimeData(stageNo, stageNo == ownStageNo ? kOwnStageEid : kOtherStageEid);
}

void ToMainMenu(int ownStageNo, const std::string& activity) {
  RestoreTimeScale();
  SendDuration(ownStageNo, activity);
  engine::run().LoadSceneAsync(kMainMenuIndex);
}

}  // namespace activity_exit
