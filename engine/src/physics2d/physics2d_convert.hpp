#pragma once
// Conversions between the engine's types and Box2D's, shared by the physics world and its components.
#include <box2d/box2d.h>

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
  for (const Transform* p = &t; p; p = p->parent()) angle += p->localEulerAngles.z;
  return angle;
}

}  // namespace engine::physics2d
