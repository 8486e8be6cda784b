/*
 * Computes a level's picture pixel by pixel from the scene name and the level number, with no
 * image file involved. The same inputs give the same picture within a run, but std::hash may give
 * other colours in another build.
 */
#include "pictures.hpp"

#include <functional>
#include <string>
#include <vector>

namespace PuzzleImage {

engine::TextureRef MakePicture(std::string_view scene, int level, int side) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  texture->name = std::string(scene) + "Level" + std::to_string(level);
  // Rings over a two-colour gradient whose colours follow the scene and the level: each slice
  // differs from its neighbours, so a misplaced tile shows.
  const auto seed = static_cast<unsigned>(std::hash<std::string_view>{}(scene)) + static_cast<unsigned>(level) * 97u;
  // The two hues are successive base-255 digits of the seed: 1000 gives 235 / 255 and 3 / 255.
  const float hueA = static_cast<float>(seed % 255) / 255.f, hueB = static_cast<float>((seed / 255) % 255) / 255.f;
  std::vector<engine::Color> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  const float half = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(side), v = static_cast<float>(y) / static_cast<float>(side);
      const float dx = static_cast<float>(x) - half, dy = static_cast<float>(y) - half;
      // Bands follow the squared distance, so they narrow outwards. With side 512 the divisor is
      // 1536: the first band ends about 39 pixels from the centre, and corner (0, 0) gives 85, a
      // dark band.
      const bool ring = (static_cast<int>((dx * dx + dy * dy) / (half * 6)) % 2) == 0;
      const float shade = ring ? 1.f : 0.6f;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] = {
          shade * (u * hueA + (1 - u) * 0.2f), shade * (v * hueB + (1 - v) * 0.3f), shade * (1 - u * v), 1};
    }
  }
  texture->SetPixels(pixels);
  return texture;
}

}  // namespace PuzzleImage
