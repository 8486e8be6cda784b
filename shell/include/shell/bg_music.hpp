#pragma once
// Keeps its object (and whatever plays on it) alive across scene loads.
#include "engine/core/behaviour.hpp"

class BGMusic : public engine::Script<BGMusic> {
 public:
  void Start() override;

  static void Describe(engine::ClassBuilder<BGMusic>& c) { c.Name("BGMusic"); }
};
