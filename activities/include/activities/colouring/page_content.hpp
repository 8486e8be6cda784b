#pragma once
// The painting scenes' drawn content: four outline pages (closed shapes in 4-pixel black lines on
// white; page 3 is 512 × 896, the others the blank page's 576 × 1024), the models' watermark (576 ×
// 96, transparent at its bottom row and opaque at its top) and the two palettes of twelve swatches.
#include <array>
#include <string_view>

#include "activities/colouring/page_pixels.hpp"
#include "engine/core/color.hpp"
#include "engine/media/sprite.hpp"
#include "engine/media/texture2d.hpp"

namespace colouring {

inline constexpr int kPages = 4;
inline constexpr int kSwatches = 12;
inline constexpr int kOutlineWidth = 4;
inline constexpr engine::Color32 kOutline{0, 0, 0, 255};
inline constexpr int kWatermarkWidth = 576;
inline constexpr int kWatermarkHeight = 96;

struct Theme {
  std::string_view name;
  std::array<engine::Color32, kSwatches> colors;
};

inline constexpr std::array<Theme, 2> kThemes = {{
    {"Bright",
     {{{230, 25, 75, 255}, {245, 130, 48, 255}, {255, 225, 25, 255}, {210, 245, 60, 255},
       {60, 180, 75, 255}, {70, 240, 240, 255}, {0, 130, 200, 255}, {145, 30, 180, 255},
       {240, 50, 230, 255}, {170, 110, 40, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}}},
    {"Soft",
     {{{250, 190, 212, 255}, {255, 215, 180, 255}, {255, 250, 200, 255}, {220, 245, 190, 255},
       {170, 255, 195, 255}, {190, 240, 240, 255}, {170, 200, 255, 255}, {220, 190, 255, 255},
       {255, 200, 240, 255}, {210, 180, 140, 255}, {128, 128, 128, 255}, {255, 250, 240, 255}}}},
}};

// Page `page` (0 … kPages − 1) of every painting scene.
PagePixels OutlinePage(int page);
engine::SpriteRef OutlineSprite(int page);
engine::TextureRef Watermark();

}  // namespace colouring
