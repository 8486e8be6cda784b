#pragma once
// The engine's tap callbacks on colliders: the mouse (on a phone, the first finger) going down on
// the object nearest the main camera under it sends OnMouseDown to that object's behaviours;
// while it is held they get OnMouseDrag each later frame; when it lifts, OnMouseUpAsButton if it
// lifts over the same object, then OnMouseUp.
#include "engine/core/ref.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_picking.hpp"

namespace engine {

class MouseEvents {
 public:
  // Called by the run each frame, after the fixed steps and before Update.
  void Follow(const Input& input, const PointerPicking& picking);

 private:
  Ref<GameObject> pressed_;
};

}  // namespace engine
