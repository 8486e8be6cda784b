#pragma once
// The engine's number helpers, computed as the engine computes them, since game rules are
// written against their exact results (Sign(0) is +1, Round takes halves to the even neighbour).
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// +1 for zero and above, -1 below.
float Sign(float f);
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Moves towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
// The cubic ease: t clamped to [0, 1], s = 3t^2 - 2t^3, from + (to - from) * s.
float SmoothStep(float from, float to, float t);
// t wrapped into [0, length].
float Repeat(float t, float length);
// t going back and forth between 0 and length.
float PingPong(float t, float length);
// To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float f);
int RoundToInt(float f);
// A critically damped spring towards `target` that never overshoots it: each call moves by
// `deltaTime` seconds, reaching the target in about `smoothTime`, at most `maxSpeed` per second.
// `currentVelocity` carries the spring's speed from one call to the next.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace engine::Mathf
