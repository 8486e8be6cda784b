// Rays through a crowded, changing 3-D field checked against the plainest answer: every collider
// tried in turn. Whatever the broad phase does to go faster, a ray must find what this finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics3d/physics.hpp"
#include "engine/testing/test_run.hpp"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestRun;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kClose = 2e-3f;  // two answers this close are one answer worked two ways

// One collider as the reference sees it: tried whole against every ray.
struct Expected {
  // Points at a component the scene owns, so an Expected is good only while that object stands;
  // CheckRay uses its list before anything is destroyed.
  const Collider* collider;
  float distance;
  Vector3 normal;
  Vector2 textureCoord;
};

Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Sizes a scaled sphere: it stays round and grows by the largest scale component, so radius 1
// under scale (0.5, 2, 1) becomes 2.
float Max3(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Slab test in the box's own frame: the ray's interval between the two faces is found per axis and
// the intervals are intersected. The direction must have unit length, or enter would not be a
// distance comparable with reach.
std::optional<Expected> HitBox(const BoxCollider& c, Vector3 origin, Vector3 unit, float reach) {
  const auto& t = c.transform();
  const Quaternion q = t.rotation();
  const Vector3 scale = t.lossyScale();
  const Vector3 center = t.position() + q * Scaled(c.center(), scale);
  const Vector3 axes[3] = {q * Vector3{1, 0, 0}, q * Vector3{0, 1, 0}, q * Vector3{0, 0, 1}};
  const Vector3 size = Scaled(c.size(), scale);
  // The absolute value keeps the extents positive under a negative scale, which would otherwise
  // swap the near and far faces.
  const float half[3] = {std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
  float enter = -kInfinity, leave = kInfinity;
  Vector3 normal;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = Vector3::Dot(origin - center, axes[i]), d = Vector3::Dot(unit, axes[i]);
    // True at the end only if the origin lies within all three slabs, faces included; a ray
    // starting in or on the box does not hit it.
    inside = inside && std::fabs(o) <= half[i];
    // A ray parallel to this pair of faces would divide by zero, giving NaN when the origin lies
    // on a face. It misses if outside the slab; otherwise this axis sets no limit. A negative zero
    // comes here too.
    if (d == 0) {
      if (std::fabs(o) > half[i]) return std::nullopt;
      continue;
    }
    // Giving the half extent the sign of d makes near the face met first whichever way the ray
    // runs. With half 1, o = 5 and d = -1, near is (1 - 5) / -1 = 4 and far is (-1 - 5) / -1 = 6.
    const float near = (-std::copysign(half[i], d) - o) / d, far = (std::copysign(half[i], d) - o) / d;
    // The last slab entered decides the face hit, and its normal points back against the ray. On
    // an exact edge the earlier axis keeps the normal, since the comparison is strict.
    if (near > enter) enter = near, normal = axes[i] * (d > 0 ? -1.f : 1.f);
    leave = std::min(leave, far);
  }
  // Intervals that don't overlap are a miss: [4, 6] and [7, 9] give enter 7 and leave 6. A
  // negative enter means the box is not ahead of the origin.
  if (inside || enter > leave || enter < 0 || enter > reach) return std::nullopt;
  return Expected{&c, enter, normal, {}};
}

// Solves s² + 2bs + c2 = 0 for the distance s, which has this short form only because the
// direction has unit length. A sphere of radius 1 met head on from 5 away gives b = -5, c2 = 24
// and distance 5 - 1 = 4.
std::optional<Expected> HitSphere(const SphereCollider& c, Vector3 origin, Vector3 unit, float reach) {
  const auto& t = c.transform();
  const Vector3 center = t.position() + t.rotation() * Scaled(c.center(), t.lossyScale());
  const float radius = std::fabs(c.radius()) * Max3(t.lossyScale());
  const Vector3 rel = origin - center;
  const float b = Vector3::Dot(rel, unit), c2 = rel.sqrMagnitude() - radius * radius;
  // Rejects in turn an origin inside the sphere, a ray heading away from the centre and a line
  // that passes it by. These leave -b - sqrt(...) as the nearer root and not negative.
  if (c2 < 0 || b > 0 || b * b - c2 < 0) return std::nullopt;
  const float distance = -b - std::sqrt(b * b - c2);
  if (distance > reach) return std::nullopt;
  return Expected{&c, distance, (origin + unit * distance - center).normalized(), {}};
}

// Each triangle in world space, met from either side.
std::optional<Expected> HitMesh(const MeshCollider& c, Vector3 origin, Vector3 unit, float reach) {
  const engine::Mesh* mesh = c.sharedMesh().get();
  if (!mesh) return std::nullopt;
  const auto& t = c.transform();
  // Scale, then rotation, then position, read from the transform at each call, so the reference
  // follows every move with no state to refresh.
  const auto world = [&](int index) {
    return t.position() + t.rotation() * Scaled(mesh->vertices()[static_cast<std::size_t>(index)], t.lossyScale());
  };
  const auto& tris = mesh->triangles();
  std::optional<Expected> best;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector3 a = world(tris[i]), e1 = world(tris[i + 1]) - a, e2 = world(tris[i + 2]) - a;
    // Left unnormalized: its length cancels in the division for distance below, and only the
    // reported normal needs unit length.
    const Vector3 n = Vector3::Cross(e1, e2);
    const float facing = Vector3::Dot(n, unit);
    // Zero for a ray parallel to the triangle's plane, and also for a triangle with no area, whose
    // cross product is zero.
    if (facing == 0) continue;
    const float distance = Vector3::Dot(a - origin, n) / facing;
    // Cheap rejections come before the barycentric work. Of triangles met at the same distance the
    // earlier one stays, and with it its normal and texture coordinate.
    if (distance < 0 || distance > reach || (best && distance >= best->distance)) continue;
    const Vector3 p = origin + unit * distance - a;
    // Barycentric weights of the hit point.
    const float d11 = Vector3::Dot(e1, e1), d12 = Vector3::Dot(e1, e2), d22 = Vector3::Dot(e2, e2);
    // Solves p = u * e1 + w * e2 by dot products. det equals the squared length of n, so a
    // triangle with area has a positive one, rounding aside.
    const float p1 = Vector3::Dot(p, e1), p2 = Vector3::Dot(p, e2), det = d11 * d22 - d12 * d12;
    const float u = (d22 * p1 - d12 * p2) / det, w = (d11 * p2 - d12 * p1) / det;
    // Points on an edge or corner count as hits, since weights of exactly 0 and a sum of exactly 1
    // pass.
    if (u < 0 || w < 0 || u + w > 1) continue;
    const auto& uv = mesh->uv;
    // Blends the corners' coordinates by weight: u = 0.25 and w = 0.25 leave 0.5 for the first
    // corner. Needs one uv per vertex, which Add supplies.
    const Vector2 coord = uv[static_cast<std::size_t>(tris[i])] * (1 - u - w) + uv[static_cast<std::size_t>(tris[i + 1])] * u +
                          uv[static_cast<std::size_t>(tris[i + 2])] * w;
    // Turns the normal to the side the ray came from: a positive facing means n runs along with
    // the ray.
    best = Expected{&c, distance, (facing > 0 ? -n : n).normalized(), coord};
  }
  return best;
}

// Holds a random field twice over: as scene objects that Physics queries, and as the list all that
// Reference walks. Whatever creates or destroys a collider must keep the two in step, or correct
// hits would be reported as failures.
class RaysAgainstEveryCollider : public ::testing::Test {
 protected:
  void SetUp() override { t->clock().fixedDeltaTime = 1.0 / 60.0; }

  // The shift leaves 24 bits, which a float holds exactly, and 16777216 is 2^24, so the fraction
  // is at least 0 and below 1. A draw of 8388608 gives one half: Uniform(-30, 30) returns 0.
  float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random() >> 8) / 16777216.f; }
  // Gives 0 to n - 1; n must be positive, as zero would be a modulo by zero.
  int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
  // The field is flat: Point(30) spans 60 in x and z but only 20 in y. Braces fix the order of the
  // three draws from left to right, so a seed gives the same point whatever the compiler.
  Vector3 Point(float half) { return {Uniform(-half, half), Uniform(-half / 3, half / 3), Uniform(-half, half)}; }
  Vector3 Euler() { return {Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)}; }

  GameObject& Add(GameObject* parent = nullptr) {
    auto& o = t->CreateObject("C" + std::to_string(all.size()));
    if (parent) o.transform().SetParent(&parent->transform(), false);
    o.transform().SetLocalPosition(Point(30));
    // Layers 8 to 11, the same four that the random masks in CheckRays choose among.
    o.SetLayer(8 + Below(4));
    // Of ten kinds, five are boxes, three spheres and two meshes. Reference tells the same three
    // types apart, so a new kind here needs a branch there.
    const int kind = Below(10);
    if (kind < 5) {
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize({Uniform(0.1f, 4), Uniform(0.1f, 4), Uniform(0.1f, 4)});
      if (Below(3) == 0) box.SetCenter(Point(1));
      if (Below(2) == 0) o.transform().SetLocalEulerAngles(Euler());
      if (Below(3) == 0) o.transform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
      all.push_back(&box);
    } else if (kind < 8) {
      auto& sphere = o.AddComponent<SphereCollider>();
      sphere.SetRadius(Uniform(0.1f, 2));
      if (Below(3) == 0) sphere.SetCenter(Point(1));
      if (Below(3) == 0) o.transform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
      all.push_back(&sphere);
    } else {
      auto mesh = std::make_shared<engine::Mesh>();
      std::vector<Vector3> corners;
      std::vector<Vector2> uv;
      std::vector<int> triangles;
      // Twelve corners used once each make four loose triangles, open and facing any way, so rays
      // meet them from both sides.
      for (int i = 0; i < 12; ++i) {
        corners.push_back(Point(2));
        uv.push_back({Uniform(0, 1), Uniform(0, 1)});
        triangles.push_back(i);
      }
      mesh->SetVertices(corners);
      mesh->uv = uv;
      mesh->SetTriangles(triangles);
      o.transform().SetLocalEulerAngles(Euler());
      auto& collider = o.AddComponent<MeshCollider>();
      collider.SetSharedMesh(mesh);
      all.push_back(&collider);
    }
    all.back()->isTrigger = Below(5) == 0;
    return o;
  }

  // A second collider exactly where one stands: the two meet every ray at the same distance.
  void AddTwin(const BoxCollider& of) {
    auto& o = t->CreateObject("Twin" + std::to_string(all.size()));
    o.transform().SetPosition(of.transform().position());
    o.transform().SetRotation(of.transform().rotation());
    o.transform().SetLocalScale(of.transform().localScale());
    o.SetLayer(of.gameObject().layer());
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(of.size());
    box.SetCenter(of.center());
    all.push_back(&box);
  }

  std::vector<Expected> Reference(Vector3 origin, Vector3 direction, float reach, int mask) {
    std::vector<Expected> hits;
    const Vector3 unit = direction.normalized();
    // A direction that normalizes to zero has no hits, and stops here before the shape tests could
    // work with it.
    if (unit.sqrMagnitude() == 0) return hits;
    const bool triggers = t.run().physics3d().queriesHitTriggers;
    for (const Collider* c : all) {
      // The null test comes first because destroyed colliders leave empty slots. The shift brings
      // the layer's bit down to bit 0: layer 9 under mask 0x200 gives 1.
      if (!c || !c->isActiveAndEnabled() || !((mask >> c->gameObject().layer()) & 1) || (c->isTrigger && !triggers)) continue;
      std::optional<Expected> hit;
      if (const auto* box = dynamic_cast<const BoxCollider*>(c)) hit = HitBox(*box, origin, unit, reach);
      else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) hit = HitSphere(*sphere, origin, unit, reach);
      else hit = HitMesh(static_cast<const MeshCollider&>(*c), origin, unit, reach);
      if (hit) hits.push_back(*hit);
    }
    // std::sort leaves equal distances in no set order, so CheckRay looks colliders up in this
    // list and does not compare by index.
    std::sort(hits.begin(), hits.end(), [](const Expected& a, const Expected& b) { return a.distance < b.distance; });
    return hits;
  }

  void Near(const RaycastHit& hit, const Expected& expected, Vector3 origin, Vector3 direction) const {
    EXPECT_NEAR(hit.distance, expected.distance, kClose);
    EXPECT_NEAR((hit.normal - expected.normal).magnitude(), 0, kClose);
    EXPECT_NEAR((hit.textureCoord - expected.textureCoord).magnitude(), 0, kClose);
    // Exact, unlike the checks above: the point must be what this same formula gives from the
    // reported distance, not from the reference's.
    EXPECT_EQ(hit.point, origin + direction.normalized() * hit.distance);
    EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
  }

  // The nearest, and of colliders met at one distance the one made last; RaycastAll every one,
  // nearest first, those at one distance in the order they were made.
  void CheckRay(Vector3 origin, Vector3 direction, float reach, int mask) {
    const auto expected = Reference(origin, direction, reach, mask);
    const auto nearest = Physics::Raycast(origin, direction, reach, mask);
    // Must stop here on a mismatch, since the code below reads expected.front() whenever there is
    // a hit.
    ASSERT_EQ(nearest.has_value(), !expected.empty());
    if (nearest) {
      // Rounding may swap two colliders at nearly one distance, so any of them is accepted: with
      // the front at 10, one at 10.001 qualifies and one at 10.003 does not. The pointers stay
      // good because expected no longer changes.
      std::vector<const Expected*> ties;  // within reach of the nearest
      for (const Expected& e : expected)
        if (e.distance <= expected.front().distance + kClose) ties.push_back(&e);
      const auto it = std::find_if(ties.begin(), ties.end(), [&](const Expected* e) { return e->collider == nearest->collider; });
      ASSERT_NE(it, ties.end()) << "met " << nearest->collider->gameObject().name << " at " << nearest->distance;
      Near(*nearest, **it, origin, direction);
      // The rule on ties is held only where the reference distances are exactly equal, as with
      // twins, whose distances come from the same arithmetic.
      for (const Expected* e : ties)
        if (e != *it && e->distance == (*it)->distance) {
          ++tiesSeen;
          EXPECT_GT(nearest->collider->Id(), e->collider->Id()) << "ties go to the later";
        }
    }
    const auto hits = Physics::RaycastAll(origin, direction, reach, mask);
    // Equal counts, every hit found in the reference, and strictly rising Ids at one distance
    // together mean that none is missing or repeated.
    ASSERT_EQ(hits.size(), expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const auto it = std::find_if(expected.begin(), expected.end(), [&](const Expected& e) { return e.collider == hits[i].collider; });
      ASSERT_NE(it, expected.end());
      Near(hits[i], *it, origin, direction);
      if (i > 0) {
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        if (hits[i - 1].distance == hits[i].distance) {
          EXPECT_LT(hits[i - 1].collider->Id(), hits[i].collider->Id());
        }
      }
    }
  }

  void CheckRays(int count) {
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      const Vector3 origin = Point(40);
      Vector3 direction = Point(1);
      if (Below(4) == 0) direction = {0, 0, 0};
      if (Below(3) == 0) {  // along an axis, or across one: the parallel cases of every slab
        direction.x = 0;
        if (Below(2) == 0) direction.z = 0;
      }
      if (Below(10) == 0) direction = {};  // a zero direction finds nothing
      // Turns about half of the zero directions, from any of the steps above, into straight down;
      // the rest stay zero to test that case.
      if (direction.sqrMagnitude() == 0 && Below(2) == 0) direction = {0, -1, 0};
      const float reach = Below(3) == 0 ? kInfinity : Uniform(0, 80);
      // Below(16) picks any set of the four layers, the empty set included, for which nothing may
      // be hit.
      const int mask = Below(3) == 0 ? engine::kAllLayers : (Below(16) << 8);
      CheckRay(origin, direction, reach, mask);
      // Straight at a collider's centre from outside it: a hit almost every time.
      const Collider* target = all[static_cast<std::size_t>(Below(static_cast<int>(all.size())))];
      if (target && target->isActiveAndEnabled()) {
        // Point(20) reaches at most 6.67 down, so with the lift of 10 the ray starts at least 3.33
        // above the target's position and its direction is never zero.
        const Vector3 from = target->transform().position() + Point(20) + Vector3{0, 10, 0};
        CheckRay(from, target->transform().position() - from, kInfinity, engine::kAllLayers);
      }
      // An ASSERT in CheckRay only leaves CheckRay, so the loop has to look for failure itself;
      // the same goes for the callers of this method.
      if (HasFailure()) return;
    }
  }

  TestRun t;
  // The fixed seed repeats the same field and rays on each run. Adding or removing a draw anywhere
  // shifts all that follow it.
  std::mt19937 random{20261228};
  std::vector<Collider*> all;  // empty where destroyed
  int tiesSeen = 0;  // rays that met two colliders at one distance
};

TEST_F(RaysAgainstEveryCollider, AFieldThatChangesBetweenRays) {
  for (int i = 0; i < 160; ++i) Add();
  auto& parent = t->CreateObject("Parent");
  parent.transform().SetLocalEulerAngles({0, 30, 10});
  // Even scale on purpose: an uneven one above a turned child would shear it, which the
  // reference's position, rotation and scale cannot express.
  parent.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  for (int i = 0; i < 20; ++i) Add(&parent);
  // The bound stays at 10 although AddTwin lengthens the list, so twins are not twinned again.
  for (int i = 0; i < 10; ++i)
    if (auto* box = dynamic_cast<BoxCollider*>(all[static_cast<std::size_t>(i)])) AddTwin(*box);
  std::vector<std::size_t> moving;  // the colliders with a body
  for (std::size_t i = 0; i < 160; i += 4) {
    auto& body = all[i]->gameObject().AddComponent<Rigidbody>();
    body.isKinematic = Below(2) == 0;
    body.useGravity = false;
    moving.push_back(i);
  }
  // Cast before anything moves, while the twins still stand exactly on their originals and ties
  // are easiest to meet.
  CheckRays(300);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    for (std::size_t i : moving) {  // steps, with now and then a jump across the field
      if (!all[i]) continue;
      auto& place = all[i]->transform();
      // A jump subtracts the present position, so that adding the step lands on the new random
      // point; otherwise it is a nudge of at most 0.4 along x or z.
      const Vector3 step = Below(8) == 0 ? Point(30) - place.position() : Point(0.4f);
      place.SetPosition(place.position() + step);
    }
    for (int i = 0; i < 6; ++i) {  // still ones moved, turned, grown, switched off and on
      Collider* c = all[static_cast<std::size_t>(Below(static_cast<int>(all.size())))];
      if (!c) continue;
      switch (Below(5)) {
        case 0: c->transform().SetPosition(Point(30)); break;
        case 1: c->transform().SetLocalEulerAngles(Euler()); break;
        case 2: c->transform().SetLocalScale({Uniform(0.5f, 2), 1, Uniform(0.5f, 2)}); break;
        case 3: c->SetEnabled(!c->enabled()); break;
        case 4: c->gameObject().SetActive(!c->gameObject().activeSelf()); break;
      }
    }
    // Rounds 2 and 5. The slot is emptied, not erased, so the indices in moving still name the
    // same colliders, and the new one joins at the end.
    if (round % 3 == 2) {
      auto& doomed = all[static_cast<std::size_t>(Below(static_cast<int>(all.size())))];
      if (doomed) {
        t->DestroyImmediate(doomed->gameObject());
        doomed = nullptr;
      }
      Add();
    }
    // Triggers are left out of rounds 3 and 7; Reference reads the same flag, so both sides change
    // together.
    t.run().physics3d().queriesHitTriggers = round % 4 != 3;
    // In odd rounds no frame runs, so the queries themselves must take account of the moves,
    // switches and removals just made.
    if (round % 2 == 0) t.Frames(1);  // some rays after a step, some straight after the changes
    CheckRays(120);
    if (HasFailure()) return;
  }
  // Without a tie the checks on Ids would never have run and the test would pass without testing
  // them.
  EXPECT_GT(tiesSeen, 0) << "the twins make ties, whose rule is checked";
}

// Each ray is answered for its own direction, never for the one cast before it: one after
// another, directions that differ in a single component, or only in the sign of a zero.
TEST_F(RaysAgainstEveryCollider, RaysInTurnWhoseDirectionsDifferInOneComponent) {
  for (int i = 0; i < 120; ++i) Add();
  const Vector3 base{0.3f, -1, 0.2f};
  // Returning to base between variants makes neighbours differ in y, then z, then x. The last
  // three compare equal, as 0 == -0, yet differ in sign, so they must give the same kind of
  // answer.
  const Vector3 directions[] = {base, {0.3f, -0.7f, 0.2f}, base, {0.3f, -1, -0.4f}, base, {-0.5f, -1, 0.2f},
                                {0, -1, 0},  {-0.f, -1, 0},     {-0.f, -1, -0.f}};
  int hits = 0;
  for (int round = 0; round < 30; ++round)
    for (const Vector3& direction : directions) {
      // Starts at heights from 5 to 25 over a field whose objects lie within 10 of zero, so the
      // mostly downward rays have something ahead.
      const Vector3 origin = Point(30) + Vector3{0, 15, 0};
      CheckRay(origin, direction, kInfinity, engine::kAllLayers);
      if (HasFailure()) return;
      if (Physics::Raycast(origin, direction)) ++hits;
    }
  // Nine directions over 30 rounds make 270 rays, of which more than 30 must hit.
  EXPECT_GT(hits, 30) << "enough rays meet something for a wrong direction to show";
}

}  // namespace
