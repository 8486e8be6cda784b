#pragma once
// Covers a level button until the level before it has been won once on this device.
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"

namespace River {

class LockLevel : public engine::Script<LockLevel> {
 public:
  engine::Ref<engine::GameObject> lockButton1, lockButton2;

  void OnEnable() override;

  static void Describe(engine::ClassBuilder<LockLevel>& c) { c.Name("LockLevel"); }
};

}  // namespace River
