#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "river/camers_handler.hpp"
#include "river/level_manager1.hpp"
#include "river/lock_level.hpp"
#include "river/river_audio.hpp"
#include "river/rules.hpp"
#include "shell/activity_exit.hpp"

namespace River {

void LevelManager1::Start() { engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft; }

// A name the build does not hold is refused by the engine with its own error line.
void LevelManager1::Scene1() { engine::run().LoadScene(Level1); }
void LevelManager1::Scene2() { engine::run().LoadScene(Level2); }
void LevelManager1::Scene3() { engine::run().LoadScene(Level3); }

// The river never pauses, so unlike the other puzzles it leaves the time scale as it is.
void LevelManager1::Exit() {
  activity_exit::SendDuration(kOwnStageNo, "river");
  engine::run().LoadSceneAsync(activity_exit::kMainMenuIndex);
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
