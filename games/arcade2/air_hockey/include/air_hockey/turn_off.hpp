#pragma once
// An overlay that stops the game while it shows and lets it run again when dismissed.
#include "engine/core/behaviour.hpp"

class TurnOff : public engine::Script<TurnOff> {
 public:
  void OffButton();
  void PauseTime();

  static void Describe(engine::ClassBuilder<TurnOff>& c) {
    c.Name("TurnOff").Method("OffButton", &TurnOff::OffButton).Method("PauseTime", &TurnOff::PauseTime);
  }
};
