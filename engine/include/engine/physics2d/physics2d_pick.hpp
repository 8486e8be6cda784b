#pragma once
// The 2-D colliders' answer to "what is under the finger": each collider stands in the plane of
// its object's world z, so a camera ray meets the colliders of the plane nearest the camera first.
#include <optional>

#include "engine/input/pointer_picking.hpp"

namespace engine {

// The nearest active collider that the ray meets in front of its origin (triggers count as the
// world's queriesHitTriggers says). Within one plane the collider made last is taken, as it lies
// on top of those made before it.
std::optional<PointerHit> PickCollider2D(const Ray& ray);

}  // namespace engine
