#pragma once
// UI pictures as models: an image shows a sprite (by name) with a fill, a raw image shows a
// texture, such as a camera's or a video's live picture.
#include <string>

#include "engine/media/texture2d.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;
  float fillAmount = 1;
};

class RawImage : public Graphic {
 public:
  TextureRef texture;
};

}  // namespace engine
