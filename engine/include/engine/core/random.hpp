#pragma once

#include <cstdint>
#include <random>

#include "engine/math/vector.hpp"

namespace engine {

// Seedable generator whose output depends only on the seed and the calls made, on every platform:
// ranges are built from the raw 32-bit Mersenne Twister output, never from the library's distributions.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0);
  void Seed(std::uint32_t seed);

  int Range(int min, int max);        // [min, max), max excluded; min when max <= min
  float Range(float min, float max);  // [min, max], both ends included; min when max <= min
  float Value();                      // [0, 1], both ends included
  // A point of the unit disc or ball, boundary included, every point as likely as any other.
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();

 private:
  double UnitInclusive();

  std::mt19937 engine_;
};

}  // namespace engine
