#pragma once
// The 2-D physics world of a run (Box2D underneath): gravity, the 32-layer collision matrix,
// queries, and the fixed step that moves bodies and then tells behaviours about their contacts.
// Shapes below a PhysicsSpace2D live in that object's plane (physics_space2d.hpp).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics2d/physics2d_body.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/physics2d/physics2d_types.hpp"

namespace engine {

class PlacementChanges;

class PhysicsWorld2D;
class PhysicsSpace2D;

// The queries of one plane: the world's XY plane, or a PhysicsSpace2D's local one (points,
// directions and hits in that space's coordinates). A plain value, valid while its world lives.
class PhysicsScene2D {
 public:
  // The nearest hit along the ray within `distance`, on layers in `layerMask`. A ray that starts
  // inside a collider (with queriesStartInColliders) hits it at its origin, the normal against
  // the ray; a zero direction finds nothing.
  std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      int layerMask = kAllLayers2D);
  Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers2D);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers2D);
  Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers2D);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers2D);
  Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = kAllLayers2D);
  std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask = kAllLayers2D);

 protected:
  friend class PhysicsSpace2D;
  PhysicsScene2D(PhysicsWorld2D& world, std::uint64_t space) : world_(&world), space_(space) {}

 private:
  PhysicsWorld2D* world_;
  std::uint64_t space_;  // the PhysicsSpace2D's id; 0 for the world's plane
};

// The world's own queries are those of its XY plane.
class PhysicsWorld2D : public PhysicsScene2D {
 public:
  // Follows the objects through `changes`, which outlives the world.
  explicit PhysicsWorld2D(PlacementChanges& changes);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  // Layers 0..31; a layer out of range is refused with an error line.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries see trigger colliders.
  bool queriesHitTriggers = true;
  // A ray whose origin lies in a collider reports that collider at distance 0.
  bool queriesStartInColliders = true;

  // One fixed step of `dt` game seconds; contact callbacks run after it.
  void Step(float dt);
  // Brings bodies and shapes in line with the objects (done before every step and query).
  void SyncTransforms();

  // Called by the components when they are made.
  void Add(Rigidbody2D& body);
  void Add(Collider2D& collider);

 private:
  friend class PhysicsScene2D;
  friend class Rigidbody2D;
  struct Impl;
  void NoteMoveRequested();  // a body's MovePosition or MoveRotation waits for the next step
  void NoteVelocitySet();    // a body was given a velocity of its own
  Impl& Synced();  // the world in line with the objects, for a query
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
