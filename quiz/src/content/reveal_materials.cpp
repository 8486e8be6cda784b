/*
 * Redraws a picture in a hidden form on the CPU, either as blocks of averaged colour or under a
 * cover that an alpha texture opens. Both functions take their settings from the material and hand
 * as many pixels to `out` as they read from the source. RegisterRevealMaterials ties them to
 * shader names and registers the material factories, so it has to run before those names are
 * looked up.
 */
#include "quiz/content/reveal_materials.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/shader_model.hpp"
#include "engine/scene/resources.hpp"

namespace PictureQuiz {
namespace {

constexpr engine::Color kCover{0.55f, 0.55f, 0.6f, 1};

// Cell i of `cells` over `side` pixels covers [Start(i), Start(i + 1)).
int Start(int i, int cells, int side) { return static_cast<int>(static_cast<long long>(i) * side / cells); }

// Rounds to the nearest whole number within 1 and `side`: a count of 0 gives one cell, and no cell
// is narrower than a pixel, which keeps the divisor `n` in Pixelate above zero.
int Cells(float count, int side) { return std::clamp(static_cast<int>(std::lround(count)), 1, side); }

void Pixelate(const engine::Material& material, const engine::Texture2D& source, engine::Texture2D& out) {
  const int w = source.width(), h = source.height();
  const int across = Cells(material.GetFloat("_PixelCountU"), w), down = Cells(material.GetFloat("_PixelCountV"), h);
  const auto pixels = source.GetPixels();
  std::vector<engine::Color> shown(pixels.size());
  for (int cy = 0; cy < down; ++cy) {
    for (int cx = 0; cx < across; ++cx) {
      // 10 pixels in 3 cells give the bounds 0, 3, 6 and 10, so the widths are 3, 3 and 4 and no
      // pixel is skipped or painted twice.
      const int x0 = Start(cx, across, w), x1 = Start(cx + 1, across, w);
      const int y0 = Start(cy, down, h), y1 = Start(cy + 1, down, h);
      engine::Color sum{0, 0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const auto& c = pixels[static_cast<std::size_t>(y * w + x)];
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      const engine::Color mean{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      for (int y = y0; y < y1; ++y) std::fill_n(shown.begin() + y * w + x0, x1 - x0, mean);
    }
  }
  out.SetPixels(shown);
}

void Mask(const engine::Material& material, const engine::Texture2D& source, engine::Texture2D& out) {
  const int w = source.width(), h = source.height();
  const auto alpha = material.GetTexture("_Alpha");
  const engine::Color cover = material.GetColor("_CoverColor");
  auto pixels = source.GetPixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A mask of another size is read at the same place of the picture.
      const float a = alpha ? alpha->GetPixel(x * alpha->width() / w, y * alpha->height() / h).a : 0;
      auto& c = pixels[static_cast<std::size_t>(y * w + x)];
      // Alpha 1 keeps the picture and 0 gives the cover; without an `_Alpha` texture everything is
      // covered. With cover 0.55, picture 1 and alpha 0.5 the channel becomes 0.775.
      c = {cover.r + (c.r - cover.r) * a, cover.g + (c.g - cover.g) * a, cover.b + (c.b - cover.b) * a,
           cover.a + (c.a - cover.a) * a};
    }
  }
  out.SetPixels(pixels);
}

}  // namespace

void RegisterRevealMaterials() {
  // The static initialiser runs once, so repeated calls register nothing again.
  static const bool registered = [] {
    engine::RegisterShaderModel(std::string(kPixelateShader), Pixelate);
    engine::RegisterShaderModel(std::string(kMaskShader), Mask);
    engine::Resources::Register<engine::Material>(std::string(kPixelateMaterial), [] {
      return std::make_shared<engine::Material>(engine::Shader{std::string(kPixelateShader), {"_MainTex", "_PixelCountU", "_PixelCountV"}});
    });
    engine::Resources::Register<engine::Material>(std::string(kMaskMaterial), [] {
      auto material = std::make_shared<engine::Material>(engine::Shader{std::string(kMaskShader), {"_MainTex", "_Alpha", "_CoverColor"}});
      material->SetColor("_CoverColor", kCover);
      return material;
    });
    return true;
  }();
  (void)registered;
}

}  // namespace PictureQuiz
