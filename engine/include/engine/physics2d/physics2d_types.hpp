#pragma once
// Plain values of the 2-D physics: body kinds, materials, contacts and query hits.
#include <vector>

#include "engine/core/vector.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

inline constexpr int kLayerCount2D = 32;
inline constexpr int kAllLayers2D = -1;  // a layer mask with every bit set

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;  // 0: no bounce, 1: keeps all of its speed
};

// What a behaviour hears about a contact of one of its colliders.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
  Vector2 relativeVelocity;             // the other body's velocity minus the own, at first touch on enter
  std::vector<Vector2> contacts;        // world points of the contact
  GameObject& gameObject() const;       // the other collider's object
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast length
};

}  // namespace engine
