/*
 * Finds the physics plane a transform or collider belongs to, by the nearest PhysicsSpace2D above
 * it, and hands out that plane's queries.
 */
#include "engine/physics2d/physics_space2d.hpp"

#include "engine/core/run.hpp"
#include "physics2d_convert.hpp"

namespace engine {

void PhysicsSpace2D::Describe(ClassBuilder<PhysicsSpace2D>& c) { c.Name("PhysicsSpace2D"); }

// What lies below was placed in the world's plane until now.
void PhysicsSpace2D::Awake() { Run::Current().placementChanges().Record(gameObject()); }

PhysicsScene2D PhysicsSpace2D::physicsScene() { return PhysicsScene2D(Run::Current().physics2d(), Id()); }

namespace physics2d {

Plane PlaneOf(const Transform& t) {
  // Starts at the parent, so an object with a PhysicsSpace2D is not in its own plane.
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (const auto* mark = p->gameObject().GetComponent<PhysicsSpace2D>()) return Plane{p, mark->Id()};
  return Plane{};
}

Plane PlaneOf(const Collider2D& collider) {
  const Rigidbody2D* body = collider.attachedRigidbody();
  return PlaneOf(body ? body->transform() : collider.transform());
}

PhysicsScene2D SceneOf(const Plane& plane) {
  PhysicsWorld2D& world = Run::Current().physics2d();
  if (!plane.space) return world;
  // PlaneOf sets `space` only where it found the component, so this lookup relies on it still
  // being there.
  return plane.space->gameObject().GetComponent<PhysicsSpace2D>()->physicsScene();
}

}  // namespace physics2d
}  // namespace engine
