#pragma once
// An axis-aligned rectangle in pixels or units: lower-left corner and size.
#include "engine/core/vector.hpp"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
