#pragma once
// The 3-D physics of a run: our own small module rather than a library. Bullet (the packaged 3.24)
// clamps linear damping to [0, 1], so the drag of 100 and 1000 that objects here use cannot be
// expressed, and it has neither enter and exit events nor the rule that a ray starting inside a
// box does not hit it; ODE reports contacts per step only; Jolt is not packaged. What the app
// needs — boxes, spheres and meshes, rays, triggers and contacts without response, bodies with
// gravity and drag — is small and testable here. Bullet stays the fallback should collision
// response or joints be needed.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/input/pointer_picking.hpp"
#include "engine/scene/camera.hpp"

namespace engine {

class PlacementChanges;

class PhysicsWorld3D {
 public:
  explicit PhysicsWorld3D(PlacementChanges& changes);
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  // Hits of active, enabled colliders on layers in `layerMask` within `maxDistance`, nearest
  // first. A ray that starts inside a box or sphere does not hit it; a zero direction hits nothing.
  // The vectors come by reference: a caller that builds one from its parts just before the call
  // would otherwise pack it into registers through memory and wait on the load.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = kAllLayers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     int layerMask = kAllLayers);

  // One fixed step of `dt` seconds; contact callbacks run after it.
  void Step(float dt);

  // Called by the components.
  void Add(Rigidbody& body);
  void Add(Collider& collider);
  void Separate(Collider& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The short form app code uses, on the run in progress.
struct Physics {
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = kAllLayers);
  static std::optional<RaycastHit> Raycast(const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = kAllLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kAllLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kAllLayers);
};

// The 3-D colliders' answer to "what is under the finger", for the run's pointer picking.
std::optional<PointerHit> PickCollider3D(const Ray& ray);

}  // namespace engine
