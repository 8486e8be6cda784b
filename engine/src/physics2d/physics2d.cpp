#include "engine/physics2d/physics2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "engine/core/id_table.hpp"
#include "engine/core/run.hpp"
#include "kinematic_pairs.hpp"
#include "physics2d_convert.hpp"

namespace engine {

namespace {
constexpr float kMaxRayLength = 1e5f;  // Box2D casts segments; "infinite" rays stop here
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D as packaged here stops any body at b2_maxTranslation (2 units) a step, compiled in; the
// games expect up to 100 units a fixed step. Rather than scale the world (which would scale
// Box2D's tolerances with it), a step in which some body is fast runs as several sub-steps, each
// within the limit with room for what the step adds to the speed. Slow worlds step once, as before.
constexpr float kMaxTravelPerStep = 100;
constexpr float kTravelPerSubStep = 0.75f * b2_maxTranslation;
constexpr int kMaxSubSteps = static_cast<int>(kMaxTravelPerStep / kTravelPerSubStep) + 1;

using namespace physics2d;

bool InMask(int layer, int mask) {
  return layer >= 0 && layer < kLayerCount2D && (static_cast<unsigned>(mask) >> layer) & 1u;
}

b2BodyType ToB2(BodyType2D type) {
  switch (type) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

Collider2D* First(const std::vector<Collider2D*>& hits) { return hits.empty() ? nullptr : hits.front(); }

void ReportError(const std::string& text) {
  if (auto* run = Run::CurrentOrNull()) run->LogError(text);
}

// Keeps every fixture whose box a query meets.
struct FixtureCollector : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};
}  // namespace

struct PhysicsWorld2D::Impl : b2ContactFilter, b2ContactListener {
  static constexpr std::size_t kUnlisted = ~std::size_t{0};
  struct Pose {
    Vector2 position;
    float angle = 0;
  };
  // What a step reads of a body its transform moved fills the entry's first cache line, so that
  // each of the step's passes over the bodies reads one line of each.
  struct alignas(64) BodyEntry {
    bool dirty = false;
    bool movedOnly = false;  // all that marked it since its last sync were moves of its transform
    // Box2D's body still stands where it was: the world was stepped without it (see Step).
    bool stale = false;
    bool glide = false;
    bool carriable = false;  // enabled and kinematic in Box2D, as of its last full sync
    bool rotDue = false;     // lastAngle changed since `rot` was worked out
    bool inWorldPlane = true;    // space == 0
    bool movedSameSpace = false;  // the move found it in the plane it was last placed in
    Vector2 lastPosition;  // what the body last agreed with the transform
    float lastAngle = 0;
    // The transform's pose, read when a move marked the entry (the object was at hand then).
    float movedAngle = 0;
    Vector2 movedTo;
    b2Body* body = nullptr;
    // Where the transform put a kinematic body since the last step: the step carries it there
    // when it glides, puts it there when it jumps.
    std::optional<Pose> carryTo;
    b2Rot rot{0};  // of lastAngle
    std::uint64_t space = 0;  // the plane it was last placed in (physics2d_convert.hpp)
    std::size_t listed = kUnlisted;  // its place in enabledBodies
    Ref<Rigidbody2D> rigidbody;
    std::uint64_t objectId = 0;  // 0 until the first sync: a component learns its object after it is made
    float appliedMass = 0;
    bool massDirty = false, wroteBack = false;
    std::optional<Vector2> restoreVelocity;
    std::optional<float> restoreAngular;
  };
  struct ColliderEntry {
    Ref<Collider2D> collider;
    std::uint64_t id = 0;
    b2Body* body = nullptr;     // the body the fixture sits on
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // static body of a collider without a rigidbody
    Vector2 ownPosition;
    float ownAngle = 0;
    // What the fixture was built from.
    std::uint64_t version = 0, materialVersion = 0;
    int layer = 0;
    Vector2 scale;
    Vector2 placement;
    float placementAngle = 0;
    Ref<Rigidbody2D> attached;  // the body found when the entry was last worked out
    std::uint64_t attachedVersion = ~std::uint64_t{0};  // bodiesVersion then
    std::uint64_t objectId = 0;
    std::uint64_t space = 0;  // shapes meet only shapes of their own plane
    int staticProxy = -1;     // in kinematicPairs, while the shape sits on an enabled static body
    bool dirty = false;
    bool keptOnMove = false;  // its fixture sits on the body of its own object: a move changes nothing
    // The behaviours that hear its contacts, as of its last sync; due again after any change but
    // a move (a component added or switched, a parent or body changed).
    std::vector<Ref<Behaviour>> receivers;
    bool receiversDue = true;
  };
  // The entries on one object, found again when its subtree changes.
  struct Users {
    std::vector<BodyEntry*> bodies;
    std::vector<ColliderEntry*> colliders;
    std::size_t keptOnMove = 0;  // how many of the colliders
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Ref<Collider2D> a, b;
    ColliderEntry *entryA = nullptr, *entryB = nullptr;  // read only while their collider lives
    bool trigger = false;
    Vector2 relativeVelocity;  // b's velocity minus a's
    std::vector<Vector2> points;
  };
  struct Keyed {
    PairKey key;
    Touch touch;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    const Touch* touch;  // in touching, or in left for an exit
  };

  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  PlacementChanges& changes;
  PlacementChanges::Reader reader;
  std::uint64_t destroyedSeen = 0;
  IdTable<Users> byObject;
  std::vector<BodyEntry*> dirtyBodies, massPending;
  std::vector<BodyEntry*> enabledBodies;  // the bodies a step moves, so pooled ones cost nothing
  std::vector<BodyEntry*> staleBodies;
  KinematicPairs kinematicPairs;
  std::uint64_t kinematicSet = 0;  // changes whenever the kinematic shapes may have
  // The shapes of the enabled kinematic bodies as of kinematicSet `moversSet`, so that a step
  // reads each body's pose from its entry without walking Box2D's lists.
  struct Mover {
    BodyEntry* entry;
    b2Fixture* fixture;
  };
  std::vector<Mover> movers;
  std::uint64_t moversSet = ~std::uint64_t{0};
  bool box2dTouched = false;       // bodies or shapes were made or moved since Box2D last stepped
  bool movesRequested = false;     // some body may have a MovePosition or MoveRotation waiting
  // kinematicSet when the bodies were last found without a motion of their own; a velocity set
  // since, or another set of bodies, has them looked at again.
  std::uint64_t stillSince = ~std::uint64_t{0};
  bool velocitySet = false;
  std::vector<ColliderEntry*> dirtyColliders;
  std::array<std::uint32_t, kLayerCount2D> collides;
  bool refilter = false;
  bool bodiesChanged = true;  // a body came or went: every collider looks for its body again
  std::uint64_t bodiesVersion = 0;
  std::vector<BodyEntry*> syncingBodies;
  std::vector<ColliderEntry*> syncingColliders;
  std::map<PairKey, Vector2> beginVelocities;  // recorded inside the step, read after it
  // The touching pairs of the last step and of the one before it, in the order of their keys;
  // kept from step to step (the run loop never steps from inside a contact callback).
  std::vector<Keyed> touching, left;
  // The receivers of the deliveries in progress, one list per nesting, kept so that a delivery
  // allocates nothing.
  std::deque<std::vector<Ref<Behaviour>>> receiverLists;
  std::size_t deliveryDepth = 0;

  explicit Impl(PlacementChanges& placementChanges)
      : changes(placementChanges), reader(placementChanges.AddReader()), destroyedSeen(placementChanges.destroyed()) {
    collides.fill(0xFFFFFFFFu);
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  static ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }
  static BodyEntry* EntryOf(b2Body* b) { return reinterpret_cast<BodyEntry*>(b->GetUserData().pointer); }
  static PairKey KeyOf(const ColliderEntry& a, const ColliderEntry& b) { return std::minmax(a.id, b.id); }

  // ---- Box2D callbacks: only read and record; the world is locked here ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const ColliderEntry& ea = *EntryOf(a);
    const ColliderEntry& eb = *EntryOf(b);
    return ea.space == eb.space && (collides[static_cast<std::size_t>(ea.layer)] >> eb.layer) & 1u;
  }
  void BeginContact(b2Contact* contact) override {
    const ColliderEntry& a = *EntryOf(contact->GetFixtureA());
    const ColliderEntry& b = *EntryOf(contact->GetFixtureB());
    const Vector2 va = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vector2 vb = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    beginVelocities[KeyOf(a, b)] = a.id < b.id ? vb - va : va - vb;
  }

  // ---- keeping Box2D in line with the objects ----
  // Only entries whose object (or a parent) changed since the last sync are looked at again.
  // Before a step, kinematic bodies that their transforms moved are carried by velocity; before
  // a query they are put where the transforms say, since the query must see them there.
  void Sync(bool beforeStep = false) {
    if (changes.destroyed() != destroyedSeen) {
      destroyedSeen = changes.destroyed();
      PruneColliders();
      PruneBodies();
      MarkInSpaces();
    }
    if (!changes.Read(reader, [&](GameObject& o, bool movedOnly) { MarkTree(o, nullptr, movedOnly); })) MarkAll();
    if (bodiesChanged) {
      for (auto& e : colliders) Mark(*e);
      ++bodiesVersion;
    }
    bodiesChanged = false;
    // Worked through in lists kept from sync to sync, as most syncs see the same few hundred.
    syncingBodies.swap(dirtyBodies);
    for (BodyEntry* e : syncingBodies) {
      e->dirty = false;
      // A body whose component went was pruned above, so a moved one needs no look at it.
      if (e->movedOnly && e->body) SyncPose(*e, e->movedTo, e->movedAngle, beforeStep && e->movedSameSpace);
      else if (e->rigidbody) SyncBody(*e, beforeStep);
    }
    syncingBodies.clear();
    syncingColliders.swap(dirtyColliders);
    for (ColliderEntry* e : syncingColliders) {
      e->dirty = false;
      if (e->collider) SyncCollider(*e);
    }
    syncingColliders.clear();
    for (BodyEntry* e : std::exchange(massPending, {})) ApplyMass(*e);
    if (!beforeStep) PushStalePoses();
    if (refilter) {
      refilter = false;
      for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
  }

  void Mark(BodyEntry& e, bool movedOnly = false) {
    if (!std::exchange(e.dirty, true)) {
      dirtyBodies.push_back(&e);
      e.movedOnly = movedOnly;
    } else {
      e.movedOnly = e.movedOnly && movedOnly;
    }
  }
  void Mark(ColliderEntry& e, bool movedOnly = false) {
    if (!movedOnly) e.receiversDue = true;
    if (!std::exchange(e.dirty, true)) dirtyColliders.push_back(&e);
  }
  void List(BodyEntry& e, bool enabled) {
    if (enabled == (e.listed != kUnlisted)) return;
    ++kinematicSet;
    if (enabled) {
      e.listed = enabledBodies.size();
      enabledBodies.push_back(&e);
      return;
    }
    BodyEntry* last = enabledBodies.back();
    enabledBodies[e.listed] = last;
    last->listed = e.listed;
    enabledBodies.pop_back();
    e.listed = kUnlisted;
  }
  void MarkStale(BodyEntry& e) {
    if (!std::exchange(e.stale, true)) staleBodies.push_back(&e);
  }
  // Box2D's bodies where their transforms say, for a query or a step of Box2D's own.
  void PushStalePoses() {
    for (BodyEntry* e : std::exchange(staleBodies, {})) {
      if (!std::exchange(e->stale, false) || !e->body) continue;
      e->body->SetTransform(ToB2(e->lastPosition), e->lastAngle * kRadPerDeg);
      box2dTouched = true;
    }
  }
  // The static shapes on a body that came, went, moved or changed kind, in the tree of static shapes.
  void RefreshStatic(ColliderEntry& e) {
    if (e.fixture && e.body->GetType() == b2_staticBody && e.body->IsEnabled())
      kinematicPairs.PlaceStatic(e.staticProxy, *e.fixture, e.body->GetTransform());
    else
      kinematicPairs.RemoveStatic(e.staticProxy);
  }
  void RefreshStatic(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) RefreshStatic(*EntryOf(f));
  }
  void NeedMass(BodyEntry& e) {
    if (!std::exchange(e.massDirty, true)) massPending.push_back(&e);
  }
  // A space that went takes its shapes back to the plane around it.
  void MarkInSpaces() {
    for (auto& e : bodies)
      if (e->space) Mark(*e);
    for (auto& e : colliders)
      if (e->space) Mark(*e);
  }
  void MarkAll() {
    for (auto& e : bodies) Mark(*e);
    for (auto& e : colliders) Mark(*e);
  }
  // Everything on `o` and below it, except a body that wrote its own place back and the shapes
  // that ride on it. When `o` only moved, a shape on the body of its own object keeps its fixture.
  void MarkTree(GameObject& o, const BodyEntry* writer, bool movedOnly) {
    if (const Users* found = byObject.Find(o.Id())) {
      const Users& users = *found;
      for (BodyEntry* e : users.bodies) {
        if (e == writer) continue;
        Mark(*e, movedOnly);
        if (e->movedOnly) ReadPose(*e, o.transform());
      }
      if (!movedOnly || users.keptOnMove < users.colliders.size())
        for (ColliderEntry* e : users.colliders)
          if ((!writer || e->body != writer->body) && !(movedOnly && e->keptOnMove)) Mark(*e, movedOnly);
    }
    for (Transform* child : o.transform().children()) MarkTree(child->gameObject(), writer, movedOnly);
  }
  // Every move of the transform after this is logged and read again before the entry syncs.
  static void ReadPose(BodyEntry& e, const Transform& t) {
    if (!t.parent()) {  // the world's plane, as PlaneOf would find, without the call
      float angle = 0;
      angle += t.localEulerAngles().z;
      e.movedTo = Planar(t.localPosition());
      e.movedAngle = angle;
      e.movedSameSpace = e.inWorldPlane;
      return;
    }
    const Plane plane = PlaneOf(t);
    e.movedTo = Planar(plane.Place(t));
    e.movedAngle = plane.Angle(t);
    e.movedSameSpace = e.space == plane.id;
  }
  void NoteKeptOnMove(ColliderEntry& e) {
    const BodyEntry* owner = e.fixture && e.body != e.ownBody ? EntryOf(e.body) : nullptr;
    const bool kept = owner && owner->objectId == e.objectId;
    if (e.keptOnMove == kept) return;
    e.keptOnMove = kept;
    if (Users* users = byObject.Find(e.objectId)) kept ? ++users->keptOnMove : --users->keptOnMove;
  }

  // An entry joins its object's list at its first sync, when the object is known.
  template <class Entry>
  void Register(Entry& e, GameObject& o, std::vector<Entry*> Users::*list) {
    if (e.objectId) return;
    e.objectId = o.Id();
    (byObject[e.objectId].*list).push_back(&e);
  }
  template <class Entry>
  void Unregister(const Entry& e, std::vector<Entry*> Users::*list) {
    Users* users = byObject.Find(e.objectId);
    if (!users) return;
    std::erase(users->*list, &e);
    if (users->bodies.empty() && users->colliders.empty()) byObject.Erase(e.objectId);
  }

  void PruneColliders() {
    std::erase(dirtyColliders, nullptr);
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderEntry>& e) {
      if (e->collider) return false;
      DropFixture(*e);
      if (e->ownBody) world.DestroyBody(e->ownBody);
      kinematicPairs.RemoveStatic(e->staticProxy);
      Unregister(*e, &Users::colliders);
      std::erase(dirtyColliders, e.get());
      return true;
    });
  }

  void PruneBodies() {
    std::erase_if(bodies, [&](const std::unique_ptr<BodyEntry>& e) {
      if (e->rigidbody) return false;
      bodiesChanged = true;
      Unregister(*e, &Users::bodies);
      std::erase(dirtyBodies, e.get());
      std::erase(massPending, e.get());
      std::erase(staleBodies, e.get());
      List(*e, false);
      if (!e->body) return true;
      for (auto& c : colliders)
        if (c->body == e->body) {  // they go with the body
          c->body = nullptr, c->fixture = nullptr;
          NoteKeptOnMove(*c);
          kinematicPairs.RemoveStatic(c->staticProxy);
        }
      world.DestroyBody(e->body);
      return true;
    });
  }

  void DropFixture(ColliderEntry& e) {
    if (e.fixture) {
      if (auto* owner = EntryOf(e.body)) NeedMass(*owner);
      e.body->DestroyFixture(e.fixture);
      ++kinematicSet;
    }
    e.fixture = nullptr;
    e.body = nullptr;
    NoteKeptOnMove(e);
    kinematicPairs.RemoveStatic(e.staticProxy);
  }

  void SyncBody(BodyEntry& e, bool beforeStep) {
    Rigidbody2D& rb = *e.rigidbody;
    Register(e, rb.gameObject(), &Users::bodies);
    if (e.body) {
      b2Body& body = *e.body;
      if (body.GetType() != ToB2(rb.type_)) {
        body.SetType(ToB2(rb.type_));
        NeedMass(e);
        ++kinematicSet;
        PushStalePoses();
        RefreshStatic(body);
      }
      if (body.IsFixedRotation() != rb.freezeRotation_) body.SetFixedRotation(rb.freezeRotation_), NeedMass(e);
      if (e.appliedMass != rb.mass_) NeedMass(e);
    }
    const Plane plane = PlaneOf(rb.transform());
    const Vector2 position = Planar(plane.Place(rb.transform()));
    const float angle = plane.Angle(rb.transform());
    const bool sameSpace = std::exchange(e.space, plane.id) == plane.id;
    e.inWorldPlane = plane.id == 0;
    if (!e.body) {
      b2BodyDef def;
      def.type = ToB2(rb.type_);
      def.position = ToB2(position);
      def.angle = angle * kRadPerDeg;
      def.linearVelocity = ToB2(rb.velocity_);
      def.angularVelocity = rb.angularVelocity_ * kRadPerDeg;
      def.gravityScale = rb.gravityScale_;
      def.fixedRotation = rb.freezeRotation_;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
      e.body = world.CreateBody(&def);
      box2dTouched = true;
      rb.body_ = e.body;
      e.lastPosition = position;
      SetLastAngle(e, angle);
      NeedMass(e);
    }
    b2Body& body = *e.body;
    const bool enabled = rb.isActiveAndEnabled();
    if (body.IsEnabled() != enabled) {
      body.SetEnabled(enabled);
      box2dTouched = true;
      if (enabled)
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) WakeTriggerNeighbours(*f);
      RefreshStatic(body);
    }
    List(e, enabled);
    e.carriable = enabled && body.GetType() == b2_kinematicBody;
    SyncPose(e, position, angle, beforeStep && sameSpace);
  }

  // Before a step a kinematic body glides to its transform's pose; otherwise it is put there. A
  // move changes only the pose: the kind, mass and activity of the body stay as they were.
  void SyncPose(BodyEntry& e, Vector2 position, float angle, bool carry) {
    if (position == e.lastPosition && angle == e.lastAngle) return;
    e.lastPosition = position;
    SetLastAngle(e, angle);
    if (carry && e.carriable) {
      e.carryTo = Pose{position, angle};
      // A move longer than one sub-step's travel is a jump (a wrap across the screen), not a glide.
      e.glide = !e.stale && (position - FromB2(e.body->GetPosition())).magnitude() <= kTravelPerSubStep;
      return;
    }
    Teleport(e);
  }

  static void SetLastAngle(BodyEntry& e, float angle) {
    if (angle != e.lastAngle) e.rotDue = true;
    e.lastAngle = angle;
  }

  void Teleport(BodyEntry& e) {
    e.carryTo.reset();
    e.stale = false;  // left in staleBodies until the next push, which passes it by
    e.body->SetTransform(ToB2(e.lastPosition), e.lastAngle * kRadPerDeg);
    e.body->SetAwake(true);
    box2dTouched = true;
    if (e.body->GetType() == b2_staticBody) RefreshStatic(*e.body);
  }

  void ApplyMass(BodyEntry& e) {
    e.massDirty = false;
    if (!e.body || !e.rigidbody) return;
    e.appliedMass = e.rigidbody->mass_;
    if (e.body->GetType() != b2_dynamicBody) return;
    e.body->ResetMassData();
    b2MassData data;
    e.body->GetMassData(&data);
    const float mass = e.rigidbody->mass_;
    data.I = data.mass > 0 ? data.I * mass / data.mass : 0;
    data.mass = mass;
    e.body->SetMassData(&data);
  }

  b2Body* OwnBody(ColliderEntry& e, Collider2D& c, const Plane& plane) {
    const Vector2 position = Planar(plane.Place(c.transform()));
    const float angle = plane.Angle(c.transform());
    if (!e.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(position);
      def.angle = angle * kRadPerDeg;
      e.ownBody = world.CreateBody(&def);
    } else if (position != e.ownPosition || angle != e.ownAngle) {
      e.ownBody->SetTransform(ToB2(position), angle * kRadPerDeg);
      box2dTouched = true;
    }
    e.ownPosition = position;
    e.ownAngle = angle;
    return e.ownBody;
  }

  // The collider's body: one on its own object stays its body until a body comes or goes.
  Rigidbody2D* Attached(ColliderEntry& e, Collider2D& c) {
    if (e.attachedVersion == bodiesVersion)
      if (Rigidbody2D* seen = e.attached.Get(); seen && &seen->gameObject() == &c.gameObject()) return seen;
    Rigidbody2D* rb = c.attachedRigidbody();
    if (e.attached.Get() != rb) e.attached = Ref<Rigidbody2D>(rb);
    e.attachedVersion = bodiesVersion;
    return rb;
  }

  void SyncCollider(ColliderEntry& e) {
    Collider2D& c = *e.collider;
    Register(e, c.gameObject(), &Users::colliders);
    if (!c.isActiveAndEnabled()) {
      DropFixture(e);
      return;
    }
    Rigidbody2D* rb = Attached(e, c);
    if (std::exchange(e.receiversDue, false)) ListReceivers(e.receivers, c, rb);
    const Plane plane = PlaneOf(rb ? rb->transform() : c.transform());
    b2Body* target = rb && rb->body_ ? rb->body_ : OwnBody(e, c, plane);
    if (target != e.ownBody && e.ownBody) {
      if (e.body == e.ownBody) DropFixture(e);
      world.DestroyBody(e.ownBody);
      e.ownBody = nullptr;
    }
    // Where the shape sits on its body: a collider on a child of the body's object keeps its place.
    Vector2 placement;
    float placementAngle = 0;
    if (rb && target == rb->body_ && &rb->gameObject() != &c.gameObject()) {
      const float bodyAngle = plane.Angle(rb->transform());
      placement = Rotate(Planar(plane.Place(c.transform())) - Planar(plane.Place(rb->transform())), -bodyAngle);
      placementAngle = plane.Angle(c.transform()) - bodyAngle;
    }
    const std::uint64_t materialVersion = rb ? rb->materialVersion_ : 0;
    const Vector2 scale = plane.Scale(c.transform());
    const int layer = std::clamp(c.gameObject().layer(), 0, kLayerCount2D - 1);
    if (e.fixture && e.body == target && e.version == c.version_ && e.materialVersion == materialVersion &&
        e.layer == layer && e.space == plane.id && e.scale == scale && e.placement == placement &&
        e.placementAngle == placementAngle) {
      if (e.ownBody) RefreshStatic(e);  // its own body may have moved
      NoteKeptOnMove(e);
      return;
    }
    DropFixture(e);
    e.space = plane.id;
    e.version = c.version_;
    e.materialVersion = materialVersion;
    e.layer = layer;
    e.scale = scale;
    e.placement = placement;
    e.placementAngle = placementAngle;
    Build(e, c, rb, *target);
    RefreshStatic(e);
    NoteKeptOnMove(e);
  }

  void Build(ColliderEntry& e, Collider2D& c, Rigidbody2D* rb, b2Body& target) {
    const Shape2D shape = c.shape();
    const Vector2 center = e.placement + Rotate({c.offset_.x * e.scale.x, c.offset_.y * e.scale.y}, e.placementAngle);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* built = nullptr;
    const float minSide = 2 * b2_linearSlop;
    switch (shape.kind) {
      case Shape2D::Kind::Box:
        polygon.SetAsBox(std::max(shape.size.x * e.scale.x, minSide) / 2, std::max(shape.size.y * e.scale.y, minSide) / 2,
                         ToB2(center), e.placementAngle * kRadPerDeg);
        built = &polygon;
        break;
      case Shape2D::Kind::Circle:
        circle.m_p = ToB2(center);
        circle.m_radius = std::max(shape.radius * std::max(e.scale.x, e.scale.y), b2_linearSlop);
        built = &circle;
        break;
      case Shape2D::Kind::Polygon: {
        std::vector<b2Vec2> points;
        for (Vector2 p : shape.points)
          points.push_back(ToB2(center + Rotate({p.x * e.scale.x, p.y * e.scale.y}, e.placementAngle)));
        if (!UsablePolygon(points)) {
          ReportError("PolygonCollider2D on '" + c.gameObject().name + "' is too small at this scale to collide");
          return;
        }
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        built = &polygon;
        break;
      }
    }
    const PhysicsMaterial2D material = c.material_ ? *c.material_ : rb && rb->material_ ? *rb->material_ : PhysicsMaterial2D{};
    b2FixtureDef def;
    def.shape = built;
    def.density = 1;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    e.fixture = target.CreateFixture(&def);
    e.body = &target;
    box2dTouched = true;
    ++kinematicSet;
    if (auto* owner = EntryOf(&target)) NeedMass(*owner);
    WakeTriggerNeighbours(*e.fixture);
  }

  // Box2D leaves a pair of sleeping bodies alone, so a trigger switched on over a body at rest
  // would never see it enter: the bodies of a new shape that meets a trigger, or of a new
  // trigger, are woken for the step to find the pair.
  void WakeTriggerNeighbours(b2Fixture& made) {
    if (!made.GetBody()->IsEnabled()) return;
    b2AABB box;
    made.GetShape()->ComputeAABB(&box, made.GetBody()->GetTransform(), 0);
    FixtureCollector callback;
    world.QueryAABB(&callback, box);
    for (b2Fixture* other : callback.found) {
      if (other->GetBody() == made.GetBody() || (!made.IsSensor() && !other->IsSensor())) continue;
      other->GetBody()->SetAwake(true);
      made.GetBody()->SetAwake(true);
    }
  }

  // Box2D needs points apart and a hull with area; a scale near zero can take both away.
  static bool UsablePolygon(const std::vector<b2Vec2>& points) {
    float twiceArea = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      for (std::size_t j = i + 1; j < points.size(); ++j)
        if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) return false;
      twiceArea += b2Cross(points[i], points[(i + 1) % points.size()]);
    }
    return std::fabs(twiceArea) > b2_linearSlop * b2_linearSlop;
  }

  // ---- the step ----
  void Step(float dt) {
    if (!(dt > 0)) return;
    Sync(true);
    if (NeedsBox2DStep()) StepBox2D(dt);
    else StepWithoutBox2D();
    Dispatch(Diff());
  }

  // Box2D's step costs about 80 µs for 200 kinematic bodies and moves nothing that the
  // transforms have not moved already, unless some body is dynamic or has a motion of its own.
  bool NeedsBox2DStep() {
    if (std::exchange(velocitySet, false) || stillSince != kinematicSet) {
      if (AnyOwnMotion()) {
        stillSince = ~std::uint64_t{0};
        return true;
      }
      stillSince = kinematicSet;
    }
    if (movesRequested) {
      for (const BodyEntry* e : enabledBodies) {
        const Rigidbody2D* rb = e->rigidbody.Get();
        if (rb && rb->type_ != BodyType2D::Static && (rb->moveTarget_ || rb->rotationTarget_)) return true;
      }
      movesRequested = false;
    }
    return false;
  }
  bool AnyOwnMotion() const {
    for (const BodyEntry* e : enabledBodies) {
      const b2Body& body = *e->body;
      if (body.GetType() == b2_dynamicBody) return true;
      if (body.GetType() != b2_kinematicBody) continue;
      if (body.GetLinearVelocity() != b2Vec2_zero || body.GetAngularVelocity() != 0) return true;
    }
    return false;
  }

  void StepBox2D(float dt) {
    PushStalePoses();
    for (BodyEntry* e : enabledBodies)
      if (e->carryTo && !e->glide) Teleport(*e);
    for (BodyEntry* e : enabledBodies) StartMove(*e, dt);
    beginVelocities.clear();
    const int subSteps = SubSteps(dt);
    for (int i = 0; i < subSteps; ++i) world.Step(dt / static_cast<float>(subSteps), kVelocityIterations, kPositionIterations);
    box2dTouched = false;
    for (BodyEntry* e : enabledBodies) WriteBack(*e);
    SkipOwnWriteBacks();
  }

  // The kinematic bodies are where their transforms put them; Box2D's bodies follow when a query
  // or a step of Box2D's own needs them, and the pairs of the step are found without Box2D.
  void StepWithoutBox2D() {
    for (BodyEntry* e : enabledBodies) {
      if (!e->carryTo) continue;
      e->carryTo.reset();
      MarkStale(*e);
    }
    // Box2D keeps a list of what moved or was made until its next step; an empty step empties it.
    if (std::exchange(box2dTouched, false)) world.Step(0, kVelocityIterations, kPositionIterations);
  }

  // Enough sub-steps that the fastest moving body stays within Box2D's travel limit in each.
  int SubSteps(float dt) const {
    float fastest = 0;
    for (const BodyEntry* e : enabledBodies)
      if (e->body->GetType() != b2_staticBody)
        fastest = std::max(fastest, e->body->GetLinearVelocity().Length());
    const float travel = std::min(fastest * dt, kMaxTravelPerStep);
    return std::clamp(static_cast<int>(std::ceil(travel / kTravelPerSubStep)), 1, kMaxSubSteps);
  }

  void StartMove(BodyEntry& e, float dt) {
    Rigidbody2D& rb = *e.rigidbody;
    if (!e.body || !e.body->IsEnabled() || rb.type_ == BodyType2D::Static) {
      rb.moveTarget_.reset();
      rb.rotationTarget_.reset();
      e.carryTo.reset();
      return;
    }
    if (e.carryTo) Carry(e, dt);
    // Beyond the travel a step allows, a move can only be a jump.
    if (rb.moveTarget_) {
      const Vector2 travel = *rb.moveTarget_ - FromB2(e.body->GetPosition());
      if (travel.magnitude() < kMaxTravelPerStep) {
        e.restoreVelocity = FromB2(e.body->GetLinearVelocity());
        e.body->SetLinearVelocity(ToB2(travel * (1 / dt)));
      } else {
        e.body->SetTransform(ToB2(*rb.moveTarget_), e.body->GetAngle());
      }
      rb.moveTarget_.reset();
    }
    if (rb.rotationTarget_) {
      const float turn = *rb.rotationTarget_ * kRadPerDeg - e.body->GetAngle();
      if (std::fabs(turn) < b2_maxRotation) {
        e.restoreAngular = e.body->GetAngularVelocity();
        e.body->SetAngularVelocity(turn / dt);
      } else {
        e.body->SetTransform(e.body->GetPosition(), *rb.rotationTarget_ * kRadPerDeg);
      }
      rb.rotationTarget_.reset();
    }
  }

  // The step moves a kinematic body to where its transform was put, touching what lies between,
  // on top of its own velocity, which is back after the step.
  void Carry(BodyEntry& e, float dt) {
    b2Body& body = *e.body;
    const b2Vec2 own = body.GetLinearVelocity();
    const float ownTurn = body.GetAngularVelocity();
    e.restoreVelocity = FromB2(own);
    e.restoreAngular = ownTurn;
    body.SetLinearVelocity(own + ToB2((e.carryTo->position - FromB2(body.GetPosition())) * (1 / dt)));
    body.SetAngularVelocity(ownTurn + (e.carryTo->angle * kRadPerDeg - body.GetAngle()) / dt);
  }

  void WriteBack(BodyEntry& e) {
    if (!e.body) return;
    // Carried with no velocity of its own, the body arrived where the transform already says.
    const bool carriedOnly = e.carryTo && *e.restoreVelocity == Vector2{} && *e.restoreAngular == 0;
    e.carryTo.reset();
    if (e.restoreVelocity) e.body->SetLinearVelocity(ToB2(*e.restoreVelocity));
    if (e.restoreAngular) e.body->SetAngularVelocity(*e.restoreAngular);
    e.restoreVelocity.reset();
    e.restoreAngular.reset();
    if (carriedOnly || e.body->GetType() == b2_staticBody || !e.body->IsEnabled() || !e.rigidbody) return;
    if (e.body->GetType() == b2_kinematicBody && !e.body->IsAwake()) return;
    e.wroteBack = true;
    Transform& t = e.rigidbody->transform();
    const Plane plane = PlaneOf(t);
    const Vector2 position = FromB2(e.body->GetPosition());
    const float angle = e.body->GetAngle() / kRadPerDeg;
    plane.Put(t, {position.x, position.y, plane.Place(t).z});
    t.SetLocalEulerAngles(t.localEulerAngles() + Vector3{0, 0, angle - plane.Angle(t)});
    // Read back what the transform now says, so float round trips do not count as a move.
    e.lastPosition = Planar(plane.Place(t));
    SetLastAngle(e, plane.Angle(t));
  }

  // The transforms the write-back just set need no second look, but whatever sits below them on
  // another body (or none) does.
  void SkipOwnWriteBacks() {
    const bool whole = changes.Read(reader, [&](GameObject& o, bool movedOnly) {
      const BodyEntry* writer = nullptr;
      if (const Users* users = byObject.Find(o.Id()))
        for (BodyEntry* e : users->bodies)
          if (e->wroteBack) writer = e;
      MarkTree(o, writer, movedOnly);
    });
    if (!whole) MarkAll();
    for (BodyEntry* e : enabledBodies) e->wroteBack = false;
  }

  // This step's touching pairs into `now`, in the order of their keys.
  void CollectTouching(std::vector<Keyed>& now) {
    now.clear();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
      if (!contact->IsTouching()) continue;
      b2Fixture* fa = contact->GetFixtureA();
      b2Fixture* fb = contact->GetFixtureB();
      ColliderEntry* a = EntryOf(fa);
      ColliderEntry* b = EntryOf(fb);
      if (a->id > b->id) std::swap(a, b), std::swap(fa, fb);
      Touch touch{a->collider, b->collider, a, b, fa->IsSensor() || fb->IsSensor(), {}, {}};
      const PairKey key = KeyOf(*a, *b);
      if (auto it = beginVelocities.find(key); it != beginVelocities.end()) touch.relativeVelocity = it->second;
      else touch.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
      if (!touch.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) touch.points.push_back(FromB2(manifold.points[i]));
      }
      now.push_back({key, std::move(touch)});
    }
    AddKinematicTriggers(now);
    // A pair Box2D touches comes before the same pair found again among the kinematic ones.
    std::stable_sort(now.begin(), now.end(), [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
    now.erase(std::unique(now.begin(), now.end(), [](const Keyed& x, const Keyed& y) { return x.key == y.key; }), now.end());
  }

  // Worked out again only when the body turned: most bodies never do.
  static const b2Rot& LastRotation(BodyEntry& e) {
    if (std::exchange(e.rotDue, false)) {
      e.rot.Set(e.lastAngle * kRadPerDeg);
    }
    return e.rot;
  }

  // Box2D makes no contact between two bodies that are not dynamic, so a kinematic collider
  // meeting a static or kinematic trigger (or a kinematic trigger meeting one) is found here.
  void AddKinematicTriggers(std::vector<Keyed>& now) {
    kinematicPairs.Begin(kinematicSet);
    if (std::exchange(moversSet, kinematicSet) != kinematicSet) {
      movers.clear();
      for (BodyEntry* e : enabledBodies)
        if (e->body->GetType() == b2_kinematicBody)
          for (b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext()) movers.push_back({e, f});
    }
    BodyEntry* posed = nullptr;
    b2Transform xf;
    for (const Mover& m : movers) {
      if (m.entry != posed) {
        posed = m.entry;
        xf = posed->stale ? b2Transform(ToB2(posed->lastPosition), LastRotation(*posed)) : posed->body->GetTransform();
      }
      kinematicPairs.AddMoving(*m.fixture, xf);
    }
    kinematicPairs.Find(
        [&](b2Fixture& a, b2Fixture& b) { return (a.IsSensor() || b.IsSensor()) && ShouldCollide(&a, &b); },
        [&](b2Fixture& fa, b2Fixture& fb) {
          ColliderEntry* a = EntryOf(&fa);
          ColliderEntry* b = EntryOf(&fb);
          if (!a->collider || !b->collider) return;
          if (a->id > b->id) std::swap(a, b);
          now.push_back({KeyOf(*a, *b), Touch{a->collider, b->collider, a, b, true, {}, {}}});
        });
  }

  // This step's pairs become `touching`; the last step's go to `left`, where the exits point.
  std::vector<Event> Diff() {
    CollectTouching(left);
    std::vector<Event> events;
    events.reserve(left.size());
    auto was = touching.begin();
    for (const Keyed& now : left) {
      while (was != touching.end() && was->key < now.key) ++was;
      events.push_back({was != touching.end() && was->key == now.key ? Phase::Stay : Phase::Enter, &now.touch});
    }
    auto is = left.begin();
    for (const Keyed& then : touching) {
      while (is != left.end() && is->key < then.key) ++is;
      if (is == left.end() || is->key != then.key) events.push_back({Phase::Exit, &then.touch});
    }
    touching.swap(left);
    return events;
  }

  // Runs after the step, outside Box2D: handlers may create and destroy anything.
  void Dispatch(const std::vector<Event>& events) {
    for (const Event& event : events) {
      const Touch& touch = *event.touch;
      Deliver(event, touch.a, touch.entryA, touch.b, touch.relativeVelocity);
      Deliver(event, touch.b, touch.entryB, touch.a, touch.relativeVelocity * -1);
    }
  }

  // The behaviours of the collider's object, then of its body's.
  static void ListReceivers(std::vector<Ref<Behaviour>>& found, const Collider2D& own, const Rigidbody2D* rb) {
    found.clear();
    AddBehaviours(own.gameObject(), found);
    if (rb && &rb->gameObject() != &own.gameObject()) AddBehaviours(rb->gameObject(), found);
  }
  static void AddBehaviours(const GameObject& o, std::vector<Ref<Behaviour>>& found) {
    for (const auto& c : o.components())
      if (Behaviour* b = c->AsBehaviour(); b && b->Alive()) found.emplace_back(b);
  }
  // The list of the collider's last sync holds while nothing but moves happened since: a handler
  // earlier in this dispatch may have added, switched or destroyed a component, or re-parented.
  void Receivers(const ColliderEntry& e, const Collider2D& own, std::vector<Ref<Behaviour>>& found) {
    if (!e.receiversDue && !bodiesChanged && changes.destroyed() == destroyedSeen && !changes.HasUnread(reader))
      found = e.receivers;
    else
      ListReceivers(found, own, own.attachedRigidbody());
  }

  void Deliver(const Event& event, const Ref<Collider2D>& own, const ColliderEntry* entry, const Ref<Collider2D>& other,
               Vector2 relative) {
    if (!own || !other) return;
    if (receiverLists.size() <= deliveryDepth) receiverLists.emplace_back();
    std::vector<Ref<Behaviour>>& receivers = receiverLists[deliveryDepth];
    Receivers(*entry, *own, receivers);
    ++deliveryDepth;
    for (auto& receiver : receivers) {
      if (!own || !other) break;  // an earlier handler destroyed one of the pair
      if (!receiver || !receiver->isActiveAndEnabled()) continue;
      Call(*receiver, event, *own, *other, relative);
    }
    --deliveryDepth;
    receivers.clear();
  }

  static void Call(Behaviour& receiver, const Event& event, Collider2D& own, Collider2D& other, Vector2 relative) {
    try {
      if (event.touch->trigger) {
        if (event.phase == Phase::Enter) receiver.OnTriggerEnter2D(other);
        else if (event.phase == Phase::Stay) receiver.OnTriggerStay2D(other);
        else receiver.OnTriggerExit2D(other);
        return;
      }
      const Collision2D collision{&other, &own, other.attachedRigidbody(), relative, event.touch->points};
      if (event.phase == Phase::Enter) receiver.OnCollisionEnter2D(collision);
      else if (event.phase == Phase::Stay) receiver.OnCollisionStay2D(collision);
      else receiver.OnCollisionExit2D(collision);
    } catch (const std::exception& e) {
      ReportError(receiver.Class().name + " contact callback failed: " + e.what());
    }
  }

  // ---- queries ----
  static std::vector<Collider2D*> Colliders(const std::vector<b2Fixture*>& fixtures) {
    std::vector<Collider2D*> found;
    for (b2Fixture* f : fixtures) found.push_back(EntryOf(f)->collider.Get());
    return found;
  }

  // What a query in one plane looks for.
  struct Filter {
    std::uint64_t space;
    int mask;
    bool hitTriggers;
  };

  static bool Accepts(b2Fixture* f, const Filter& filter) {
    const ColliderEntry& e = *EntryOf(f);
    return e.collider && e.space == filter.space && InMask(e.layer, filter.mask) && (filter.hitTriggers || !f->IsSensor());
  }

  std::vector<b2Fixture*> Overlapping(const b2Shape& query, b2Transform xf, const Filter& filter) {
    FixtureCollector callback;
    b2AABB box;
    query.ComputeAABB(&box, xf, 0);
    world.QueryAABB(&callback, box);
    std::erase_if(callback.found, [&](b2Fixture* f) {
      return !Accepts(f, filter) || !b2TestOverlap(f->GetShape(), 0, &query, 0, f->GetBody()->GetTransform(), xf);
    });
    return callback.found;
  }

  // The colliders that hold `point` (on their outline counts).
  std::vector<Collider2D*> Containing(Vector2 point, const Filter& filter) {
    FixtureCollector callback;
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    world.QueryAABB(&callback, box);
    std::vector<Collider2D*> hits;
    for (b2Fixture* f : callback.found)
      if (Accepts(f, filter) && f->TestPoint(ToB2(point))) hits.push_back(EntryOf(f)->collider.Get());
    return hits;
  }
};

PhysicsWorld2D::PhysicsWorld2D(PlacementChanges& changes)
    : PhysicsScene2D(*this, 0), impl_(std::make_unique<Impl>(changes)) {}

PhysicsWorld2D::~PhysicsWorld2D() {
  for (auto& e : impl_->bodies)
    if (auto* rb = e->rigidbody.Get()) rb->body_ = nullptr;
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount2D || layerB < 0 || layerB >= kLayerCount2D) {
    ReportError("IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(layerA) + " and " + std::to_string(layerB));
    return;
  }
  auto set = [&](int row, int column) {
    auto& bits = impl_->collides[static_cast<std::size_t>(row)];
    bits = ignore ? bits & ~(1u << column) : bits | (1u << column);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  impl_->refilter = true;
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount2D || layerB < 0 || layerB >= kLayerCount2D) return false;
  return !((impl_->collides[static_cast<std::size_t>(layerA)] >> layerB) & 1u);
}

PhysicsWorld2D::Impl& PhysicsWorld2D::Synced() {
  SyncTransforms();
  return *impl_;
}

std::optional<RaycastHit2D> PhysicsScene2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const float length = direction.magnitude();
  if (!(length > 0) || !(distance >= 0) || std::isnan(origin.x) || std::isnan(origin.y)) return std::nullopt;
  PhysicsWorld2D::Impl& impl = world_->Synced();
  const PhysicsWorld2D::Impl::Filter filter{space_, layerMask, world_->queriesHitTriggers};
  if (world_->queriesStartInColliders) {
    if (Collider2D* inside = First(impl.Containing(origin, filter)))
      return RaycastHit2D{inside, inside->attachedRigidbody(), origin, direction * (-1 / length), 0, 0};
  }
  const float reach = std::min(distance, kMaxRayLength);
  const Vector2 end = origin + direction * (reach / length);
  struct Callback : b2RayCastCallback {
    PhysicsWorld2D::Impl::Filter filter;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      if (!PhysicsWorld2D::Impl::Accepts(f, filter)) return -1;  // look through it
      fixture = f, point = p, normal = n, fraction = fr;
      return fr;
    }
  } callback;
  callback.filter = filter;
  if (reach == 0) return std::nullopt;
  impl.world.RayCast(&callback, ToB2(origin), ToB2(end));
  if (!callback.fixture) return std::nullopt;
  Collider2D* collider = PhysicsWorld2D::Impl::EntryOf(callback.fixture)->collider.Get();
  return RaycastHit2D{collider, collider->attachedRigidbody(), FromB2(callback.point), FromB2(callback.normal),
                      callback.fraction * reach, callback.fraction};
}

std::vector<Collider2D*> PhysicsScene2D::OverlapPointAll(Vector2 point, int layerMask) {
  return world_->Synced().Containing(point, {space_, layerMask, world_->queriesHitTriggers});
}

std::vector<Collider2D*> PhysicsScene2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  if (!(radius >= 0)) return {};
  b2CircleShape circle;
  circle.m_radius = radius;
  return PhysicsWorld2D::Impl::Colliders(world_->Synced().Overlapping(circle, b2Transform(ToB2(center), b2Rot(0)),
                                                              {space_, layerMask, world_->queriesHitTriggers}));
}

std::vector<Collider2D*> PhysicsScene2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
  if (!(size.x > 0 && size.y > 0)) return {};
  b2PolygonShape box;
  box.SetAsBox(size.x / 2, size.y / 2);
  return PhysicsWorld2D::Impl::Colliders(world_->Synced().Overlapping(box, b2Transform(ToB2(center), b2Rot(angle * kRadPerDeg)),
                                                              {space_, layerMask, world_->queriesHitTriggers}));
}

Collider2D* PhysicsScene2D::OverlapPoint(Vector2 point, int layerMask) { return First(OverlapPointAll(point, layerMask)); }
Collider2D* PhysicsScene2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  return First(OverlapCircleAll(center, radius, layerMask));
}
Collider2D* PhysicsScene2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
  return First(OverlapBoxAll(center, size, angle, layerMask));
}

void PhysicsWorld2D::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld2D::NoteMoveRequested() { impl_->movesRequested = true; }
void PhysicsWorld2D::NoteVelocitySet() { impl_->velocitySet = true; }
void PhysicsWorld2D::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld2D::Add(Rigidbody2D& body) {
  impl_->bodiesChanged = true;
  auto entry = std::make_unique<Impl::BodyEntry>();
  entry->rigidbody = Ref<Rigidbody2D>(body);
  impl_->Mark(*entry);
  impl_->bodies.push_back(std::move(entry));
}

void PhysicsWorld2D::Add(Collider2D& collider) {
  auto entry = std::make_unique<Impl::ColliderEntry>();
  entry->collider = Ref<Collider2D>(collider);
  entry->id = collider.Id();
  impl_->Mark(*entry);
  impl_->colliders.push_back(std::move(entry));
}

}  // namespace engine
