#pragma once
// A sprite: a rectangle of a texture with a pivot, drawn pixelsPerUnit texture pixels to a world unit.
#include <memory>
#include <string>

#include "engine/core/bounds.hpp"
#include "engine/core/rect.hpp"
#include "engine/core/vector.hpp"
#include "engine/media/texture2d.hpp"

namespace engine {

class Sprite {
 public:
  // `pivot` is given within the rectangle from 0 to 1 ((0.5, 0.5): its centre). No texture, a
  // rectangle that leaves the texture or a pixelsPerUnit of 0 or less gives no sprite, with an
  // error line.
  static std::shared_ptr<Sprite> Create(TextureRef texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100);

  std::string name;
  const TextureRef& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }  // in pixels from the rectangle's lower-left corner
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // In the sprite's own units, around its pivot.
  Bounds bounds() const;

 private:
  Sprite(TextureRef texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
  TextureRef texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
