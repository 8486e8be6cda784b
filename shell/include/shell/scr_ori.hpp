#pragma once
// Orientation by the loaded scene's build index. Keeps no instance: every copy applies its rule.
#include "engine/core/behaviour.hpp"
#include "engine/scene/scene.hpp"

class ScrOri : public engine::Script<ScrOri> {
 public:
  void Awake() override;
  void SetScreenOrientationBehaviour(engine::Scene& scene, engine::LoadSceneMode mode);

  static void Describe(engine::ClassBuilder<ScrOri>& c) { c.Name("ScrOri"); }
};
