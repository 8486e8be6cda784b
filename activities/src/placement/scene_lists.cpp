/*
 * Saves an object's local scale and rotation and puts them back; position is not part of it.
 */
#include "activities/placement/scene_lists.hpp"

namespace placement {

LocalPlacement LocalOf(const engine::Transform& t) { return {t.localScale(), t.localRotation()}; }

void Restore(engine::Transform& t, const LocalPlacement& placement) {
  t.SetLocalScale(placement.scale);
  t.SetLocalRotation(placement.rotation);
}

}  // namespace placement
