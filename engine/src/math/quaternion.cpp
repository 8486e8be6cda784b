/*
 * Builds, blends and measures rotations by converting to GLM types and back, with angles in
 * degrees on the outside and radians within. Inputs too short to define a direction give the
 * identity instead of a division by zero. Products apply the right-hand rotation first.
 */
#include "engine/math/quaternion.hpp"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/mathf.hpp"

namespace engine {

namespace {

// Shorter than this, a direction or an axis has no meaningful way to point.
constexpr float kTiny = 1e-6f;

// GLM's constructor takes w first, while Quaternion lists it last.
glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Degrees in [0, 360).
float Wrap360(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (wrapped < 0) wrapped += 360.0;
  const auto result = static_cast<float>(wrapped);
  // A tiny negative angle such as -1e-9 wraps to just under 360, which rounds to 360 as a float.
  return result >= 360.f ? 0.f : result;
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  const glm::quat z = glm::angleAxis(degrees.z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
  const glm::quat x = glm::angleAxis(degrees.x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(degrees.y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
  // Turns about z first, then x, then y; eulerAngles relies on this same order.
  return FromGlm(y * x * z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  if (axis.magnitude() < kTiny) return identity();
  return FromGlm(glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(ToGlm(axis))));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  if (forward.magnitude() < kTiny) return identity();
  const glm::vec3 direction = glm::normalize(ToGlm(forward));
  // With upwards zero or parallel to forward there is no sideways axis to build from, so the plain
  // turn from +z to forward is used.
  if (glm::length(glm::cross(ToGlm(upwards), direction)) < kTiny) return FromToRotation({0, 0, 1}, forward);
  return FromGlm(glm::quatLookAtLH(direction, ToGlm(upwards)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  if (from.magnitude() < kTiny || to.magnitude() < kTiny) return identity();
  return FromGlm(glm::rotation(glm::normalize(ToGlm(from)), glm::normalize(ToGlm(to))));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; flipping b when the dot product is negative blends along the
  // shorter way.
  const float side = Dot(a, b) < 0 ? -1.f : 1.f;
  const Quaternion mixed{a.x + (side * b.x - a.x) * t, a.y + (side * b.y - a.y) * t,
                         a.z + (side * b.z - a.z) * t, a.w + (side * b.w - a.w) * t};
  // A straight mix is shorter than unit length: halfway between two perpendicular quaternions it
  // is about 0.71.
  return mixed.normalized();
}

// From the half-angle's sine and cosine: an arc cosine of a dot product near 1 loses small turns.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  const glm::dquat turn = glm::inverse(glm::dquat(ToGlm(a.normalized()))) * glm::dquat(ToGlm(b.normalized()));
  const double sine = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
  // The absolute w picks the shorter turn, so the result lies in 0 to 180. For a quarter turn sine
  // and w are both about 0.707, atan2 gives 45 degrees, and doubling gives 90.
  return static_cast<float>(2 * std::atan2(sine, std::abs(turn.w)) * 180.0 / 3.14159265358979323846);
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-12f) return identity();
  return {x / length, y / length, z / length, w / length};
}

// The rotation matrix is Ry·Rx·Rz: row 1, column 2 holds -sin(x); the others give y and z
// unless x is ±90°, where only y + z or y - z is defined and z is taken as 0.
Vector3 Quaternion::eulerAngles() const {
  const glm::dmat3 m = glm::mat3_cast(glm::dquat(ToGlm(normalized())));
  // GLM matrices are indexed column first.
  auto at = [&m](int row, int column) { return m[column][row]; };
  // Row 1 starts with cos(x)·sin(z) and cos(x)·cos(z), so their hypotenuse is cos(x) without its
  // sign, which keeps x within ±90 before wrapping.
  const double cosX = std::hypot(at(1, 0), at(1, 1));
  const double ex = std::atan2(-at(1, 2), cosX);
  double ey = 0, ez = 0;
  if (cosX > 1e-7) {
    ey = std::atan2(at(0, 2), at(2, 2));
    ez = std::atan2(at(1, 0), at(1, 1));
  } else {
    // With z taken as 0, row 2 column 0 is -sin(y) and row 0 column 0 is cos(y).
    ey = std::atan2(-at(2, 0), at(0, 0));
  }
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  return {Wrap360(ex * kDegrees), Wrap360(ey * kDegrees), Wrap360(ez * kDegrees)};
}

Quaternion operator*(Quaternion a, Quaternion b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector3 operator*(Quaternion q, Vector3 v) { return FromGlm(ToGlm(q) * ToGlm(v)); }

}  // namespace engine
