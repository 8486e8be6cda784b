// Touches in a crowded 3-D field whose bodies keep moving, checked against the plainest answer:
// every pair of spheres measured in turn. However the broad phase keeps its tree as leaves move,
// re-insert and re-fit, a step must report what this finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics3d/physics.hpp"
#include "engine/testing/test_run.hpp"

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using engine::testing::TestRun;

namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

PairKey KeyOf(const GameObject& a, const GameObject& b) {
  return a.Id() < b.Id() ? PairKey{a.Id(), b.Id()} : PairKey{b.Id(), a.Id()};
}

// Every pair a step reports as touching: its enters and stays.
class TouchLog : public engine::Script<TouchLog> {
 public:
  static void Describe(engine::ClassBuilder<TouchLog>& c) { c.Name("TouchLog"); }
  inline static std::set<PairKey> touching;
  void OnTriggerEnter(Collider& other) override { touching.insert(KeyOf(gameObject(), other.gameObject())); }
  void OnTriggerStay(Collider& other) override { touching.insert(KeyOf(gameObject(), other.gameObject())); }
};

class TouchesAgainstEveryPair : public ::testing::Test {
 protected:
  void SetUp() override {
    t->clock().fixedDeltaTime = 1.0 / 60.0;  // one step a frame
    TouchLog::touching.clear();
  }

  float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random() >> 8) / 16777216.f; }
  Vector3 Point(float half) { return {Uniform(-half, half), Uniform(-half / 4, half / 4), Uniform(-half, half)}; }

  SphereCollider& Sphere(const std::string& name, Vector3 at, float radius, GameObject* parent = nullptr) {
    auto& o = t->CreateObject(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    o.transform().SetLocalPosition(at);
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    o.AddComponent<TouchLog>();
    return sphere;
  }

  // The pairs with a body on one side whose spheres meet, and those too near meeting to call.
  void Measure(std::set<PairKey>& meeting, std::set<PairKey>& borderline) const {
    for (const SphereCollider* mover : movers)
      for (const auto* list : {&movers, &still})
        for (const SphereCollider* other : *list) {
          if (other == mover || (list == &movers && other->Id() < mover->Id())) continue;
          const float apart = (mover->transform().position() - other->transform().position()).magnitude();
          const float reach = mover->radius() + other->radius();
          const PairKey key = KeyOf(mover->gameObject(), other->gameObject());
          if (std::fabs(apart - reach) < 1e-2f) borderline.insert(key);
          else if (apart < reach) meeting.insert(key);
        }
  }

  void CheckStep() {
    TouchLog::touching.clear();
    t.Frames(1);
    std::set<PairKey> meeting, borderline;
    Measure(meeting, borderline);
    std::set<PairKey> reported;
    for (const PairKey& key : TouchLog::touching)
      if (!borderline.contains(key)) reported.insert(key);
    EXPECT_EQ(reported, meeting);
    ++stepsChecked;
    touchesSeen += static_cast<int>(meeting.size());
    RayAtEveryMover();
  }

  // A ray down through each mover's centre meets it where it stands, however its leaf was moved.
  void RayAtEveryMover() const {
    for (const SphereCollider* mover : movers) {
      const auto hits = Physics::RaycastAll(mover->transform().position() + Vector3{0, 10, 0}, {0, -1, 0}, 20);
      EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const auto& hit) { return hit.collider == mover; }))
          << mover->gameObject().name;
    }
  }

  TestRun t;
  std::mt19937 random{20261228};
  std::vector<SphereCollider*> still, movers;
  int stepsChecked = 0, touchesSeen = 0;
};

// Each way of moving puts the tree's leaves through another pattern of re-insertions: steady
// drifts (the look-ahead), jumps across the field, turns back and forth, and moves of a parent.
TEST_F(TouchesAgainstEveryPair, AFieldWhoseBodiesKeepMoving) {
  constexpr int kMovers = 60;
  struct Case {
    const char* name;
    std::function<Vector3(int mover, int frame, Vector3 at)> next;  // where a mover goes
    bool underParent;  // the movers are children of one object, which moves instead
  };
  std::vector<Vector3> drift;
  const Case cases[] = {
      {"steady drifts", [&](int m, int, Vector3 at) { return at + drift[static_cast<std::size_t>(m)]; }, false},
      {"jumps across the field", [&](int, int frame, Vector3 at) { return frame % 7 == 0 ? Point(20) : at + Point(0.05f); },
       false},
      {"back and forth", [&](int m, int frame, Vector3 at) {
         return at + drift[static_cast<std::size_t>(m)] * std::sin(0.3f * static_cast<float>(frame + m));
       },
       false},
      {"carried by their parent", [](int, int, Vector3 at) { return at; }, true},
  };
  for (int i = 0; i < 120; ++i) still.push_back(&Sphere("Still" + std::to_string(i), Point(20), Uniform(0.3f, 1.5f)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& parent = t->CreateObject("Parent");
    movers.clear();
    drift.clear();
    for (int m = 0; m < kMovers; ++m) {
      auto& sphere = Sphere("Mover" + std::to_string(m), Point(20), Uniform(0.2f, 1), c.underParent ? &parent : nullptr);
      sphere.isTrigger = true;
      auto& body = sphere.gameObject().AddComponent<Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      movers.push_back(&sphere);
      drift.push_back(Point(0.3f));
    }
    CheckStep();
    for (int frame = 1; frame <= 60; ++frame) {
      if (c.underParent) {
        parent.transform().SetPosition(Vector3{std::sin(0.1f * static_cast<float>(frame)), 0, 0} * 8.f);
      } else {
        for (int m = 0; m < kMovers; ++m) {
          auto& place = movers[static_cast<std::size_t>(m)]->transform();
          place.SetPosition(c.next(m, frame, place.position()));
        }
      }
      for (int i = 0; i < 4; ++i) {  // and a few colliders without a body, nudged or moved away
        auto& place = still[random() % still.size()]->transform();
        place.SetPosition(i == 0 ? Point(20) : place.position() + Point(0.5f));
      }
      CheckStep();
      if (HasFailure()) return;
    }
    if (!c.underParent)
      for (SphereCollider* mover : movers) t->DestroyImmediate(mover->gameObject());
    t->DestroyImmediate(parent);  // and the movers under it
  }
  EXPECT_GT(touchesSeen, stepsChecked) << "the field is crowded enough to touch often";
}

// Bodies that keep to a round about their homes, so most of their leaves' new boxes still lie in
// the boxes of the branches just above them, where a leaf keeps its place: rounds of several sizes
// reach up one, two or a few levels, and a home that drifts leaves them now and then.
TEST_F(TouchesAgainstEveryPair, BodiesThatKeepNearWhereTheyWere) {
  constexpr int kMovers = 40;
  struct Case {
    const char* name;
    float round;  // how far a body goes from its home
    float pace;   // turns a frame
    float drift;  // how far its home goes a frame
  };
  const Case cases[] = {
      {"a round of its own size", 0.5f, 0.4f, 0},
      {"a round across its neighbours", 2.f, 0.15f, 0},
      {"a wide slow round", 6.f, 0.05f, 0},
      {"a round whose home drifts", 0.5f, 0.4f, 0.05f},
  };
  for (int i = 0; i < 200; ++i) still.push_back(&Sphere("Still" + std::to_string(i), Point(15), Uniform(0.3f, 1.2f)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    movers.clear();
    std::vector<Vector3> homes;
    for (int m = 0; m < kMovers; ++m) {
      homes.push_back(Point(15));
      auto& sphere = Sphere("Mover" + std::to_string(m), homes.back(), Uniform(0.2f, 0.8f));
      sphere.isTrigger = true;
      auto& body = sphere.gameObject().AddComponent<Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      movers.push_back(&sphere);
    }
    CheckStep();
    for (int frame = 1; frame <= 90; ++frame) {
      for (int m = 0; m < kMovers; ++m) {
        const float turn = c.pace * static_cast<float>(frame) + static_cast<float>(m);
        const Vector3 home = homes[static_cast<std::size_t>(m)] + Vector3{c.drift, 0, 0} * static_cast<float>(frame);
        movers[static_cast<std::size_t>(m)]->transform().SetPosition(
            home + Vector3{std::cos(turn), 0.3f * std::sin(2 * turn), std::sin(turn)} * c.round);
      }
      CheckStep();
      if (HasFailure()) return;
    }
    for (SphereCollider* mover : movers) t->DestroyImmediate(mover->gameObject());
  }
  EXPECT_GT(touchesSeen, stepsChecked) << "the field is crowded enough to touch often";
}

}  // namespace
