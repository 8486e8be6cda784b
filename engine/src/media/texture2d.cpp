/*
 * Holds a picture in memory as tightly packed rows of 3 or 4 bytes a pixel. Reinitialize sets the
 * size, format and buffer together, and the reads and writes of single pixels find their bytes
 * through Offset, so those four must always agree. Bulk loads insist on an exact size and leave
 * the picture alone otherwise.
 */
#include "engine/media/texture2d.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "engine/render/display.hpp"

namespace engine {
namespace {

// Every mode but Clamp repeats. The remainder of a negative number is negative in C++, hence the
// correction: at size 4, -1 gives 3 and 5 gives 1.
int Wrap(int at, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(at, 0, size - 1);
  const int r = at % size;
  return r < 0 ? r + size : r;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ReportError(std::string text) {
  if (Run* run = Run::CurrentOrNull()) run->LogError(std::move(text));
}

}  // namespace

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 3; }

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(0), height_(0), format_(format), mipChain_(mipChain) {
  // The members start at size 0 so that the check and the allocation live in one place.
  Reinitialize(width, height, format);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  // Checked before any member changes, so a throw leaves an existing texture as it was. A size of
  // at least 1 also keeps Wrap from dividing by zero.
  if (width < 1 || height < 1)
    throw std::invalid_argument("a texture needs a positive size, not " + std::to_string(width) + " x " +
                                std::to_string(height));
  width_ = width;
  height_ = height;
  format_ = format;
  // The old picture is not carried over: every byte becomes 0.
  data_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 0);
}

std::size_t Texture2D::Offset(int x, int y) const {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
         BytesPerPixel(format_);
}

void Texture2D::Write(std::size_t offset, Color32 pixel) {
  data_[offset] = pixel.r;
  data_[offset + 1] = pixel.g;
  data_[offset + 2] = pixel.b;
  // RGB24 has no fourth byte; writing one would spill into the next pixel or past the buffer.
  if (format_ == TextureFormat::RGBA32) data_[offset + 3] = pixel.a;
}

Color Texture2D::GetPixel(int x, int y) const {
  const std::size_t at = Offset(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode));
  // A format without alpha reads as opaque.
  const std::uint8_t alpha = format_ == TextureFormat::RGBA32 ? data_[at + 3] : 255;
  return ToColor(Color32{data_[at], data_[at + 1], data_[at + 2], alpha});
}

// Blends the four pixels around the point, first along x, then along y. At width 4, u = 0.5 gives
// x = 1.5, halfway between columns 1 and 2. At u = 0, x is -0.5, so column -1 is asked for and the
// wrap mode decides which pixel that is.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres sit at half-pixel coordinates.
  const float x = u * static_cast<float>(width_) - 0.5f, y = v * static_cast<float>(height_) - 0.5f;
  // floor, not a plain cast, which would round -0.5 up to 0 and make the blend weight negative.
  const float left = std::floor(x), bottom = std::floor(y);
  const int ix = static_cast<int>(left), iy = static_cast<int>(bottom);
  const Color lower = Mix(GetPixel(ix, iy), GetPixel(ix + 1, iy), x - left);
  const Color upper = Mix(GetPixel(ix, iy + 1), GetPixel(ix + 1, iy + 1), x - left);
  return Mix(lower, upper, y - bottom);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors;
  colors.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) colors.push_back(GetPixel(x, y));
  return colors;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (colors.size() != count) {
    ReportError("SetPixels needs " + std::to_string(count) + " colours, not " + std::to_string(colors.size()));
    return false;
  }
  const std::size_t step = static_cast<std::size_t>(BytesPerPixel(format_));
  for (std::size_t i = 0; i < count; ++i) Write(i * step, ToColor32(colors[i]));
  return true;
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != data_.size()) {
    ReportError("LoadRawTextureData needs " + std::to_string(data_.size()) + " bytes, not " +
                std::to_string(bytes.size()));
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), data_.begin());
  return true;
}

// Pixel writes do not raise this count themselves; a caller applies once after a batch of them.
void Texture2D::Apply(bool /*updateMipmaps*/) { ++updateCount_; }

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  Display& display = Run::Current().display();
  const FrameBuffer& screen = display.frameBuffer();
  // Fractions are cut off, so the copy works in whole pixels.
  const int fromX = static_cast<int>(source.x), fromY = static_cast<int>(source.y);
  const int columns = static_cast<int>(source.width), rows = static_cast<int>(source.height);
  bool clipped = false;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int sx = fromX + column, sy = fromY + row, tx = destX + column, ty = destY + row;
      // Tested pixel by pixel, so the part that fits is still copied and the error is reported
      // once, after the loops.
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height || tx < 0 || ty < 0 || tx >= width_ ||
          ty >= height_) {
        clipped = true;
        continue;
      }
      Write(Offset(tx, ty), screen.Pixel(sx, sy));
    }
  if (clipped) ReportError("ReadPixels: part of the rectangle lies outside the screen or the texture");
  display.RecordRead();
}

}  // namespace engine
