#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "river/camers_handler.hpp"
#include "river/level_manager1.hpp"
#include "river/lock_level.hpp"
#include "river/river_audio.hpp"
#include "river/rules.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace River {

void LevelManager1::Start() { engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft; }

// A name the build does not hold is refused by the engine with its own error line.
void LevelManager1::Scene1() { engine::run().LoadScene(Level1); }
void LevelManager1::Scene2() { engine::run().LoadScene(Level2); }
void LevelManager1::Scene3() { engine::run().LoadScene(Level3); }

void LevelManager1::Exit() {
  const int stageNo = *StageManager::instance ? (*StageManager::instance)->stageNo : 0;
  if (auto tracking = *DataTracking::instance) {
    tracking->setEndTime();
    tracking->SendTimeData(stageNo, stageNo == kOwnStageNo ? kOwnStageEid : kOtherStageEid);
  } else {
    engine::LogWarning("No tracking client: the river visit is not recorded");
  }
  engine::run().LoadSceneAsync(kMainMenuIndex);
}

void LockLevel::OnEnable() {
  auto& prefs = engine::prefs();
  if (lockButton1) lockButton1->SetActive(prefs.GetInt(kLevel2LockKey) == 0);
  if (lockButton2) lockButton2->SetActive(prefs.GetInt(kLevel3LockKey) == 0);
}

void RiverAudio::CheckMute() {
  const float volume = *mute ? 0.f : 1.f;
  for (auto* source : {&audSource1, &audSource2, &audSource3})
    if (*source) (*source)->volume = volume;
}

void RiverAudio::buttonPushed() {
  *mute = !*mute;
  CheckMute();
  if (soundButton) soundButton->sprite = *mute ? soundOff : soundOn;
}

void CamersHandler::SetSize(float size) {
  if (auto* camera = engine::Camera::main()) camera->orthographicSize = size;
}

}  // namespace River
