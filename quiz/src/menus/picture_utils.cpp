#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/media/texture_scale.hpp"
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {
namespace {

constexpr int kQuarter = 180;
constexpr int kSquare = 2 * kQuarter;

// One quarter's pixels, row by row from the bottom; none when the engine refuses the texture.
std::optional<std::vector<engine::Color>> QuarterPixels(const std::shared_ptr<Picture>& sprite) {
  const engine::Texture2D& source = sprite && sprite->texture() ? *sprite->texture() : *engine::WhiteTexture();
  auto copy = Utils::DuplicateTexture(source);
  if (!copy) return std::nullopt;
  if (copy->width() == kQuarter && copy->height() == kQuarter) return copy->GetPixels();
  // Alpha dropped, then brought to the quarter's size by nearest pixels.
  engine::Texture2D opaque(copy->width(), copy->height(), engine::TextureFormat::RGB24, false);
  if (!opaque.SetPixels(copy->GetPixels())) return std::nullopt;
  if (!engine::Rescale(opaque, kQuarter, kQuarter, engine::FilterMode::Point)) return std::nullopt;
  return opaque.GetPixels();
}

}  // namespace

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
  const std::shared_ptr<Picture> first = sprites.empty() ? nullptr : sprites.front();
  std::vector<std::vector<engine::Color>> quarters;
  for (std::size_t i = 0; i < 4; ++i) {
    auto pixels = QuarterPixels(i < sprites.size() ? sprites[i] : nullptr);
    if (!pixels) return first;
    quarters.push_back(std::move(*pixels));
  }
  std::vector<engine::Color> square(static_cast<std::size_t>(kSquare * kSquare));
  for (int y = 0; y < kSquare; ++y) {
    const int top = y >= kQuarter ? 2 : 0;
    for (int x = 0; x < kSquare; ++x) {
      const int which = top + (x >= kQuarter ? 1 : 0);
      const int qx = x % kQuarter, qy = y % kQuarter;
      square[static_cast<std::size_t>(y * kSquare + x)] =
          quarters[static_cast<std::size_t>(which)][static_cast<std::size_t>(qy * kQuarter + qx)];
    }
  }
  auto texture = std::make_shared<engine::Texture2D>(kSquare, kSquare);
  if (!texture->SetPixels(square)) return first;
  texture->Apply();
  auto combined = engine::Sprite::Create(texture, engine::Rect{0, 0, kSquare, kSquare}, {0.5f, 0.5f});
  if (!combined) return first;
  combined->name = (first ? first->name : std::string("white")) + "+4";
  return combined;
}

}  // namespace PictureQuiz
