#pragma once
// Plain values of the 3-D physics: force modes, ray hits and what a behaviour hears of a contact.
#include <vector>

#include "engine/core/vector.hpp"
#include "engine/physics2d/physics2d_types.hpp"  // the engine's one layer table (32 layers, all-layers mask)

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

inline constexpr int kAllLayers = kAllLayers2D;

enum class ForceMode {
  Force,           // mass-weighted, spread over the next step
  Acceleration,    // spread over the next step, mass ignored
  Impulse,         // mass-weighted, at once
  VelocityChange,  // at once, mass ignored
};

struct RaycastHit {
  Collider* collider = nullptr;  // valid during the call only
  Rigidbody* rigidbody = nullptr;
  Vector3 point;
  Vector3 normal;  // against the ray
  float distance = 0;
  Vector2 textureCoord;  // meshes with texture coordinates: interpolated at the hit; else (0, 0)
  int triangleIndex = -1;  // meshes: the triangle hit
};

struct Collision {
  Collider* collider = nullptr;       // the other collider
  Collider* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody* rigidbody = nullptr;     // the other collider's body, if it has one
  Vector3 relativeVelocity;           // the other body's velocity minus the own
  std::vector<Vector3> contacts;      // world points of the contact
  GameObject& gameObject() const;     // the other collider's object
};

}  // namespace engine
