#include "activities/placement/scene_lists.hpp"

namespace placement {

engine::Vector3 LocalScaleOf(const engine::Transform& t) { return t.localScale; }
void SetLocalScale(engine::Transform& t, engine::Vector3 scale) { t.localScale = scale; }

LocalPlacement LocalOf(const engine::Transform& t) { return {LocalScaleOf(t), t.localRotation()}; }

void Restore(engine::Transform& t, const LocalPlacement& placement) {
  SetLocalScale(t, placement.scale);
  t.SetLocalRotation(placement.rotation);
}

}  // namespace placement
