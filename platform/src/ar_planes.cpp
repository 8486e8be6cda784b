/*
 * Keeps the planes and camera pose of a simulated room in one store and casts rays against the
 * planes the app can see. Changes carry a stamp of run and frame, which delays what the app sees
 * until the next frame. The camera component copies the stored pose to its transform, and a screen
 * ray cast starts from the lens on that same object. Visible planes are then tested one by one,
 * and the hits are ordered by distance.
 */
#include "platform/ar_planes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/camera.hpp"

namespace platform {

namespace {

// When a change was made: in which run and after which frame. The app sees it from the next
// frame of that run, and at once in any later run.
struct Stamp {
  std::uint64_t run = 0;
  std::uint64_t frame = 0;
};

// Statics are reset at every run's start, so the first look in a run takes a new number.
engine::Static<std::uint64_t> runNumber{0};

// Two counters work together: `runNumber` falls back to 0 with each run, while `last` lives as
// long as the process. Numbers start at 1, so 0 can mean that this run has not taken one yet.
std::uint64_t CurrentRunNumber() {
  static std::uint64_t last = 0;
  if (*runNumber == 0) runNumber = ++last;
  return *runNumber;
}

Stamp Now() {
  auto* run = engine::Run::CurrentOrNull();
  return {CurrentRunNumber(), run ? run->clock().frameCount : 0};
}

// A stamp from run 2, frame 10 has not passed at frame 10 but has at frame 11. In run 3 it has
// passed even at frame 0, which is why the run is compared first.
bool Passed(const Stamp& stamp) {
  const Stamp now = Now();
  return stamp.run != now.run || now.frame > stamp.frame;
}

struct Kept {
  ARPlane plane;
  Stamp added;
  // Set while a removal waits for the app to see it; `Forget` erases the entry afterwards.
  std::optional<Stamp> removed;
};

struct Room {
  std::vector<Kept> planes;
  ARCameraPose camera;
};

// A plain function static rather than an `engine::Static`, so the room outlives a run.
Room& room() {
  static Room kept;
  return kept;
}

// Entries removed in a frame the app has already moved past are gone for good.
void Forget() {
  auto& planes = room().planes;
  std::erase_if(planes, [](const Kept& k) { return k.removed && Passed(*k.removed); });
}

// A removed plane stays visible for the rest of the frame in which it was removed.
bool Seen(const Kept& k) { return Passed(k.added) && !(k.removed && Passed(*k.removed)); }

// The plane's turn: up along its normal, its depth side as near the world's forward as it lies.
engine::Quaternion PlaneRotation(const ARPlane& plane) {
  const engine::Vector3 up = plane.normal.normalized();
  if (up == engine::Vector3{}) return {};
  engine::Vector3 forward = engine::Vector3{0, 0, 1} - up * engine::Vector3::Dot({0, 0, 1}, up);
  // A normal along the world's forward leaves nothing after the projection. For the normal (0, 0,
  // 1) the cross product gives (0, -1, 0) as the depth side instead.
  if (forward.sqrMagnitude() < 1e-8f) forward = engine::Vector3::Cross({1, 0, 0}, up);
  return engine::Quaternion::LookRotation(forward.normalized(), up);
}

}  // namespace

void ARWorld::SetPlane(ARPlane plane) {
  Forget();
  auto& planes = room().planes;
  // Only an entry not marked as removed is replaced, and its fresh stamp makes the new shape count
  // from the next frame. If the old plane of that name is being removed, both entries exist for a
  // while.
  for (auto& k : planes)
    if (k.plane.name == plane.name && !k.removed) {
      k.plane = std::move(plane);
      k.added = Now();
      return;
    }
  planes.push_back({std::move(plane), Now(), std::nullopt});
}

bool ARWorld::RemovePlane(const std::string& name) {
  Forget();
  for (auto& k : room().planes)
    if (k.plane.name == name && !k.removed) {
      k.removed = Now();
      return true;
    }
  return false;
}

void ARWorld::Reset() { room() = {}; }

std::vector<ARPlane> ARWorld::VisiblePlanes() {
  std::vector<ARPlane> seen;
  for (const auto& k : room().planes)
    if (Seen(k)) seen.push_back(k.plane);
  return seen;
}

std::vector<ARWorld::Entry> ARWorld::Planes() {
  Forget();
  std::vector<Entry> all;
  for (const auto& k : room().planes) all.push_back({k.plane, Seen(k), k.removed.has_value()});
  return all;
}

ARCameraPose ARWorld::cameraPose() { return room().camera; }
void ARWorld::SetCameraPose(ARCameraPose pose) { room().camera = pose; }

void ARCamera::Awake() { Update(); }

void ARCamera::Update() {
  const ARCameraPose pose = ARWorld::cameraPose();
  transform().SetPosition(pose.position);
  transform().SetRotation(engine::Quaternion::Euler(pose.eulerAngles));
}

bool RaycastPlane(const ARPlane& plane, const engine::Vector3& origin, const engine::Vector3& direction,
                  TrackableType kinds, ARRaycastHit& hit) {
  const engine::Vector3 up = plane.normal.normalized();
  const float facing = engine::Vector3::Dot(direction, up);
  if (std::abs(facing) < 1e-6f) return false;  // along the plane: it never meets it
  const float distance = engine::Vector3::Dot(plane.center - origin, up) / facing;
  // Rejects planes behind the origin; written as a negation, it also rejects a distance that is
  // not a number.
  if (!(distance > 0)) return false;
  const engine::Vector3 point = origin + direction * distance;
  const engine::Quaternion turn = PlaneRotation(plane);
  // In the plane's own frame x runs along the width and z along the depth, measured from the
  // center. With a width of 2, a local x of 1 is still inside.
  const engine::Vector3 local = engine::Quaternion::Inverse(turn) * (point - plane.center);
  const bool inside = std::abs(local.x) <= plane.width / 2 && std::abs(local.z) <= plane.depth / 2;
  TrackableType kind = TrackableType::None;
  // An estimated plane answers to its own kind only, and its size is not considered. Other planes
  // report the narrowest accepted kind, from polygon to infinity.
  if (plane.estimated) {
    if (Accepts(kinds, TrackableType::PlaneEstimated)) kind = TrackableType::PlaneEstimated;
  } else if (inside && Accepts(kinds, TrackableType::PlaneWithinPolygon)) {
    kind = TrackableType::PlaneWithinPolygon;
  } else if (inside && Accepts(kinds, TrackableType::PlaneWithinBounds)) {
    kind = TrackableType::PlaneWithinBounds;
  } else if (Accepts(kinds, TrackableType::PlaneWithinInfinity)) {
    kind = TrackableType::PlaneWithinInfinity;
  }
  if (kind == TrackableType::None) return false;
  hit = {{point, turn}, distance, plane.name, kind};
  return true;
}

bool ARRaycastManager::Raycast(engine::Vector2 screenPoint, std::vector<ARRaycastHit>& hits,
                               TrackableType kinds) const {
  // Cleared before the early return, so a failed cast leaves no hits of an earlier one behind.
  hits.clear();
  const auto* camera = engine::run().FindObjectOfType<ARCamera>();
  const auto* lens = camera ? camera->gameObject().GetComponent<engine::Camera>() : nullptr;
  if (!lens) return false;
  const engine::Ray ray = lens->ScreenPointToRay(screenPoint);
  for (const auto& k : room().planes) {
    ARRaycastHit hit;
    if (Seen(k) && RaycastPlane(k.plane, ray.origin, ray.direction, kinds, hit)) hits.push_back(std::move(hit));
  }
  // Planes at equal distance keep the order in which the room holds them.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return !hits.empty();
}

}  // namespace platform
