#pragma once
// A line through points, with a width and colour that run from its start to its end.
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/vector.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;  // else the points are in the object's own space
  float startWidth = 1;
  float endWidth = 1;
  Color startColor;
  Color endColor;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; dropped ones are gone.
  void SetPositionCount(int count);
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  // An index outside 0..positionCount-1 is refused with an error line (and reads the origin).
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);

  // The points' box, widened by half the greater width.
  Bounds bounds() const override;

 private:
  bool Valid(int index) const;
  std::vector<Vector3> positions_;
};

}  // namespace engine
