/*
 * Resizes a texture in place, either by copying nearest pixels or by blending neighbours. Both
 * ways read the whole source into a separate buffer of the new size before Reinitialize wipes the
 * texture, then load that buffer and apply it. A refused request changes nothing. A shared white
 * pixel is also provided here.
 */
#include "engine/media/texture_scale.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/run.hpp"

namespace engine {
namespace {

void ReportError(std::string text) {
  if (Run* run = Run::CurrentOrNull()) run->LogError(std::move(text));
}

// The source coordinate of a target pixel's centre, in source pixels.
float SourceAt(int target, int targetSize, int sourceSize) {
  // Shrinking 4 pixels to 2 puts the target centres at (0 + 0.5) * 4 / 2 = 1 and (1 + 0.5) * 4 / 2
  // = 3.
  return (static_cast<float>(target) + 0.5f) * static_cast<float>(sourceSize) / static_cast<float>(targetSize);
}

// Nearest pixels are copied byte for byte: the same pixels as through colours, at a fraction of
// the cost (the quiz menu rescales every picture it combines).
void RescaleByNearest(Texture2D& texture, int width, int height) {
  const int sourceWidth = texture.width(), sourceHeight = texture.height();
  const auto bytesPerPixel = static_cast<std::size_t>(BytesPerPixel(texture.format()));
  const auto source = texture.GetRawTextureData();
  std::vector<std::uint8_t> target(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel);
  auto* out = target.data();
  for (int y = 0; y < height; ++y) {
    // The cast picks the pixel that holds the coordinate; min guards the last index should float
    // rounding reach the size itself.
    const int sy = std::min(static_cast<int>(SourceAt(y, height, sourceHeight)), sourceHeight - 1);
    for (int x = 0; x < width; ++x, out += bytesPerPixel) {
      const int sx = std::min(static_cast<int>(SourceAt(x, width, sourceWidth)), sourceWidth - 1);
      const auto offset = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(sourceWidth) + static_cast<std::size_t>(sx)) * bytesPerPixel;
      std::copy_n(source.data() + offset, bytesPerPixel, out);
    }
  }
  // Only now may the old pixels go: the loops above were still reading them. The format stays, so
  // the byte counts match.
  texture.Reinitialize(width, height, texture.format());
  texture.LoadRawTextureData(target);
}

}  // namespace

bool Rescale(Texture2D& texture, int width, int height, FilterMode mode) {
  if (!texture.isReadable) {
    ReportError("Texture '" + texture.name + "' is not readable: it cannot be rescaled");
    return false;
  }
  if (width < 1 || height < 1) {
    ReportError("Rescale: a texture needs a positive size, not " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  if (mode == FilterMode::Point) {
    RescaleByNearest(texture, width, height);
    texture.Apply();
    return true;
  }
  const int sourceWidth = texture.width(), sourceHeight = texture.height();
  // Edges are clamped whatever the wrap mode: a resized picture does not bleed into its other side.
  const TextureWrapMode wrap = texture.wrapMode;
  // Must be set before the sampling, since GetPixelBilinear reads it through GetPixel.
  texture.wrapMode = TextureWrapMode::Clamp;
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const float sy = SourceAt(y, height, sourceHeight);
    for (int x = 0; x < width; ++x) {
      const float sx = SourceAt(x, width, sourceWidth);
      // The sampler takes fractions of the size and shifts by half a pixel itself. Growing 2
      // pixels to 4, target 0 lies at 0.25, is passed as 0.125 and becomes -0.25 there, which
      // clamping turns into the plain edge pixel.
      pixels.push_back(texture.GetPixelBilinear(sx / static_cast<float>(sourceWidth), sy / static_cast<float>(sourceHeight)));
    }
  }
  texture.Reinitialize(width, height, texture.format());
  texture.SetPixels(pixels);
  // The caller's wrap mode comes back once sampling is over.
  texture.wrapMode = wrap;
  texture.Apply();
  return true;
}

const TextureRef& WhiteTexture() {
  // Built on the first call and kept for the life of the program; all callers share the one
  // texture.
  static const TextureRef white = [] {
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    texture->name = "white";
    const Color pixel[] = {Color{1, 1, 1, 1}};
    texture->SetPixels(pixel);
    texture->Apply();
    return texture;
  }();
  return white;
}

}  // namespace engine
