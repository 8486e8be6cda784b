#pragma once
// Conversions between the engine's types and Box2D's, shared by the physics world and its components.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "engine/physics2d/physics2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/vector.hpp"

namespace engine::physics2d {

inline constexpr float kRadPerDeg = b2_pi / 180.f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Vector2 Planar(Vector3 v) { return {v.x, v.y}; }

// The plane a 2-D shape lives in: the world's XY plane, or the local XY plane of the nearest
// object above it marked with a PhysicsSpace2D. Placements below are in the plane's frame: the
// parents' turns about Z and their scales up to the space's object, that object's own left out.
struct Plane {
  const Transform* space = nullptr;  // held for one call only
  std::uint64_t id = 0;              // the PhysicsSpace2D's; 0 for the world's plane

  // The transform's position in the plane's frame: x and y in the plane, z off it. Worked down
  // from the space, not back from the world, so moving the space changes nothing here.
  Vector3 Place(const Transform& t) const {
    if (!space) return t.position();
    Vector3 p = t.localPosition();
    for (const Transform* q = t.parent(); q && q != space; q = q->parent())
      p = q->localRotation() * (p * q->localScale()) + q->localPosition();
    return p;
  }
  Vector3 ToWorld(Vector3 inPlane) const { return space ? space->TransformPoint(inPlane) : inPlane; }
  // Puts `t` at `inPlane`; straight below the space without a round trip through the world.
  void Put(Transform& t, Vector3 inPlane) const {
    if (space && t.parent() == space) t.SetLocalPosition(inPlane);
    else t.SetPosition(ToWorld(inPlane));
  }
  // The rotation about the plane's Z, in degrees.
  float Angle(const Transform& t) const {
    float angle = 0;
    for (const Transform* p = &t; p && p != space; p = p->parent()) angle += p->localEulerAngles().z;
    return angle;
  }
  // The scale on the plane's X and Y, without its signs: a mirrored collider keeps its extent.
  Vector2 Scale(const Transform& t) const {
    Vector2 scale{1, 1};
    for (const Transform* p = &t; p && p != space; p = p->parent())
      scale = {scale.x * p->localScale().x, scale.y * p->localScale().y};
    return {std::fabs(scale.x), std::fabs(scale.y)};
  }
};

// The plane of `t`'s own shapes and body.
Plane PlaneOf(const Transform& t);
// The plane of a collider: its body's, as the shape sits on that body.
Plane PlaneOf(const Collider2D& collider);
// The queries of that plane.
PhysicsScene2D SceneOf(const Plane& plane);

inline Vector2 Rotate(Vector2 v, float degrees) {
  const float c = std::cos(degrees * kRadPerDeg), s = std::sin(degrees * kRadPerDeg);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine::physics2d
