#pragma once
// Main-menu start: the one-time welcome note, then the probe of AR support that decides for the
// rest of the run whether content opens in its AR or non-AR form ("ARSupportCheck").
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"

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
