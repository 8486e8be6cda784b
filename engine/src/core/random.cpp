#include "engine/core/random.hpp"

#include <algorithm>

namespace engine {

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) { engine_.seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Draws past the last whole multiple of span are redrawn, so every value is equally likely.
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  const std::uint64_t usable = kOutputs - kOutputs % span;
  std::uint64_t draw = engine_();
  while (draw >= usable) draw = engine_();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // Worked in double so that max - min cannot overflow and the far end stays reachable.
  const double spread = static_cast<double>(max) - static_cast<double>(min);
  const float value = static_cast<float>(min + spread * UnitInclusive());
  if (!(value >= min)) return min;
  return std::min(value, max);
}

float Random::Value() { return static_cast<float>(UnitInclusive()); }

// Drawn in the enclosing square or cube until inside, so the draws depend only on the seed.
Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f);
    if (x * x + y * y <= 1) return {x, y};
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f), z = Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1) return {x, y, z};
  }
}

double Random::UnitInclusive() {
  return static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
}

}  // namespace engine
