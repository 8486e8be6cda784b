#pragma once
// A sprite drawn in the world, tinted by a colour, mirrored on either axis.
#include "engine/core/color.hpp"
#include "engine/core/vector.hpp"
#include "engine/media/sprite.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Color color;
  bool flipX = false;
  bool flipY = false;
  Vector2 size;  // drawn size in the object's units

  const SpriteRef& sprite() const { return sprite_; }
  // Also sets `size` to the sprite's own size in units.
  void SetSprite(SpriteRef sprite);

 protected:
  // Around the sprite's pivot, mirrored by the flips; none without a sprite.
  Bounds localBounds() const override;

 private:
  SpriteRef sprite_;
};

}  // namespace engine
