#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/id_table.hpp"
#include "engine/core/run.hpp"
#include "engine/math/exact.hpp"
#include "engine/physics3d/physics.hpp"
#include "bounds_tree.hpp"
#include "engine/scene/placement_changes.hpp"
#include "geometry3d.hpp"

namespace engine {

using namespace physics3d;

namespace {

enum class Kind : std::uint8_t { Box, Sphere, Mesh };

Kind KindOf(const Collider& c) {
  if (dynamic_cast<const SphereCollider*>(&c)) return Kind::Sphere;
  if (dynamic_cast<const MeshCollider*>(&c)) return Kind::Mesh;
  return Kind::Box;
}

const Mesh* MeshOf(const Collider& c) { return static_cast<const MeshCollider&>(c).sharedMesh().get(); }

// Exact: the engine's vector equality would miss a change of a few millionths.
bool Exactly(const Bounds& a, const Bounds& b) { return Exactly(a.center, b.center) && Exactly(a.extents, b.extents); }

bool Finite(const Aabb& b) {
#if defined(__SSE2__)
  // Every collider that moves asks, each time: two loads of four floats cover the six.
  static_assert(sizeof(Aabb) == 6 * sizeof(float));
  const __m128 low = _mm_loadu_ps(&b.min.x), high = _mm_loadu_ps(&b.min.z);
  return _mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(low, low), _mm_cmpunord_ps(high, high))) == 0;
#else
  return !std::isnan(b.min.x) && !std::isnan(b.min.y) && !std::isnan(b.min.z) && !std::isnan(b.max.x) &&
         !std::isnan(b.max.y) && !std::isnan(b.max.z);
#endif
}

#if defined(__SSE2__)
// A vector's three floats in the low lanes, read and written without touching what lies beside.
__m128 Lanes(const Vector3& v) {
  return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x)), _mm_load_ss(&v.z));
}
void Store(Vector3& v, __m128 lanes) {
  _mm_storel_pi(reinterpret_cast<__m64*>(&v.x), lanes);
  _mm_store_ss(&v.z, _mm_movehl_ps(lanes, lanes));
}
#endif

bool InMask(int layer, int mask) { return (static_cast<unsigned>(mask) >> (layer & 31)) & 1u; }


// What a collider's world shape is made from, its position apart: while these stay, a move only
// carries the shape along.
struct Shaping {
  Quaternion rotation;
  Vector3 scale, center, size;
  float radius = 0;
  bool operator==(const Shaping& o) const {
    return Exactly(rotation, o.rotation) && Exactly(scale, o.scale) && Exactly(center, o.center) && Exactly(size, o.size) &&
           radius == o.radius;
  }
};

}  // namespace

struct PhysicsWorld3D::Impl {
  // What the search for touching pairs reads of every neighbour in every step (its bounds, id
  // and whether it has a body), and what a ray reads of every shape it comes near before it
  // meets it (its bounds, layer and kind), stand first, in the entry's first cache line.
  struct alignas(64) ColliderEntry {
    Aabb bounds;
    std::uint64_t id = 0;
    bool mover = false;  // in the world with a body: its pairs are looked for
    Kind kind = Kind::Box;
    int layer = 0;
    Ref<Collider> collider;
    std::uint64_t objectId = 0;  // 0 until its first sync: a component learns its object after it is made
    bool dirty = false;
    // Every change that marked it since its last sync was a move or turn of its object or a
    // parent: what the log records as moves leaves its body, layer, listeners and activity alone.
    bool movedOnly = false;
    bool active = false;  // active and enabled at its last sync
    // A behaviour of its object or of its body's object has a 3-D contact callback. Adding a
    // component records the object as changed, so this is worked out again then.
    bool hears = true;
    // The entries whose fattened boxes in the tree overlap this one's, a body on one side at
    // least: the only pairs that can touch until one of them is placed in the tree anew.
    std::vector<ColliderEntry*> near;
    int leaf = BoundsTree::kNone;  // in the broad phase while active, enabled and shaped
    Ref<Rigidbody> attached;  // the body found when the entry was last worked out
    std::uint64_t bodiesSeen = 0;  // the count of bodies come and gone then
    Pose pose;
    Box box;  // boxes, and meshes by their bounds
    Sphere sphere;
    Bounds meshBounds;  // meshes: what the shape was placed from, as vertices can change unseen
    std::optional<Shaping> shaping;  // none until placed
    // The local angles the pose's turn was worked from, when its object has no parent: while they
    // stay, so does the turn, and a move need not work it again.
    std::optional<Vector3> turnedFrom;
    Vector3 offset;  // from the object's position to the shape's centre
    Vector3 reach;   // half the size of the bounds
    bool live() const { return leaf != BoundsTree::kNone; }
  };
  struct BodyEntry {
    Ref<Rigidbody> body;
    Ref<GameObject> object;  // empty until its first sync
    std::uint64_t objectId = 0;  // 0 until its first sync; kept when the object goes
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Ref<Collider> a, b;
    bool trigger = false;
    Vector3 point;  // a trigger's callbacks are given none, so none is worked out for one
    bool hearsA = true, hearsB = true;  // see ColliderEntry::hears
    // The pair's entries, which stay while both colliders do: an entry goes with its collider.
    const ColliderEntry* entryA = nullptr;
    const ColliderEntry* entryB = nullptr;
  };
  // A pair found touching in this step; its entries stay put until the step's events go out.
  struct Meeting {
    PairKey key;
    const ColliderEntry* a;
    const ColliderEntry* b;
    bool trigger;
    Vector3 point;
  };
  enum class Phase { Enter, Stay, Exit };
  // An enter or a stay is of a pair in `touching`; an exit, of the touch `ended[exit]`.
  struct Event {
    Phase phase;
    PairKey key;
    std::size_t exit = 0;
  };
  // Touching pairs in the order of their keys.
  struct Pair {
    PairKey key;
    Touch touch;
  };
  static bool Before(const PairKey& x, const PairKey& y) { return x.first < y.first || (x.first == y.first && x.second < y.second); }
  // The pair's touch as it stands, none once a handler has ended it.
  static const Touch* Find(const std::vector<Pair>& pairs, const PairKey& key) {
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, const PairKey& k) { return Before(p.key, k); });
    return it != pairs.end() && it->key == key ? &it->touch : nullptr;
  }

  explicit Impl(PlacementChanges& placementChanges)
      : changes(placementChanges), reader(placementChanges.AddReader()), destroyedSeen(placementChanges.destroyed()) {}

  PlacementChanges& changes;
  PlacementChanges::Reader reader;
  std::uint64_t destroyedSeen = 0;
  Vector3* gravity = nullptr;
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<BodyEntry> bodies;
  bool newBodies = false;
  std::uint64_t bodyChanges = 0;  // bodies come and gone
  // The objects that hold a body, with how many: during a sync, every object with a live body is
  // here, so a search for a collider's body asks only these for their components.
  std::unordered_map<std::uint64_t, int> bodyObjects;
  IdTable<std::vector<ColliderEntry*>> byObject;
  std::vector<ColliderEntry*> dirty, working;  // `working`: the dirty list being worked through
  // A parent's world turn and scale, kept while a sync works through its list: the colliders on
  // one object's children come one after another, and no transform changes during a sync.
  struct ParentPlace {
    const Transform* parent = nullptr;
    Quaternion rotation;
    Vector3 scale;
  };
  ParentPlace lastParent;
  std::vector<ColliderEntry*> meshes;
  std::vector<ColliderEntry*> movers;
  bool moversStale = false;
  BoundsTree tree;
  std::vector<Pair> touching;
  // This step's, kept to spare the allocations.
  std::vector<Meeting> meetings;  // in the order found
  std::vector<const Meeting*> byKey;  // the same in the order of their pairs
  std::vector<Pair> nextTouching;
  std::vector<Event> events;
  std::vector<Pair> ended;
  // The receivers of the deliveries in progress, one list per nesting (a handler that turns a
  // collider off ends its touches from inside a delivery); kept so deliveries allocate nothing.
  std::deque<std::vector<Ref<Behaviour>>> receiverLists;
  std::size_t deliveryDepth = 0;

  // ---- keeping shapes in line with the objects ----
  // Before every step and query, so a query sees what moved since the last one; only entries whose
  // object (or a parent) changed since the last sync are placed again.
  // Queries come a hundred a frame, mostly with nothing moved in between: the test is inlined
  // into each, and the work is not.
  [[gnu::always_inline]] void Sync() {
    if (changes.destroyed() != destroyedSeen || newBodies || !meshes.empty() || !dirty.empty() || moversStale ||
        changes.HasUnread(reader))
      CatchUp();
  }
  [[gnu::noinline]] void CatchUp() {
    if (changes.destroyed() != destroyedSeen) {
      destroyedSeen = changes.destroyed();
      Prune();
    }
    if (newBodies) FindNewBodies();
    lastParent = {};
    if (!changes.Read(reader, [&](GameObject& o, bool movedOnly) { movedOnly ? Moved(o) : MarkTree(o); })) MarkAll();
    for (ColliderEntry* e : meshes)
      if (MeshChanged(*e)) Mark(*e);
    working.swap(dirty);
    for (ColliderEntry* e : working) {
      e->dirty = false;
      if (Collider* c = e->collider.Get()) Update(*e, *c, std::exchange(e->movedOnly, false));
    }
    working.clear();
    if (moversStale) FindMovers();
  }

  void Mark(ColliderEntry& e, bool movedOnly = false) {
    if (std::exchange(e.dirty, true)) {
      e.movedOnly = e.movedOnly && movedOnly;
      return;
    }
    e.movedOnly = movedOnly;
    dirty.push_back(&e);
  }
  void MarkAll() {
    for (auto& e : colliders) Mark(*e);
  }
  // Inlined into the reading of the log, which mostly names objects without children.
  [[gnu::always_inline]] void MarkTree(GameObject& o, bool movedOnly = false) {
    if (auto* entries = byObject.Find(o.Id()))
      for (ColliderEntry* e : *entries) Mark(*e, movedOnly);
    if (!o.transform().children().empty()) MarkChildren(o, movedOnly);
  }
  [[gnu::noinline]] void MarkChildren(GameObject& o, bool movedOnly) {
    for (Transform* child : o.transform().children()) MarkTree(child->gameObject(), movedOnly);
  }
  // Most of what the log names are objects that only moved, with a collider or two and no
  // children: their colliders are placed as the log is read, sparing the dirty list. One that is
  // waiting there already is placed with the rest; a move changes nothing another entry's update
  // reads but its own place in the tree, which neither order of updates leaves differently.
  [[gnu::always_inline]] void Moved(GameObject& o) {
    if (auto* entries = byObject.Find(o.Id()))
      for (ColliderEntry* e : *entries)
        if (!e->dirty)
          if (Collider* c = e->collider.Get()) Update(*e, *c, true);
    if (!o.transform().children().empty()) MarkChildren(o, true);
  }

  // A body that came or went changes which body the colliders on its object and below belong to.
  void FindNewBodies() {
    newBodies = false;
    for (BodyEntry& e : bodies)
      if (!e.object && e.body) {
        e.object = Ref<GameObject>(e.body->gameObject());
        e.objectId = e.object->Id();
        ++bodyObjects[e.objectId];
        MarkTree(*e.object);
      }
  }

  void Prune() {
    std::erase_if(bodies, [&](const BodyEntry& e) {
      if (e.body) return false;
      ++bodyChanges;
      if (e.object) MarkTree(*e.object);
      if (const auto it = bodyObjects.find(e.objectId); it != bodyObjects.end() && --it->second == 0) bodyObjects.erase(it);
      return true;
    });
    const auto dead = [](const ColliderEntry* e) { return !e->collider; };
    std::erase_if(dirty, dead);
    std::erase_if(meshes, dead);
    std::erase_if(movers, dead);
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderEntry>& e) {
      if (e->collider) return false;
      if (e->live()) tree.Remove(e->leaf);
      Unlink(*e);
      if (auto* entries = byObject.Find(e->objectId)) {
        std::erase(*entries, e.get());
        if (entries->empty()) byObject.Erase(e->objectId);
      }
      return true;
    });
  }

  bool MeshChanged(const ColliderEntry& e) const {
    const Mesh* mesh = e.collider ? MeshOf(*e.collider) : nullptr;
    if (!mesh) return e.live();
    return !Exactly(mesh->bounds(), e.meshBounds);
  }

  // Inlined into the sync's loop: most updates are short.
  [[gnu::always_inline]] void Update(ColliderEntry& e, Collider& c, bool movedOnly) {
    // A first sync is never a move: the entry was marked when it was added.
    if (!movedOnly) Rework(e, c);
    const Aabb before = e.bounds;
    // A shape placed at a point that is not a number stays out of the tree, where its bounds
    // would make a whole branch unmeetable; no ray or pair could meet it anyway.
    if (!e.active || !Place(e, c, movedOnly) || !Finite(e.bounds)) {
      if (e.live()) {
        tree.Remove(e.leaf);
        e.leaf = BoundsTree::kNone;
        Unlink(e);
      }
      SetMover(e, false);
      return;
    }
    if (!e.live()) {
      e.leaf = tree.Insert(e.bounds, &e);
      SetMover(e, e.attached.Get() != nullptr);
      Link(e);
      return;
    }
    // A move leaves the body as the last update found it (a body that goes is a change to its
    // object), so only a new place in the tree makes new neighbours then.
    const bool moved = tree.Move(e.leaf, e.bounds, before);
    if ((!movedOnly && SetMover(e, e.attached.Get() != nullptr)) || moved) Link(e);
  }

  // All that a move leaves as it was: the kind, layer, body, listeners and activity.
  void Rework(ColliderEntry& e, const Collider& c) {
    if (!e.objectId) {  // the collider was still being made when it was added
      e.kind = KindOf(c);
      e.objectId = c.gameObject().Id();
      byObject[e.objectId].push_back(&e);
      if (e.kind == Kind::Mesh) meshes.push_back(&e);
    }
    e.layer = c.gameObject().layer();
    FindBody(e, c);
    const Rigidbody* body = e.attached.Get();
    e.hears = Hears(c.gameObject()) || (body && &body->gameObject() != &c.gameObject() && Hears(body->gameObject()));
    e.active = c.isActiveAndEnabled();
  }

  // True when the entry became a mover or stopped being one.
  bool SetMover(ColliderEntry& e, bool mover) {
    if (e.mover == mover) return false;
    e.mover = mover;
    moversStale = true;
    return true;
  }

  void Unlink(ColliderEntry& e) {
    for (ColliderEntry* other : e.near) std::erase(other->near, &e);
    e.near.clear();
  }
  // Finds the entry's neighbours again, after its fattened box changed or it gained or lost its body.
  void Link(ColliderEntry& e) {
    Unlink(e);
    tree.Overlapping(tree.FatBox(e.leaf), [&](void* item) {
      auto* other = static_cast<ColliderEntry*>(item);
      if (other == &e || !(e.mover || other->mover)) return;
      e.near.push_back(other);
      other->near.push_back(&e);
    });
  }

  // A body on the collider's own object stays its body until bodies come or go; one on a parent
  // may change with any re-parenting or component change, each of which the log records as more
  // than a move.
  void FindBody(ColliderEntry& e, const Collider& c) {
    const Rigidbody* known = e.attached.Get();
    if (known && e.bodiesSeen == bodyChanges && &known->gameObject() == &c.gameObject()) return;
    e.bodiesSeen = bodyChanges;
    if (Rigidbody* body = BodyAbove(c); body != known) e.attached = Ref<Rigidbody>(body);
  }

  // What `attachedRigidbody()` answers, asking only the objects known to hold a body.
  Rigidbody* BodyAbove(const Collider& c) const {
    if (bodyObjects.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (bodyObjects.contains(t->gameObject().Id()))
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
  }

  // The shape's centre is always the position plus the offset, however it was reached, so that
  // carrying a shape along gives what placing it anew would.
  // After a move only the turn may differ from the shaping the entry was last placed with: a
  // scaling, a re-parenting and a reshaping are each recorded as more than a move.
  // Inlined, as most updates are moves that end in the carry.
  [[gnu::always_inline]] bool Place(ColliderEntry& e, const Collider& c, bool movedOnly) {
    const Transform& t = c.gameObject().transform();
    const Transform* parent = t.parent();
    e.pose.position = parent ? t.position() : t.localPosition();
    // After every placing the pose's turn is the shaping's: while the angles it was worked from
    // stand, the shape is only carried.
    if (movedOnly && e.shaping && !parent && e.turnedFrom && Exactly(t.localEulerAngles(), *e.turnedFrom)) {
      Carry(e);
      return true;
    }
    e.pose.rotation = WorldTurn(t);
    e.turnedFrom = parent ? std::nullopt : std::optional<Vector3>(t.localEulerAngles());
    if (movedOnly && e.shaping && Exactly(e.shaping->rotation, e.pose.rotation)) {
      Carry(e);
      return true;
    }
    return Reshape(e, c, movedOnly);
  }
  [[gnu::noinline]] bool Reshape(ColliderEntry& e, const Collider& c, bool movedOnly) {
    if (!movedOnly) e.pose.scale = WorldScale(c.transform());
    Shaping shaping{e.pose.rotation, e.pose.scale, {}, {}, 0};
    switch (e.kind) {
      case Kind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        shaping.center = sphere.center();
        shaping.radius = sphere.radius();
        break;
      }
      case Kind::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        shaping.center = box.center();
        shaping.size = box.size();
        break;
      }
      case Kind::Mesh: {
        const Mesh* mesh = MeshOf(c);
        if (!mesh) {
          e.shaping.reset();  // nothing placed, so nothing for a move to carry
          return false;
        }
        e.meshBounds = mesh->bounds();
        shaping.center = e.meshBounds.center;
        shaping.size = e.meshBounds.size();
        break;
      }
    }
    if (!e.shaping || !(*e.shaping == shaping)) Shape(e, shaping);
    Carry(e);
    return true;
  }

  // rotation() and lossyScale(), worked as they work them, the parent's part from `lastParent`.
  Quaternion WorldTurn(const Transform& t) {
    const Transform* parent = t.parent();
    return parent ? Above(*parent).rotation * t.localRotation() : t.localRotation();
  }
  Vector3 WorldScale(const Transform& t) {
    const Transform* parent = t.parent();
    return parent ? Above(*parent).scale * t.localScale() : t.localScale();
  }
  const ParentPlace& Above(const Transform& parent) {
    if (lastParent.parent != &parent) lastParent = {&parent, parent.rotation(), parent.lossyScale()};
    return lastParent;
  }

  // The shape, as it is, to where the object stands now.
  // Every move that keeps its turn ends here: the same sums, worked on the three axes at once.
  [[gnu::always_inline]] static void Carry(ColliderEntry& e) {
#if defined(__SSE2__)
    const __m128 at = _mm_add_ps(Lanes(e.pose.position), Lanes(e.offset));
    const __m128 reach = Lanes(e.reach);
    Store(e.kind == Kind::Sphere ? e.sphere.center : e.box.center, at);
    Store(e.bounds.min, _mm_sub_ps(at, reach));
    Store(e.bounds.max, _mm_add_ps(at, reach));
#else
    const Vector3 at = e.pose.position + e.offset;
    (e.kind == Kind::Sphere ? e.sphere.center : e.box.center) = at;
    e.bounds = {at - e.reach, at + e.reach};
#endif
  }

  static void Shape(ColliderEntry& e, const Shaping& shaping) {
    e.shaping = shaping;
    e.offset = e.pose.rotation * (shaping.center * e.pose.scale);
    if (e.kind == Kind::Sphere) {
      e.sphere = PlaceSphere(e.pose, shaping.center, shaping.radius);
      e.reach = {e.sphere.radius, e.sphere.radius, e.sphere.radius};
    } else {
      e.box = PlaceBox(e.pose, shaping.center, shaping.size);
      e.reach = HalfExtent(e.box);
    }
  }

  void FindMovers() {
    moversStale = false;
    movers.clear();
    for (auto& e : colliders)
      if (e->mover) movers.push_back(e.get());
  }

  // ---- bodies ----
  void Move(float dt) {
    for (auto& e : bodies) {
      Rigidbody* body = e.body.Get();
      if (!body) continue;
      Rigidbody& rb = *body;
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
  // Where the pair touches, if it does; for a trigger only whether it does (see Touch::point).
  static std::optional<Vector3> Contact(const ColliderEntry& a, const ColliderEntry& b, bool trigger) {
    const bool sa = a.kind == Kind::Sphere, sb = b.kind == Kind::Sphere;
    if (sa && sb) return SphereSphere(a.sphere, b.sphere);
    if (sa) return BoxSphere(b.box, a.sphere);
    if (sb) return BoxSphere(a.box, b.sphere);
    if (trigger) return BoxesMeet(a.box, b.box) ? std::optional<Vector3>(Vector3{}) : std::nullopt;
    return BoxBox(a.box, b.box, a.bounds, b.bounds);
  }

  // Triggers need a body on one side, contacts a body that moves by itself.
  static std::optional<bool> Meets(const ColliderEntry& a, const ColliderEntry& b) {
    Rigidbody* ra = a.attached.Get();
    Rigidbody* rb = b.attached.Get();
    if (ra == rb) return std::nullopt;  // both still, or parts of one body
    if (a.collider->isTrigger || b.collider->isTrigger) return true;
    if ((ra && !ra->isKinematic) || (rb && !rb->isKinematic)) return false;
    return std::nullopt;
  }

  // Every pair has a body on one side at least: each collider with a body looks at its neighbours.
  void FindTouching() {
    meetings.clear();
    for (ColliderEntry* mover : movers) {
      for (ColliderEntry* other : mover->near) {
        if (other->mover && other->id < mover->id) continue;  // that one looks at this pair
        if (!mover->bounds.Overlaps(other->bounds)) continue;
        const auto trigger = Meets(*mover, *other);
        if (!trigger) continue;
        const ColliderEntry& a = mover->id < other->id ? *mover : *other;
        const ColliderEntry& b = mover->id < other->id ? *other : *mover;
        const auto point = Contact(a, b, *trigger);
        if (!point) continue;
        meetings.push_back({{a.id, b.id}, &a, &b, *trigger, *point});
      }
    }
    // Put in order through pointers: a sort moves a word each where a meeting is six.
    byKey.clear();
    for (const Meeting& m : meetings) byKey.push_back(&m);
    std::sort(byKey.begin(), byKey.end(), [](const Meeting* x, const Meeting* y) { return Before(x->key, y->key); });
  }

  // Enters and stays in the order of their pairs, then the exits. A pair that stays keeps its
  // touch, and a stay that no behaviour of either side hears is no event.
  void Diff() {
    events.clear();
    ended.clear();
    nextTouching.clear();
    std::size_t old = 0;
    for (const Meeting* found : byKey) {
      const Meeting& m = *found;
      for (; old < touching.size() && Before(touching[old].key, m.key); ++old) End(touching[old]);
      const bool stays = old < touching.size() && touching[old].key == m.key;
      Pair& pair = stays ? nextTouching.emplace_back(std::move(touching[old++])) : nextTouching.emplace_back();
      Touch& touch = pair.touch;
      if (!stays) {
        pair.key = m.key;
        touch.a = m.a->collider;
        touch.b = m.b->collider;
      }
      touch.trigger = m.trigger;
      touch.point = m.point;
      touch.hearsA = m.a->hears;
      touch.hearsB = m.b->hears;
      touch.entryA = m.a;
      touch.entryB = m.b;
      if (!stays || touch.hearsA || touch.hearsB) events.push_back({stays ? Phase::Stay : Phase::Enter, m.key});
    }
    for (; old < touching.size(); ++old) End(touching[old]);
    touching.swap(nextTouching);
    nextTouching.clear();
    for (std::size_t i = 0; i < ended.size(); ++i) events.push_back({Phase::Exit, ended[i].key, i});
  }
  void End(Pair& pair) { ended.push_back(std::move(pair)); }

  void Step(float dt) {
    if (!(dt > 0)) return;
    Sync();
    Move(dt);
    Sync();
    FindTouching();
    Diff();
    Dispatch();
  }

  // ---- events ----
  // No behaviour can hear the side of `own` (a live collider): the last sync, the step's or one a
  // handler's query made, found none, and nothing that could bring one has changed since (no
  // component came or went, no object was re-parented or switched).
  bool Unheard(const Ref<Collider>& own, const ColliderEntry* entry) const {
    return own && !entry->hears && !changes.HasUnread(reader) && changes.destroyed() == destroyedSeen && !newBodies;
  }

  void Dispatch() {
    if (events.empty()) return;  // most steps, where every pair stays and no stay is heard (an exit is an event)
    // Set aside while they go out, so that the lists stay whole whatever a handler does.
    std::vector<Event> list = std::exchange(events, {});
    std::vector<Pair> exits = std::exchange(ended, {});
    for (const Event& event : list) {
      // Of a stay, only the sides that hear it; enters and exits go to both, whatever changed,
      // but for a side that has no receiver to find.
      if (event.phase == Phase::Exit) {
        const Touch& touch = exits[event.exit].touch;
        if (!Unheard(touch.a, touch.entryA)) Deliver(event.phase, touch, touch.a, touch.b);
        if (!Unheard(touch.b, touch.entryB)) Deliver(event.phase, touch, touch.b, touch.a);
        continue;
      }
      for (const bool sideA : {true, false}) {
        // A handler that took a collider out of the world has already ended its touches.
        const Touch* now = Find(touching, event.key);
        if (!now) break;
        const Ref<Collider>& own = sideA ? now->a : now->b;
        if (event.phase == Phase::Stay ? !(sideA ? now->hearsA : now->hearsB) : Unheard(own, sideA ? now->entryA : now->entryB))
          continue;
        const Touch touch = *now;  // a handler may end it while it goes out
        Deliver(event.phase, touch, sideA ? touch.a : touch.b, sideA ? touch.b : touch.a);
      }
    }
    list.clear();
    exits.clear();
    events = std::move(list);
    ended = std::move(exits);
  }

  void Separate(const Collider& collider) {
    std::vector<Touch> gone;
    std::erase_if(touching, [&](const Pair& p) {
      if (p.key.first != collider.Id() && p.key.second != collider.Id()) return false;
      gone.push_back(p.touch);
      return true;
    });
    for (const Touch& touch : gone) {
      Deliver(Phase::Exit, touch, touch.a, touch.b);
      Deliver(Phase::Exit, touch, touch.b, touch.a);
    }
  }

  static bool Hearing(const Behaviour* b) { return b && b->Alive() && b->hearsContacts3D(); }
  static bool Hears(const GameObject& o) {
    const auto& list = o.components();
    return std::any_of(list.begin(), list.end(), [](const auto& c) { return Hearing(c->AsBehaviour()); });
  }
  static void AddBehaviours(const GameObject& o, std::vector<Ref<Behaviour>>& found) {
    for (const auto& c : o.components())
      if (Behaviour* b = c->AsBehaviour(); Hearing(b)) found.emplace_back(b);
  }
  static void FindReceivers(Collider& own, std::vector<Ref<Behaviour>>& found) {
    found.clear();
    AddBehaviours(own.gameObject(), found);
    if (Rigidbody* rb = own.attachedRigidbody(); rb && &rb->gameObject() != &own.gameObject())
      AddBehaviours(rb->gameObject(), found);
  }

  // Disabled behaviours hear of contacts too; behaviours of an inactive object do not.
  void Deliver(Phase phase, const Touch& touch, const Ref<Collider>& own, const Ref<Collider>& other) {
    if (!own || !other) return;
    if (receiverLists.size() <= deliveryDepth) receiverLists.emplace_back();
    std::vector<Ref<Behaviour>>& receivers = receiverLists[deliveryDepth];
    FindReceivers(*own, receivers);
    ++deliveryDepth;
    for (auto& receiver : receivers) {
      if (!own || !other) break;  // an earlier handler destroyed one of the pair
      if (!receiver || !receiver->gameObject().activeInHierarchy()) continue;
      Call(*receiver, phase, touch, *own, *other);
    }
    --deliveryDepth;
    receivers.clear();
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
  std::optional<RayHit> Cast(const ColliderEntry& e, const Vector3& origin, const Vector3& direction, float maxDistance) const {
    switch (e.kind) {
      case Kind::Sphere: return RaySphere(e.sphere, origin, direction, maxDistance);
      case Kind::Box: return RayBox(e.box, origin, direction, maxDistance);
      case Kind::Mesh: {
        const Mesh* mesh = MeshOf(*e.collider);
        if (!mesh) return std::nullopt;
        return RayMesh(*mesh, e.pose, origin, direction, maxDistance);
      }
    }
    return std::nullopt;
  }

  struct Found {
    const ColliderEntry* entry = nullptr;
    RayHit hit;
  };

  // A ray's direction made ready: its unit vector, the exact inverse of that for a shape's own
  // bounds (on whose faces a ray may run), and a finite one for the broad phase's fattened boxes.
  struct Aim {
    Vector3 unit, inverse, finite;
    bool any;  // false for a direction too short to have one
    explicit Aim(const Vector3& direction)
        : unit(direction.normalized()), inverse{1 / unit.x, 1 / unit.y, 1 / unit.z},
          finite{FiniteInverse(inverse.x), FiniteInverse(inverse.y), FiniteInverse(inverse.z)}, any(unit.sqrMagnitude() != 0) {}
  };
  // The last direction aimed is kept with what it became: the rays of a frame mostly share a few
  // directions (straight down from many points, ahead along a walk), and a new one costs a square
  // root and two divisions in a row, which the ray's first test waits on. Compared bit for bit, as
  // a direction of -0 aims otherwise than one of 0. Read in place: rays never nest.
  const Aim& AimAlong(const Vector3& direction) {
    if (std::memcmp(&lastDirection, &direction, sizeof direction) != 0) {
      lastDirection = direction;
      lastAim = Aim(direction);
    }
    return lastAim;
  }
  Vector3 lastDirection;
  Aim lastAim{lastDirection};

  // keep(found, reach) for each hit of a collider that the ray may meet; `reach` may be narrowed.
  template <class Keep>
  void Along(const Vector3& origin, const Aim& aim, float maxDistance, int mask, bool hitTriggers, Keep&& keep) {
    Sync();
    tree.AlongRay(origin, aim.finite, maxDistance, [&](void* item, float& reach) __attribute__((always_inline)) {
      const ColliderEntry& e = *static_cast<const ColliderEntry*>(item);
      if (!InMask(e.layer, mask) || !RayMeetsBounds(e.bounds, origin, aim.inverse, reach)) return;
      if (!hitTriggers && e.collider->isTrigger) return;
      if (const auto hit = Cast(e, origin, aim.unit, reach)) keep(Found{&e, *hit}, reach);
    });
  }

  static RaycastHit ToHit(const Found& f, const Vector3& origin, const Vector3& unit) {
    Collider& c = *f.entry->collider;
    // The body the last sync found, which the query's own sync has just brought up to date.
    return {&c, f.entry->attached.Get(), origin + unit * f.hit.distance, f.hit.normal, f.hit.distance, f.hit.textureCoord,
            f.hit.triangle};
  }

  static bool Usable(const Aim& aim, float maxDistance) { return aim.any && maxDistance >= 0; }

  // Of hits at one distance the later collider is kept.
  std::optional<RaycastHit> Nearest(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool hitTriggers) {
    const Aim& aim = AimAlong(direction);
    if (!Usable(aim, maxDistance)) return std::nullopt;
    Found best;
    Along(origin, aim, maxDistance, mask, hitTriggers, [&](const Found& f, float& reach) {
      const bool nearer = !best.entry || f.hit.distance < best.hit.distance;
      if (nearer || (f.hit.distance == best.hit.distance && f.entry->id > best.entry->id)) best = f;
      reach = best.hit.distance;
    });
    if (!best.entry) return std::nullopt;
    return ToHit(best, origin, aim.unit);
  }

  // Nearest first; of hits at one distance the earlier collider first.
  std::vector<RaycastHit> All(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool hitTriggers) {
    const Aim& aim = AimAlong(direction);
    if (!Usable(aim, maxDistance)) return {};
    std::vector<Found> found;
    Along(origin, aim, maxDistance, mask, hitTriggers, [&](const Found& f, float&) { found.push_back(f); });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
      return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.entry->id < b.entry->id);
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back(ToHit(f, origin, aim.unit));
    return hits;
  }
};

PhysicsWorld3D::PhysicsWorld3D(PlacementChanges& changes) : impl_(std::make_unique<Impl>(changes)) { impl_->gravity = &gravity; }
PhysicsWorld3D::~PhysicsWorld3D() = default;

std::optional<RaycastHit> PhysicsWorld3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return impl_->Nearest(origin, direction, maxDistance, layerMask, queriesHitTriggers);
}

std::vector<RaycastHit> PhysicsWorld3D::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return impl_->All(origin, direction, maxDistance, layerMask, queriesHitTriggers);
}

void PhysicsWorld3D::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld3D::Add(Rigidbody& body) {
  impl_->bodies.push_back({Ref<Rigidbody>(body), {}});
  impl_->newBodies = true;
  ++impl_->bodyChanges;
}

void PhysicsWorld3D::Add(Collider& collider) {
  auto entry = std::make_unique<Impl::ColliderEntry>();
  entry->collider = Ref<Collider>(collider);
  entry->id = collider.Id();
  impl_->Mark(*entry);
  impl_->colliders.push_back(std::move(entry));
}

void PhysicsWorld3D::Separate(Collider& collider) { impl_->Separate(collider); }

}  // namespace engine
