/*
 * Ties 3-D colliders and rigid bodies to the current run's physics world, and offers short calls
 * that forward to that world. Colliders and bodies add themselves to it when constructed, so a run
 * must be current by then. Shape setters store the new value and then record the game object as
 * changed, while AddForce alters the body's own acceleration or velocity.
 */
#include <utility>

#include "engine/core/run.hpp"
#include "engine/physics3d/physics.hpp"
#include "engine/scene/placement_changes.hpp"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

// ---- colliders ----

Collider::Collider() { Run::Current().physics3d().Add(*this); }

// Unlike the constructor, this tolerates having no current run or no 3-D world; the pointer is
// tested before it is used.
void Collider::OnDisable() {
  if (Run* run = Run::CurrentOrNull(); run && run->hasPhysics3d()) run->physics3d().Separate(*this);
}

// The walk starts at the collider's own transform and goes up through the parents, so the nearest
// body wins. Null means neither the object nor an ancestor has one.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

void Collider::Reshaped() { Run::Current().placementChanges().Record(gameObject()); }

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  Reshaped();
}
void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  Reshaped();
}
void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  Reshaped();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshaped();
}
void MeshCollider::SetSharedMesh(MeshRef mesh) {
  sharedMesh_ = std::move(mesh);
  Reshaped();
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) { c.Name("BoxCollider"); }
void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) { c.Name("SphereCollider"); }
void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) { c.Name("MeshCollider"); }

// ---- bodies ----

Rigidbody::Rigidbody() { Run::Current().physics3d().Add(*this); }

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) { c.Name("Rigidbody"); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // A mass of zero or less counts as 1, which avoids dividing by zero. With mass 2, a force of 10
  // adds 5 to acceleration_ in Force mode or 5 to velocity in Impulse mode; the other two modes
  // ignore mass.
  const float m = mass > 0 ? mass : 1;
  switch (mode) {
    case ForceMode::Force: acceleration_ = acceleration_ + force / m; break;
    case ForceMode::Acceleration: acceleration_ = acceleration_ + force; break;
    case ForceMode::Impulse: velocity = velocity + force / m; break;
    case ForceMode::VelocityChange: velocity = velocity + force; break;
  }
}

// ---- the short form ----

namespace {
PhysicsWorld3D& World() { return Run::Current().physics3d(); }
}  // namespace

Vector3 Physics::gravity() { return World().gravity; }
void Physics::SetGravity(Vector3 gravity) { World().gravity = gravity; }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return World().Raycast(origin, direction, maxDistance, layerMask);
}
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<PointerHit> PickCollider3D(const Ray& ray) {
  Run& run = Run::Current();
  if (!run.hasPhysics3d()) return std::nullopt;  // a run without 3-D colliders
  const auto hit = run.physics3d().Raycast(ray.origin, ray.direction);
  if (!hit) return std::nullopt;
  return PointerHit{&hit->collider->gameObject(), hit->distance};
}

}  // namespace engine
