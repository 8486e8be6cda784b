#include "engine/physics2d/physics2d_pick.hpp"

#include <cmath>
#include <map>
#include <set>

#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "physics2d_convert.hpp"

namespace engine {

namespace {

using physics2d::Plane;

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

// The camera's ray in a plane's own frame; a point at `distance` along it is the world ray's
// point at that distance, as the frames differ by a placement only.
struct PlaneRay {
  Plane plane;
  Vector3 origin, direction;

  PlaneRay(const Plane& p, const Ray& ray) : plane(p) {
    origin = p.space ? p.space->InverseTransformPoint(ray.origin) : ray.origin;
    direction = p.space ? p.space->InverseTransformPoint(ray.origin + ray.direction) - origin : ray.direction;
  }
  // Along the colliders' planes: meets none of them.
  bool Parallel() const { return std::abs(direction.z) < 1e-6f; }
  bool Straight() const { return std::abs(direction.x) < 1e-6f && std::abs(direction.y) < 1e-6f; }
  float DistanceTo(const Collider2D& collider) const {
    return (plane.Place(collider.transform()).z - origin.z) / direction.z;
  }
  Vector2 At(float distance) const {
    const Vector3 at = origin + direction * distance;
    return {at.x, at.y};
  }
};

// The nearest collider of one plane that the ray meets.
void PickIn(const PlaneRay& ray, const std::set<float>& depths, std::optional<Candidate>& best) {
  if (ray.Parallel()) return;
  PhysicsScene2D scene = physics2d::SceneOf(ray.plane);
  // Straight into the planes (a 2-D camera): every depth is met at the same point.
  if (ray.Straight()) {
    for (auto* hit : scene.OverlapPointAll(ray.At(0))) Consider(best, hit, ray.DistanceTo(*hit));
    return;
  }
  std::optional<Candidate> nearest;
  for (float distance : depths) {  // nearest first
    if (nearest) break;
    if (distance < 0) continue;
    for (auto* hit : scene.OverlapPointAll(ray.At(distance)))
      if (ray.DistanceTo(*hit) == distance) Consider(nearest, hit, distance);
  }
  if (nearest) Consider(best, nearest->collider, nearest->distance);
}

}  // namespace

std::optional<PointerHit> PickCollider2D(const Ray& ray) {
  Run& run = Run::Current();
  // A run without colliders has no world.
  if (!run.hasPhysics2d()) return std::nullopt;
  // The depths of the colliders along the ray, by plane.
  std::map<std::uint64_t, std::pair<PlaneRay, std::set<float>>> planes;
  for (auto* collider : run.FindObjectsOfType<Collider2D>()) {
    const Plane plane = physics2d::PlaneOf(*collider);
    auto it = planes.try_emplace(plane.id, PlaneRay(plane, ray), std::set<float>{}).first;
    if (!it->second.first.Parallel()) it->second.second.insert(it->second.first.DistanceTo(*collider));
  }
  std::optional<Candidate> best;
  for (auto& [id, found] : planes) PickIn(found.first, found.second, best);
  if (!best) return std::nullopt;
  return PointerHit{&best->collider->gameObject(), best->distance};
}

}  // namespace engine
