/*
 * Keeps an image's sprite name together with the loaded sprite, and yields the texture to show,
 * shaded on the CPU when a material is set.
 */
#include "engine/ui/ui_image.hpp"

#include "engine/render/shader_model.hpp"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> picture) {
  sprite = picture ? picture->name : "";
  asset_ = std::move(picture);
}

// The loaded sprite counts only while its name still matches, so giving sprite another name hides
// the old picture.
std::shared_ptr<Sprite> Image::spriteAsset() const { return asset_ && asset_->name == sprite ? asset_ : nullptr; }

TextureRef Image::Shown() const {
  const auto picture = spriteAsset();
  if (!picture || !picture->texture()) return nullptr;
  if (!material) return picture->texture();
  return ShadeOnCpu(*material, picture->texture().get());
}

}  // namespace engine
