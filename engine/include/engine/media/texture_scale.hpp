#pragma once
// Resizing a picture in place, and the one plain white picture: the reveal modes draw a picture
// coarser and back, and a picture-less image still needs a texture to tint.
#include "engine/media/texture2d.hpp"

namespace engine {

// Resamples the pixels to width × height: Point takes the nearest pixel, Bilinear blends the four
// nearest. False, with an error line and the texture unchanged, for a texture that is not
// readable or a side below 1.
bool Rescale(Texture2D& texture, int width, int height, FilterMode mode);

// A 1×1 opaque white RGBA32 texture, one per process; readable.
const TextureRef& WhiteTexture();

}  // namespace engine
