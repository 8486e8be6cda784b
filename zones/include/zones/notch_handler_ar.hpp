#pragma once
// Moves a button group clear of the notch on devices that have one.
#include "engine/core/behaviour.hpp"

class NotchHandlerAR : public engine::Script<NotchHandlerAR> {
 public:
  static constexpr float kShift = 100;

  engine::Ref<engine::GameObject> buttons;

  void Start() override;
  void SetNotch();

  static void Describe(engine::ClassBuilder<NotchHandlerAR>& c) { c.Name("NotchHandlerAR"); }
};
