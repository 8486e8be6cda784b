/*
 * Gives the two vector types their angle, clamped blend and stepping functions. The angle and
 * stepping code is shared through templates that need only dot products, lengths and basic
 * arithmetic.
 */
#include "engine/math/vector.hpp"

#include <algorithm>

#include "engine/math/mathf.hpp"

namespace engine {

namespace {

// Below this the product of two lengths is noise, and the angle between them means nothing.
constexpr float kAngleDenominator = 1e-15f;

template <class V>
float AngleBetween(V from, V to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // A zero vector has no direction, so the angle is given as 0 and the division is avoided.
  if (denominator < kAngleDenominator) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float cosine = std::clamp(V::Dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

template <class V>
V Towards(V current, V target, float maxDistanceDelta) {
  const V step = target - current;
  const float distance = step.magnitude();
  // Landing on the target prevents overshoot: with a limit of 3, going from 0 to 10 gives 3, but
  // from 8 it gives 10. The zero test also guards the division when the limit is negative.
  if (distance == 0 || distance <= maxDistanceDelta) return target;
  return current + step / distance * maxDistanceDelta;
}

}  // namespace

float Vector2::Angle(Vector2 from, Vector2 to) { return AngleBetween(from, to); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return Towards(current, target, maxDistanceDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) { return AngleBetween(from, to); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return Towards(current, target, maxDistanceDelta);
}

}  // namespace engine
