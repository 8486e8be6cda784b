#include "engine/render/sprite_renderer.hpp"

namespace engine {

void SpriteRenderer::SetSprite(SpriteRef sprite) {
  sprite_ = std::move(sprite);
  if (!sprite_) return;
  const Vector3 own = sprite_->bounds().size();
  size = {own.x, own.y};
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  const Rect rect = sprite_->rect();
  // The pivot as a share of the sprite, so that a changed size keeps the sprite around it.
  float px = sprite_->pivot().x / rect.width, py = sprite_->pivot().y / rect.height;
  if (flipX) px = 1 - px;
  if (flipY) py = 1 - py;
  return Bounds::FromMinMax({-px * size.x, -py * size.y, 0}, {(1 - px) * size.x, (1 - py) * size.y, 0});
}

}  // namespace engine
