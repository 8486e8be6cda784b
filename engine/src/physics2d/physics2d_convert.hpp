#pragma once
// Conversions between the engine's types and Box2D's, shared by the physics world and its components.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/core/vector.hpp"

namespace engine::physics2d {

inline constexpr float kRadPerDeg = b2_pi / 180.f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Vector2 Planar(Vector3 v) { return {v.x, v.y}; }

// The rotation about Z in the world, in degrees.
inline float WorldAngle(const Transform& t) {
  float angle = 0;
  for (const Transform* p = &t; p; p = p->parent()) angle += p->localEulerAngles().z;
  return angle;
}

// The world scale on X and Y, without its signs: a mirrored collider keeps its extent.
inline Vector2 LossyScale(const Transform& t) {
  Vector2 scale{1, 1};
  for (const Transform* p = &t; p; p = p->parent()) scale = {scale.x * p->localScale().x, scale.y * p->localScale().y};
  return {std::fabs(scale.x), std::fabs(scale.y)};
}

inline Vector2 Rotate(Vector2 v, float degrees) {
  const float c = std::cos(degrees * kRadPerDeg), s = std::sin(degrees * kRadPerDeg);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine::physics2d
