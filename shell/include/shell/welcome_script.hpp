#pragma once
// Silences the background music while its scene shows.
#include "engine/core/behaviour.hpp"

class WelcomeScript : public engine::Script<WelcomeScript> {
 public:
  void Start() override;

  static void Describe(engine::ClassBuilder<WelcomeScript>& c) { c.Name("WelcomeScript"); }
};
