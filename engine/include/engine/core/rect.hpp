#pragma once
// An axis-aligned rectangle in pixels or units: lower-left corner and size.
namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
