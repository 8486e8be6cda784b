/*
 * Stores the points of a line and computes the box around them. Reads and writes of a single point
 * go through Valid, which logs a bad index so that the array is left alone.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/core/run.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

bool LineRenderer::Valid(int index) const {
  if (index >= 0 && index < positionCount()) return true;
  Run::Current().LogError("LineRenderer: no point " + std::to_string(index) + " of " +
                          std::to_string(positionCount()));
  return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return Valid(index) ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (Valid(index)) positions_[static_cast<std::size_t>(index)] = position;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> points = positions_;
  if (!useWorldSpace)
    for (Vector3& p : points) p = transform().TransformPoint(p);
  // A line without points still gets a box, at the object's own position.
  if (points.empty()) points.push_back(transform().position());
  Bounds box = Bounds::Enclosing(points);
  // Widths of 0.2 and 0.6 add 0.3 to the extents on each axis, whichever way the line runs.
  const float half = std::max(startWidth, endWidth) / 2;
  box.extents = box.extents + Vector3{half, half, half};
  return box;
}

}  // namespace engine
