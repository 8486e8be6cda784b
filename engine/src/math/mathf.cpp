#include "engine/math/mathf.hpp"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

float Sign(float f) { return f >= 0 ? 1.f : -1.f; }

float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }

float Clamp01(float value) { return Clamp(value, 0, 1); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
  const float p = Clamp01(t);
  const float s = 3 * p * p - 2 * p * p * p;
  return from + (to - from) * s;
}

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0, length); }

float PingPong(float t, float length) {
  const float wrapped = Repeat(t, length * 2);
  return length - std::abs(wrapped - length);
}

// Worked from the floor, whatever rounding mode the process is in.
float Round(float f) {
  const float lower = std::floor(f);
  const float above = f - lower;  // exact for floats
  if (above < 0.5f) return lower;
  if (above > 0.5f) return lower + 1;
  return std::fmod(lower, 2.f) == 0 ? lower : lower + 1;
}

int RoundToInt(float f) {
  if (std::isnan(f)) return 0;
  // Out of int's range the conversion would be undefined: the nearest end of the range instead.
  const double rounded = Round(f);
  return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // A frame of no time (a paused game) changes nothing; worked through, it would divide 0 by 0
  // when the spring already rests on its target and leave a velocity that is not a number.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float originalTarget = target;
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

}  // namespace engine::Mathf
