#pragma once
// An axis-aligned box in world or local space, as renderers and meshes report their extent.
#include <span>

#include "engine/core/vector.hpp"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  static Bounds FromMinMax(Vector3 min, Vector3 max);
  // The smallest box holding every point; an empty list gives a zero box at the origin.
  static Bounds Enclosing(std::span<const Vector3> points);

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2; }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
