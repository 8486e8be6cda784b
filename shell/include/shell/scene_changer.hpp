#pragma once
// Leaves scenes: the first scene's move on to the main menu, zone exits and game launchers.
#include "engine/behaviour.hpp"

class SceneChanger : public engine::Script<SceneChanger> {
 public:
  void Start() override;

  static void Describe(engine::ClassBuilder<SceneChanger>& c) { c.Name("SceneChanger"); }

 private:
  engine::Routine AdvanceFromFirstScene();
};
