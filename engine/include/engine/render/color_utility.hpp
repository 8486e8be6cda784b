#pragma once
// Colours written as text in scenes: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either
// case) or one of the engine's colour names (in any case).
#include <string_view>

#include "engine/core/color.hpp"

namespace engine::ColorUtility {

// True with `color` set when `html` is one of the forms above; false, with `color` as it was,
// for anything else.
bool TryParseHtmlString(std::string_view html, Color& color);

}  // namespace engine::ColorUtility
