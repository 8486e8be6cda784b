/*
 * Cuts a rectangle out of a texture as a sprite. Create checks the rectangle and scale before
 * building anything, and bounds then relies on both being valid.
 */
#include "engine/media/sprite.hpp"

#include "engine/core/run.hpp"

namespace engine {

Sprite::Sprite(TextureRef texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(TextureRef texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  const bool inside = texture && rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.xMax() <= static_cast<float>(texture->width()) &&
                      rect.yMax() <= static_cast<float>(texture->height());
  if (!inside || pixelsPerUnit <= 0) {
    if (Run* run = Run::CurrentOrNull())
      run->LogError("Could not create a sprite: its rectangle must lie inside its texture");
    return nullptr;
  }
  // The pivot arrives as a fraction of the rectangle and is stored in pixels: 0.5 of a width of 64
  // becomes 32.
  const Vector2 pivotPixels{pivot.x * rect.width, pivot.y * rect.height};
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivotPixels, pixelsPerUnit));
}

Bounds Sprite::bounds() const {
  const float unit = 1 / pixelsPerUnit_;
  // The pivot is the origin: with width 64, pivot 32 and 16 pixels per unit, x runs from -2 to 2.
  const Vector3 low{-pivot_.x * unit, -pivot_.y * unit, 0};
  const Vector3 high{(rect_.width - pivot_.x) * unit, (rect_.height - pivot_.y) * unit, 0};
  return Bounds::FromMinMax(low, high);
}

}  // namespace engine
