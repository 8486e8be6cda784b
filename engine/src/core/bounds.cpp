/*
 * Builds boxes from two corners or from a set of points, storing the centre and half the size.
 */
#include "engine/core/bounds.hpp"

#include <algorithm>

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

Bounds Bounds::Enclosing(std::span<const Vector3> points) {
  // Without points there is no front() to start from, so a default box is returned.
  if (points.empty()) return {};
  Vector3 low = points.front(), high = points.front();
  for (const Vector3& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return FromMinMax(low, high);
}

}  // namespace engine
