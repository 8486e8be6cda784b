#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/run.hpp"
#include "engine/physics3d/physics.hpp"
#include "geometry3d.hpp"

namespace engine {

using namespace physics3d;

namespace {

enum class Kind { Box, Sphere, Mesh };

// What a collider's world shape was made from; the same inputs give the same shape.
struct Inputs {
  Vector3 position, euler, scale, center, size;
  float radius = 0;
  const Mesh* mesh = nullptr;
  // Exact: the engine's vector equality would miss a move of a few millionths.
  bool operator==(const Inputs& o) const {
    return Same(position, o.position) && Same(euler, o.euler) && Same(scale, o.scale) && Same(center, o.center) &&
           Same(size, o.size) && radius == o.radius && mesh == o.mesh;
  }
  static bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

Kind KindOf(const Collider& c) {
  if (dynamic_cast<const SphereCollider*>(&c)) return Kind::Sphere;
  if (dynamic_cast<const MeshCollider*>(&c)) return Kind::Mesh;
  return Kind::Box;
}

Inputs InputsOf(const Collider& c, Kind kind) {
  Inputs in;
  const Transform& t = c.transform();
  in.position = t.localPosition();
  in.euler = t.localEulerAngles();
  in.scale = t.localScale();
  switch (kind) {
    case Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      in.center = box.center;
      in.size = box.size;
      break;
    }
    case Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      in.center = sphere.center;
      in.radius = sphere.radius;
      break;
    }
    case Kind::Mesh: {
      in.mesh = static_cast<const MeshCollider&>(c).sharedMesh.get();
      if (in.mesh) in.center = in.mesh->bounds().center, in.size = in.mesh->bounds().size();
      break;
    }
  }
  return in;
}

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

}  // namespace

struct PhysicsWorld3D::Impl {
  explicit Impl(PlacementChanges& placementChanges) : changes(placementChanges) {}
  PlacementChanges& changes;  // read by nothing yet: the world still looks at every entry
  struct ColliderEntry {
    Ref<Collider> collider;
    std::uint64_t id = 0;
    Kind kind = Kind::Box;
    std::optional<Inputs> inputs;  // none until placed
    bool rooted = false;           // placed without a parent: the same inputs give the same pose
    Pose pose;
    Box box;  // boxes, and meshes by their bounds
    Sphere sphere;
    Aabb bounds;
    bool live = false;  // active and enabled at the last sync
  };
  struct BodyEntry {
    Ref<Rigidbody> body;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Ref<Collider> a, b;
    bool trigger = false;
    Vector3 point;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    PairKey key;
    Touch touch;
  };

  Vector3* gravity = nullptr;
  std::vector<ColliderEntry> colliders;
  std::vector<BodyEntry> bodies;
  std::vector<std::size_t> live;  // indices into colliders
  std::map<PairKey, Touch> touching;

  // ---- keeping shapes in line with the objects ----
  void Prune() {
    std::erase_if(colliders, [](const ColliderEntry& e) { return !e.collider; });
    std::erase_if(bodies, [](const BodyEntry& e) { return !e.body; });
  }

  // Before every step and query, so a query sees what moved since the last one.
  void Sync() {
    live.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderEntry& e = colliders[i];
      e.live = e.collider && e.collider->isActiveAndEnabled() && Place(e);
      if (e.live) live.push_back(i);
    }
  }

  static bool Place(ColliderEntry& e) {
    const Collider& c = *e.collider;
    if (!e.inputs) e.kind = KindOf(c);  // the collider was still being made when it was added
    const Inputs in = InputsOf(c, e.kind);
    const bool rooted = !c.transform().parent();
    if (e.inputs && *e.inputs == in && rooted && e.rooted) return true;
    e.inputs = in;
    e.rooted = rooted;
    e.pose = PoseOf(c.transform());
    if (e.kind == Kind::Sphere) {
      e.sphere = PlaceSphere(e.pose, in.center, in.radius);
      e.bounds = BoundsOf(e.sphere);
      return true;
    }
    if (e.kind == Kind::Mesh && !in.mesh) return false;
    e.box = PlaceBox(e.pose, in.center, in.size);
    e.bounds = BoundsOf(e.box);
    return true;
  }

  // ---- bodies ----
  void Move(float dt) {
    for (auto& e : bodies) {
      Rigidbody& rb = *e.body;
      const Vector3 pushed = rb.acceleration_;
      rb.acceleration_ = {};
      if (rb.isKinematic || !rb.gameObject().activeInHierarchy()) continue;
      const Vector3 a = (rb.useGravity ? *gravity : Vector3{}) + pushed;
      rb.velocity = (rb.velocity + a * dt) / (1 + std::max(rb.drag, 0.f) * dt);
      Transform& t = rb.transform();
      t.SetPosition(t.position() + rb.velocity * dt);
    }
  }

  // ---- pairs ----
  static std::optional<Vector3> Contact(const ColliderEntry& a, const ColliderEntry& b) {
    const bool sa = a.kind == Kind::Sphere, sb = b.kind == Kind::Sphere;
    if (sa && sb) return SphereSphere(a.sphere, b.sphere);
    if (sa) return BoxSphere(b.box, a.sphere);
    if (sb) return BoxSphere(a.box, b.sphere);
    return BoxBox(a.box, b.box);
  }

  // Triggers need a body on one side, contacts a body that moves by itself.
  static std::optional<bool> Meets(Collider& a, Collider& b) {
    Rigidbody* ra = a.attachedRigidbody();
    Rigidbody* rb = b.attachedRigidbody();
    if (ra == rb) return std::nullopt;  // both still, or parts of one body
    if (a.isTrigger || b.isTrigger) return true;
    if ((ra && !ra->isKinematic) || (rb && !rb->isKinematic)) return false;
    return std::nullopt;
  }

  std::map<PairKey, Touch> FindTouching() {
    std::map<PairKey, Touch> now;
    std::sort(live.begin(), live.end(), [&](std::size_t x, std::size_t y) {
      return colliders[x].bounds.min.x < colliders[y].bounds.min.x;
    });
    for (std::size_t i = 0; i < live.size(); ++i) {
      ColliderEntry& a = colliders[live[i]];
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        ColliderEntry& b = colliders[live[j]];
        if (b.bounds.min.x > a.bounds.max.x) break;
        if (!a.bounds.Overlaps(b.bounds)) continue;
        const auto trigger = Meets(*a.collider, *b.collider);
        if (!trigger) continue;
        const auto point = Contact(a, b);
        if (!point) continue;
        const bool ordered = a.id < b.id;
        now[std::minmax(a.id, b.id)] = Touch{ordered ? a.collider : b.collider, ordered ? b.collider : a.collider, *trigger, *point};
      }
    }
    return now;
  }

  std::vector<Event> Diff(std::map<PairKey, Touch> now) {
    std::vector<Event> events;
    for (auto& [key, touch] : now) events.push_back({touching.count(key) ? Phase::Stay : Phase::Enter, key, touch});
    for (auto& [key, touch] : touching)
      if (!now.count(key)) events.push_back({Phase::Exit, key, touch});
    touching = std::move(now);
    return events;
  }

  void Step(float dt) {
    if (!(dt > 0)) return;
    Prune();
    Move(dt);
    Sync();
    Dispatch(Diff(FindTouching()));
  }

  // ---- events ----
  void Dispatch(const std::vector<Event>& events) {
    for (const Event& event : events) {
      // A handler that took a collider out of the world has already ended its touches.
      if (event.phase != Phase::Exit && !touching.count(event.key)) continue;
      Deliver(event.phase, event.touch, event.touch.a, event.touch.b);
      if (event.phase != Phase::Exit && !touching.count(event.key)) continue;
      Deliver(event.phase, event.touch, event.touch.b, event.touch.a);
    }
  }

  void Separate(const Collider& collider) {
    std::vector<Touch> ended;
    for (auto it = touching.begin(); it != touching.end();) {
      if (it->first.first == collider.Id() || it->first.second == collider.Id()) {
        ended.push_back(it->second);
        it = touching.erase(it);
      } else {
        ++it;
      }
    }
    for (const Touch& touch : ended) {
      Deliver(Phase::Exit, touch, touch.a, touch.b);
      Deliver(Phase::Exit, touch, touch.b, touch.a);
    }
  }

  static std::vector<Ref<Behaviour>> Receivers(Collider& own) {
    std::vector<Ref<Behaviour>> found;
    for (auto* b : own.gameObject().GetComponents<Behaviour>()) found.emplace_back(b);
    if (Rigidbody* rb = own.attachedRigidbody(); rb && &rb->gameObject() != &own.gameObject())
      for (auto* b : rb->gameObject().GetComponents<Behaviour>()) found.emplace_back(b);
    return found;
  }

  // Disabled behaviours hear of contacts too; behaviours of an inactive object do not.
  static void Deliver(Phase phase, const Touch& touch, const Ref<Collider>& own, const Ref<Collider>& other) {
    if (!own || !other) return;
    for (auto& receiver : Receivers(*own)) {
      if (!own || !other) return;  // an earlier handler destroyed one of the pair
      if (!receiver || !receiver->gameObject().activeInHierarchy()) continue;
      Call(*receiver, phase, touch, *own, *other);
    }
  }

  static void Call(Behaviour& receiver, Phase phase, const Touch& touch, Collider& own, Collider& other) {
    Run::Current().Guarded(receiver, "contact callback", [&] {
      if (touch.trigger) {
        if (phase == Phase::Enter) receiver.OnTriggerEnter(other);
        else if (phase == Phase::Stay) receiver.OnTriggerStay(other);
        else receiver.OnTriggerExit(other);
        return;
      }
      Rigidbody* mine = own.attachedRigidbody();
      Rigidbody* theirs = other.attachedRigidbody();
      const Vector3 relative = (theirs ? theirs->velocity : Vector3{}) - (mine ? mine->velocity : Vector3{});
      const Collision collision{&other, &own, theirs, relative, {touch.point}};
      if (phase == Phase::Enter) receiver.OnCollisionEnter(collision);
      else if (phase == Phase::Stay) receiver.OnCollisionStay(collision);
      else receiver.OnCollisionExit(collision);
    });
  }

  // ---- rays ----
  std::optional<RayHit> Cast(const ColliderEntry& e, Vector3 origin, Vector3 direction, float maxDistance) const {
    switch (e.kind) {
      case Kind::Sphere: return RaySphere(e.sphere, origin, direction, maxDistance);
      case Kind::Box: return RayBox(e.box, origin, direction, maxDistance);
      case Kind::Mesh: return RayMesh(*e.inputs->mesh, e.pose, origin, direction, maxDistance);
    }
    return std::nullopt;
  }

  // `nearestOnly` narrows the distance as hits are found.
  std::vector<RaycastHit> Rays(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                               bool nearestOnly) {
    std::vector<RaycastHit> hits;
    const Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
    Sync();
    const Vector3 inverse{1 / unit.x, 1 / unit.y, 1 / unit.z};
    for (std::size_t i : live) {
      const ColliderEntry& e = colliders[i];
      Collider& c = *e.collider;
      if (!((static_cast<unsigned>(mask) >> (c.gameObject().layer() & 31)) & 1u)) continue;
      if (c.isTrigger && !hitTriggers) continue;
      if (!RayMeetsBounds(e.bounds, origin, inverse, maxDistance)) continue;
      const auto hit = Cast(e, origin, unit, maxDistance);
      if (!hit) continue;
      if (nearestOnly) {
        maxDistance = hit->distance;
        hits.clear();
      }
      hits.push_back({&c, c.attachedRigidbody(), origin + unit * hit->distance, hit->normal, hit->distance,
                      hit->textureCoord, hit->triangle});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
  }
};

PhysicsWorld3D::PhysicsWorld3D(PlacementChanges& changes) : impl_(std::make_unique<Impl>(changes)) { impl_->gravity = &gravity; }
PhysicsWorld3D::~PhysicsWorld3D() = default;

std::optional<RaycastHit> PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  auto hits = impl_->Rays(origin, direction, maxDistance, layerMask, queriesHitTriggers, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld3D::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  return impl_->Rays(origin, direction, maxDistance, layerMask, queriesHitTriggers, false);
}

void PhysicsWorld3D::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld3D::Add(Rigidbody& body) { impl_->bodies.push_back({Ref<Rigidbody>(body)}); }

void PhysicsWorld3D::Add(Collider& collider) {
  Impl::ColliderEntry entry;
  entry.collider = Ref<Collider>(collider);
  entry.id = collider.Id();
  impl_->colliders.push_back(std::move(entry));
}

void PhysicsWorld3D::Separate(Collider& collider) { impl_->Separate(collider); }

}  // namespace engine
