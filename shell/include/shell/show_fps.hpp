#pragma once
// A rate readout taken at the physics steps: the reciprocal of the step time seen there.
#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

class ShowFPS : public engine::Script<ShowFPS> {
 public:
  engine::Ref<engine::Text> txtFPS;
  float DeltaTime = 0;

  void FixedUpdate() override;

  static void Describe(engine::ClassBuilder<ShowFPS>& c) { c.Name("ShowFPS"); }
};
