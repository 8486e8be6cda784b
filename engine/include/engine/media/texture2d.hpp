#pragma once
// Pictures whose pixels the app reads and writes. The raw layout is the engine's: RGBA32 (four
// bytes a pixel) or RGB24 (three), row by row from row 0, the row at texture coordinate v = 0.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };
enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

int BytesPerPixel(TextureFormat format);

class Texture2D {
 public:
  // Every byte starts at 0. Throws std::invalid_argument for a side below 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;
  // Off for a picture whose pixels stay with the graphics card: rescaling such a texture is
  // refused, as reading it back would be on a phone.
  bool isReadable = true;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  // How often the pixels were handed over by Apply: nothing draws them, but a caller can see
  // whether an upload happened.
  int updateCount() const { return updateCount_; }

  // The pixel at (x, y); a coordinate outside the texture is clamped or repeated by wrapMode.
  // RGB24 reads alpha as 1.
  Color GetPixel(int x, int y) const;
  // The colour at texture coordinate (u, v), blended from the four nearest pixels (wrapMode
  // applies at the edges).
  Color GetPixelBilinear(float u, float v) const;
  // Row by row from row 0.
  std::vector<Color> GetPixels() const;
  // False, with an error line, unless `colors` holds exactly width × height colours.
  bool SetPixels(std::span<const Color> colors);
  std::span<std::uint8_t> GetRawTextureData() { return data_; }
  std::span<const std::uint8_t> GetRawTextureData() const { return data_; }
  // False, with an error line, unless `bytes` is exactly as long as the raw data.
  bool LoadRawTextureData(std::span<const std::uint8_t> bytes);
  void Apply(bool updateMipmaps = true);
  // Copies the rectangle `source` (screen pixels from the bottom-left) of the frame drawn last into
  // the texture with its lower-left corner at (destX, destY). What lies outside the screen or the
  // texture is left out, with an error line; the read is recorded as a screen capture.
  void ReadPixels(Rect source, int destX, int destY);
  // New size and format, every byte 0 (how a decoded picture takes over a texture).
  void Reinitialize(int width, int height, TextureFormat format);

 private:
  std::size_t Offset(int x, int y) const;
  void Write(std::size_t offset, Color32 pixel);
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  int updateCount_ = 0;
  std::vector<std::uint8_t> data_;
};

using TextureRef = std::shared_ptr<Texture2D>;

}  // namespace engine
