/*
 * Joins four pictures into one square sprite. Each picture is copied, brought to 180 by 180 RGBA
 * pixels and written row by row into its quarter of a 360 by 360 buffer, which then becomes a
 * texture. If any step is refused, the first picture is returned in place of the combined one.
 */
#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/media/texture_scale.hpp"
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {
namespace {

constexpr int kQuarter = 180;
constexpr int kSquare = 2 * kQuarter;

using Bytes = std::vector<std::uint8_t>;

// RGBA32 bytes of `texture`'s raw data; RGB24 comes in opaque.
Bytes Rgba(const engine::Texture2D& texture) {
  const auto raw = texture.GetRawTextureData();
  if (texture.format() == engine::TextureFormat::RGBA32) return {raw.begin(), raw.end()};
  // Three bytes per pixel grow to four, so 6 bytes of RGB24 give 8. Any format other than RGBA32
  // is read as RGB24.
  Bytes out(raw.size() / 3 * 4);
  for (std::size_t p = 0, q = 0; p + 2 < raw.size(); p += 3, q += 4) {
    out[q] = raw[p], out[q + 1] = raw[p + 1], out[q + 2] = raw[p + 2], out[q + 3] = 255;
  }
  return out;
}

// One quarter's RGBA32 bytes, rows from the bottom; none when the engine refuses the texture.
std::optional<Bytes> QuarterPixels(const std::shared_ptr<Picture>& sprite) {
  // A missing sprite or texture counts as plain white.
  const engine::Texture2D& source = sprite && sprite->texture() ? *sprite->texture() : *engine::WhiteTexture();
  auto copy = Utils::DuplicateTexture(source);
  if (!copy) return std::nullopt;
  // A picture already at quarter size returns here with its alpha intact; only resized ones become
  // opaque.
  if (copy->width() == kQuarter && copy->height() == kQuarter) return Rgba(*copy);
  // Alpha dropped, then brought to the quarter's size by nearest pixels.
  engine::Texture2D opaque(copy->width(), copy->height(), engine::TextureFormat::RGB24, false);
  const Bytes rgba = Rgba(*copy);
  Bytes rgb(rgba.size() / 4 * 3);
  for (std::size_t p = 0, q = 0; p + 3 < rgba.size(); p += 4, q += 3) rgb[q] = rgba[p], rgb[q + 1] = rgba[p + 1], rgb[q + 2] = rgba[p + 2];
  if (!opaque.LoadRawTextureData(rgb)) return std::nullopt;
  if (!engine::Rescale(opaque, kQuarter, kQuarter, engine::FilterMode::Point)) return std::nullopt;
  return Rgba(opaque);
}

}  // namespace

// Returns null for an unreadable texture, so callers must check the result.
engine::TextureRef Utils::DuplicateTexture(const engine::Texture2D& texture) {
  if (!texture.isReadable) {
    engine::LogError("The texture " + texture.name + " is not readable");
    return nullptr;
  }
  auto copy = std::make_shared<engine::Texture2D>(texture.width(), texture.height(), texture.format(), false);
  const auto bytes = texture.GetRawTextureData();
  copy->LoadRawTextureData(bytes);
  copy->name = texture.name;
  copy->Apply();
  return copy;
}

std::shared_ptr<Picture> Utils::CombineFourPictures(const std::vector<std::shared_ptr<Picture>>& sprites) {
  // This fallback is itself null when the list is empty.
  const std::shared_ptr<Picture> first = sprites.empty() ? nullptr : sprites.front();
  std::vector<Bytes> quarters;
  for (std::size_t i = 0; i < 4; ++i) {
    // Short lists are filled up with white quarters, and pictures after the fourth are ignored.
    auto pixels = QuarterPixels(i < sprites.size() ? sprites[i] : nullptr);
    if (!pixels) return first;
    quarters.push_back(std::move(*pixels));
  }
  // Picture 1 bottom left, 2 bottom right, 3 top left, 4 top right; rows count from the bottom.
  constexpr std::size_t kRow = kQuarter * 4;
  Bytes square(static_cast<std::size_t>(kSquare * kSquare * 4));
  for (int y = 0; y < kSquare; ++y) {
    const std::size_t left = y >= kQuarter ? 2 : 0;  // the row's left picture
    // For y = 200 the left picture is index 2, its row 20 starts at byte 14400, and the target row
    // starts at byte 288000.
    const auto from = static_cast<std::size_t>(y % kQuarter) * kRow;
    auto* to = square.data() + static_cast<std::size_t>(y) * 2 * kRow;
    std::copy_n(quarters[left].data() + from, kRow, to);
    std::copy_n(quarters[left + 1].data() + from, kRow, to + kRow);
  }
  auto texture = std::make_shared<engine::Texture2D>(kSquare, kSquare);
  if (!texture->LoadRawTextureData(square)) return first;
  texture->Apply();
  auto combined = engine::Sprite::Create(texture, engine::Rect{0, 0, kSquare, kSquare}, {0.5f, 0.5f});
  if (!combined) return first;
  combined->name = (first ? first->name : std::string("white")) + "+4";
  return combined;
}

}  // namespace PictureQuiz
