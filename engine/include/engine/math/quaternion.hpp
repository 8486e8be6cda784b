#pragma once
// Rotations in 3-D. Euler angles are in degrees and apply about Z, then X, then Y, as the
// transform keeps them; +Z is forward, +Y up, +X right.
#include "engine/math/vector.hpp"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  // The zero axis gives no turn.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Forward along `forward`, up as near `upwards` as it allows. Looking along `upwards` itself
  // turns the shortest way from +Z; a zero `forward` gives no turn.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = {0, 1, 0});
  // The shortest turn that takes `from` onto `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }  // of a unit quaternion
  // Along the great arc, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Component-wise along the shorter way, then normalised; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Degrees of the turn from a to b, 0 to 180.
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Unit length; the zero quaternion gives the identity.
  Quaternion normalized() const;
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
};

}  // namespace engine
