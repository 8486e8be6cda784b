#pragma once
// UI pictures as models: an image shows a sprite (by name) with a fill, a raw image shows a
// texture, such as a camera's or a video's live picture. An image given a material shows its
// sprite through it, and Shown() gives back those pixels (the material's shader model, CPU side).
#include <string>

#include "engine/media/sprite.hpp"
#include "engine/media/texture2d.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;
  float fillAmount = 1;
  // None: the plain sprite.
  MaterialRef material;

  // Shows `picture` (its name in `sprite`) with its pixels at hand.
  void SetSprite(std::shared_ptr<Sprite> picture);
  // The sprite set by SetSprite while `sprite` still names it; none otherwise.
  std::shared_ptr<Sprite> spriteAsset() const;
  // The sprite's texture as the material shows it (the texture itself without a material); none
  // without a sprite asset.
  TextureRef Shown() const;

 private:
  std::shared_ptr<Sprite> asset_;
};

class RawImage : public Graphic {
 public:
  TextureRef texture;
};

}  // namespace engine
