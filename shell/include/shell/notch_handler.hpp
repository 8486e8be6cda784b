#pragma once
// Shows the layout made for a screen with a notch, or the one without, as the user manager found.
#include "engine/core/behaviour.hpp"

class NotchHandler : public engine::Script<NotchHandler> {
 public:
  engine::Ref<engine::GameObject> yesNotch, noNotch;

  void Start() override;
  void SetNotch();

  static void Describe(engine::ClassBuilder<NotchHandler>& c) {
    c.Name("NotchHandler").Method("SetNotch", &NotchHandler::SetNotch);
  }
};
