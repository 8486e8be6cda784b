#include "engine/physics2d/physics2d_pick.hpp"

#include <cmath>
#include <set>

#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"

namespace engine {

namespace {

struct Candidate {
  Collider2D* collider = nullptr;
  float distance = 0;
};

// Nearer wins; in one plane the collider made last.
void Consider(std::optional<Candidate>& best, Collider2D* collider, float distance) {
  if (distance < 0) return;
  if (!best || distance < best->distance || (distance == best->distance && collider->Id() > best->collider->Id()))
    best = Candidate{collider, distance};
}

float DistanceTo(const Collider2D& collider, const Ray& ray) {
  return (collider.transform().position().z - ray.origin.z) / ray.direction.z;
}

}  // namespace

std::optional<PointerHit> PickCollider2D(const Ray& ray) {
  Run& run = Run::Current();
  // A ray along the colliders' planes meets none of them; a run without colliders has no world.
  if (std::abs(ray.direction.z) < 1e-6f || !run.hasPhysics2d()) return std::nullopt;
  PhysicsWorld2D& world = run.physics2d();
  std::optional<Candidate> best;
  // Straight into the planes (a 2-D camera): every plane is met at the same point.
  if (std::abs(ray.direction.x) < 1e-6f && std::abs(ray.direction.y) < 1e-6f) {
    for (auto* hit : world.OverlapPointAll({ray.origin.x, ray.origin.y})) Consider(best, hit, DistanceTo(*hit, ray));
  } else {
    std::set<float> planes;  // by distance along the ray, nearest first
    for (auto* collider : run.FindObjectsOfType<Collider2D>()) planes.insert(DistanceTo(*collider, ray));
    for (float distance : planes) {
      if (best) break;
      if (distance < 0) continue;
      const Vector3 at = ray.origin + ray.direction * distance;
      for (auto* hit : world.OverlapPointAll({at.x, at.y}))
        if (DistanceTo(*hit, ray) == distance) Consider(best, hit, distance);
    }
  }
  if (!best) return std::nullopt;
  return PointerHit{&best->collider->gameObject(), best->distance};
}

}  // namespace engine
