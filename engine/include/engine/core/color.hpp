#pragma once
// Colours as the engine keeps them: four floats from 0 to 1, and four bytes where pixels are stored.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color32, Color32) = default;
};

// The engine's standard conversions: each channel clamped to 0..1 and rounded to the nearest byte,
// and back as byte / 255.
Color32 ToColor32(Color color);
Color ToColor(Color32 color);

}  // namespace engine
