/*
 * Turns HTML-style colour text into a Color. Text starting with # is read as hex digits and
 * everything else is looked up by name. Both routes give a packed 32-bit value with red in the top
 * byte and alpha in the lowest, which is unpacked at the end. Failure travels up as an empty
 * optional.
 */
#include "engine/render/color_utility.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::ColorUtility {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// Names must be in lower case, since ParseName lowers its input before comparing.
constexpr std::array<NamedColor, 22> kNamed{{
    {"red", 0xff0000ff},     {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff}, {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
    {"black", 0x000000ff},   {"orange", 0xffa500ff}, {"brown", 0xa52a2aff},   {"maroon", 0x800000ff},
    {"green", 0x008000ff},   {"olive", 0x808000ff},  {"navy", 0x000080ff},    {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},    {"magenta", 0xff00ffff},
}};

Color FromRgba(std::uint32_t rgba) {
  // The cast keeps the low eight bits after the shift, so 0xffa500ff gives 0xff, 0xa5, 0x00 and
  // 0xff.
  auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
  return ToColor(Color32{byte(24), byte(16), byte(8), byte(0)});
}

std::optional<std::uint32_t> HexValue(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    const int lower = std::tolower(static_cast<unsigned char>(c));
    const int digit = std::isdigit(lower) ? lower - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// "RGB" and "RGBA" stand for "RRGGBB" and "RRGGBBAA"; without alpha a colour is opaque.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  // Doubling turns "f80" into "ff8800"; the result has 6 or 8 digits, so the recursion goes one
  // level deep.
  if (digits.size() == 3 || digits.size() == 4) {
    std::string doubled;
    for (char c : digits) doubled += {c, c};
    return ParseHex(doubled);
  }
  const auto value = HexValue(digits);
  if (!value) return std::nullopt;
  if (digits.size() == 6) return *value << 8 | 0xff;
  if (digits.size() == 8) return value;
  // Other lengths are refused even when the digits are valid, as is the empty text left by a lone
  // #.
  return std::nullopt;
}

std::optional<std::uint32_t> ParseName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& named : kNamed)
    if (named.name == lower) return named.rgba;
  return std::nullopt;
}

}  // namespace

// On failure color keeps the value the caller gave it.
bool TryParseHtmlString(std::string_view html, Color& color) {
  const auto rgba = html.starts_with('#') ? ParseHex(html.substr(1)) : ParseName(html);
  if (!rgba) return false;
  color = FromRgba(*rgba);
  return true;
}

}  // namespace engine::ColorUtility
