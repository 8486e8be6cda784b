#pragma once
// Main-menu start: the one-time welcome note, then the probe of AR support that decides for the
// rest of the run whether content opens in its AR or non-AR form ("ARSupportCheck").
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "platform/ar.hpp"

// Waits for the AR framework's availability check when its state is not known yet, then logs it:
// "Supported" + state when ready, "Not Supported" + state when unsupported, " Not Supported" +
// state otherwise. Gives the state.
engine::Task<platform::ARSessionState> LogARAvailability();

class FirstLaunch : public engine::Script<FirstLaunch> {
 public:
  engine::Ref<engine::GameObject> welcomeNote;

  void Start() override;
  void ShowIntro();
  void CheckARCore();

  // Runs at the default order 0, after StageManager (see stage_manager.hpp).
  static void Describe(engine::ClassBuilder<FirstLaunch>& c) {
    c.Name("FirstLaunch").Method("ShowIntro", &FirstLaunch::ShowIntro).Method("CheckARCore", &FirstLaunch::CheckARCore);
  }

 private:
  engine::Routine CheckARCoreCo();
};
