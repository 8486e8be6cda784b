#pragma once
// PNG in and out of textures (libpng). A PNG's first row is the picture's top, a texture's row 0
// its bottom, so rows flip on the way in and out.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/media/texture2d.hpp"

namespace engine {

// The largest side a PNG may have to be read: a bigger picture is refused before any pixel memory
// is taken for it.
inline constexpr int kMaxImageSide = 8192;

// 8-bit RGBA for an RGBA32 texture, 8-bit RGB for an RGB24 one.
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

// Replaces the texture's size, format and pixels with the PNG's: RGBA32 when the picture has
// alpha, RGB24 when it has none. Anything that is not a whole PNG of at most kMaxImageSide on a side
// reads as no picture: false, a warning line, and the texture as it was.
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> png);

}  // namespace engine
