// The 3-D physics as objects meet it: shapes placed by their transforms, rays, contacts and their
// ends, bodies falling under drag, and taps through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics3d/physics.hpp"
#include "engine/testing/test_run.hpp"
#include "pointer_probes.hpp"

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Ref;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestRun;

namespace {

// Writes every contact callback as "<object>.<callback>:<other object>"; `react` runs on enters.
class ContactLog : public engine::Script<ContactLog> {
 public:
  static void Describe(engine::ClassBuilder<ContactLog>& c) { c.Name("ContactLog"); }
  inline static std::vector<std::string> lines;
  inline static std::vector<Vector3> points;
  inline static std::function<void(ContactLog&, Collider&)> react;
  void OnTriggerEnter(Collider& other) override {
    Note("TriggerEnter", other);
    if (react) react(*this, other);
  }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", *c.collider);
    points.insert(points.end(), c.contacts.begin(), c.contacts.end());
  }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const std::string& what, Collider& other) {
    lines.push_back(gameObject().name + "." + what + ":" + other.gameObject().name);
  }
};

int Count(const std::string& line) { return static_cast<int>(std::count(ContactLog::lines.begin(), ContactLog::lines.end(), line)); }

class Physics3D : public ::testing::Test {
 protected:
  void SetUp() override {
    ContactLog::lines.clear();
    ContactLog::points.clear();
    ContactLog::react = nullptr;
    t->clock().fixedDeltaTime = 1.0 / 60.0;  // one step a frame
  }
  void TearDown() override { ContactLog::react = nullptr; }

  GameObject& Object(const std::string& name, Vector3 at, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    auto& o = t->CreateObject(name);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    return o;
  }
  BoxCollider& Box(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}, Vector3 euler = {}) {
    auto& box = Object(name, at, euler).AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A body that only moves when told to, listening to its contacts.
  Rigidbody& Mover(GameObject& o) {
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;
    o.AddComponent<ContactLog>();
    return body;
  }

  TestRun t;
};

TEST_F(Physics3D, ShapesMeetByTheirPlacedGeometry) {
  enum class Shape { Box, Sphere };
  struct Case {
    const char* name;
    Shape other;
    Vector3 at, euler, scale;
    bool meets;
  };
  // The mover: a unit box at the origin.
  const Case cases[] = {
      {"faces touching", Shape::Box, {1, 0, 0}, {}, {1, 1, 1}, true},
      {"a hair apart", Shape::Box, {1.01f, 0, 0}, {}, {1, 1, 1}, false},
      {"turned 45 degrees, corner in", Shape::Box, {1.2f, 0, 0}, {0, 0, 45}, {1, 1, 1}, true},
      {"turned 45 degrees, corner short", Shape::Box, {1.22f, 0, 0}, {0, 0, 45}, {1, 1, 1}, false},
      {"turned 45 degrees, bounds overlap, its face apart", Shape::Box, {1.1f, 1.1f, 0}, {0, 0, 45}, {1, 1, 1}, false},
      {"one inside the other", Shape::Box, {0.1f, 0.1f, 0}, {}, {0.2f, 0.2f, 0.2f}, true},
      {"stretched by its scale", Shape::Box, {2, 0, 0}, {}, {3, 1, 1}, true},
      {"stretched, still short", Shape::Box, {2.05f, 0, 0}, {}, {3, 1, 1}, false},
      {"sphere on a face", Shape::Sphere, {1, 0, 0}, {}, {1, 1, 1}, true},
      {"sphere by a corner, touching", Shape::Sphere, {0.85f, 0.85f, 0}, {}, {1, 1, 1}, true},
      {"sphere by a corner, bounds only", Shape::Sphere, {0.9f, 0.9f, 0}, {}, {1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog::lines.clear();
    auto& mover = Object("Mover", {});
    Mover(mover);
    mover.AddComponent<BoxCollider>().isTrigger = true;
    auto& other = Object("Other", c.at, c.euler, c.scale);
    if (c.other == Shape::Box) other.AddComponent<BoxCollider>();
    else other.AddComponent<SphereCollider>();
    t.Frames(1);
    EXPECT_EQ(Count("Mover.TriggerEnter:Other"), c.meets ? 1 : 0);
    t->DestroyImmediate(mover);
    t->DestroyImmediate(other);
  }
}

// Two boxes whose nearest features are crossed edges, the pair turned as one so that no world axis
// and no face of either box parts them: only the axis across both edges does.
TEST_F(Physics3D, CrossedEdgesApartAreApart) {
  for (const float gap : {-0.01f, 0.01f}) {
    SCOPED_TRACE(gap);
    ContactLog::lines.clear();
    auto& pair = Object("Pair", {}, {0, 0, 30});
    auto& a = Object("A", {}, {0, 0, 45});  // its top is an edge along z at height 0.707
    a.transform().SetParent(&pair.transform());
    Mover(a);
    a.AddComponent<BoxCollider>().isTrigger = true;
    auto& b = Object("B", {0, 1.41421f + gap, 0}, {45, 0, 0});  // its bottom is an edge along x
    b.transform().SetParent(&pair.transform());
    b.AddComponent<BoxCollider>();
    t.Frames(1);
    EXPECT_EQ(Count("A.TriggerEnter:B"), gap < 0 ? 1 : 0);
    t->DestroyImmediate(pair);
  }
}

TEST_F(Physics3D, SpheresMeetAtTheirRadii) {
  struct Case {
    float apart;
    bool meets;
  };
  for (const auto& c : {Case{1, true}, Case{1.01f, false}}) {
    ContactLog::lines.clear();
    auto& a = Object("A", {});
    Mover(a);
    a.AddComponent<SphereCollider>().isTrigger = true;
    auto& b = Object("B", {c.apart, 0, 0});
    b.AddComponent<SphereCollider>();
    t.Frames(1);
    EXPECT_EQ(Count("A.TriggerEnter:B"), c.meets ? 1 : 0) << c.apart;
    t->DestroyImmediate(a);
    t->DestroyImmediate(b);
  }
}

class Rays3D : public Physics3D {
 protected:
  void SetUp() override {
    Physics3D::SetUp();
    Box("Box", {0, 0, 5}, {2, 2, 2}).gameObject().SetLayer(8);
    Object("Ball", {5, 0, 5}).AddComponent<SphereCollider>().radius = 1;
    // A quad standing in the plane z = 5, texture coordinates from (0, 0) to (1, 1) over it.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    Object("Quad", {0, 5, 5}).AddComponent<MeshCollider>().sharedMesh = mesh;
  }
};

TEST_F(Rays3D, RaysFindTheNearestShapeAndWhereTheyMeetIt) {
  constexpr float kFar = 1000;
  constexpr int kAll = engine::kAllLayers;
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    const char* hit;  // nullptr: none
    float distance;
    Vector3 normal;
    Vector2 textureCoord;
  };
  const Case cases[] = {
      {"miss", {0, 0, 0}, {0, 1, 0}, kFar, kAll, nullptr, 0, {}, {}},
      {"box face", {0, 0, 0}, {0, 0, 1}, kFar, kAll, "Box", 4, {0, 0, -1}, {}},
      {"any length of direction", {0, 0, 0}, {0, 0, 7}, kFar, kAll, "Box", 4, {0, 0, -1}, {}},
      {"graze along a side face", {1, 0, 0}, {0, 0, 1}, kFar, kAll, "Box", 4, {0, 0, -1}, {}},
      {"just past the side", {1.001f, 0, 0}, {0, 0, 1}, kFar, kAll, nullptr, 0, {}, {}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, kAll, nullptr, 0, {}, {}},
      {"start inside a box: it is not hit", {0, 0, 5}, {1, 0, 0}, kFar, kAll, "Ball", 4, {-1, 0, 0}, {}},
      {"the box's layer left out", {-10, 0, 5}, {1, 0, 0}, kFar, ~(1 << 8), "Ball", 14, {-1, 0, 0}, {}},
      {"sphere", {5, 0, 0}, {0, 0, 1}, kFar, kAll, "Ball", 4, {0, 0, -1}, {}},
      {"start inside a sphere", {5, 0, 5}, {0, 0, 1}, kFar, kAll, nullptr, 0, {}, {}},
      {"mesh front", {0.5f, 5.5f, 0}, {0, 0, 1}, kFar, kAll, "Quad", 5, {0, 0, -1}, {0.75f, 0.75f}},
      {"mesh back", {-0.5f, 4, 10}, {0, 0, -1}, kFar, kAll, "Quad", 5, {0, 0, 1}, {0.25f, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kFar, kAll, nullptr, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_EQ(hit->normal, c.normal);
    EXPECT_EQ(hit->point, c.origin + c.direction.normalized() * c.distance);
    EXPECT_NEAR(hit->textureCoord.x, c.textureCoord.x, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, c.textureCoord.y, 1e-5f);
  }
}

TEST_F(Rays3D, ATurnedScaledMeshIsMetWhereItNowStands) {
  auto& quad = *t->Find("Quad");
  quad.transform().SetLocalEulerAngles({0, 90, 0});  // now in the plane x = 0, facing -x
  quad.transform().SetLocalScale({2, 2, 2});
  const auto hit = Physics::Raycast({-5, 6, 5 - 1}, {1, 0, 0});  // local (0.5, 0.5) before the turn
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name, "Quad");
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
  EXPECT_EQ(hit->normal, (Vector3{-1, 0, 0}));
  EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-5f);
  EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-5f);
}

TEST_F(Rays3D, RaycastAllListsEveryHitNearestFirst) {
  const auto hits = Physics::RaycastAll({-10, 0, 5}, {1, 0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "Box");
  EXPECT_NEAR(hits[0].distance, 9, 1e-4f);
  EXPECT_EQ(hits[1].collider->gameObject().name, "Ball");
  EXPECT_NEAR(hits[1].distance, 14, 1e-4f);
  t->Find("Box")->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Physics::RaycastAll({-10, 0, 5}, {1, 0, 0}).size(), 1u) << "a disabled collider is not met";
}

TEST_F(Rays3D, AFingerOnTheScreenTapsThe3DColliderUnderIt) {
  auto& camera = Object("Main Camera", {0, 0, -10});
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  t->Find("Box")->AddComponent<probe::TapLog>();
  const Vector2 centre{static_cast<float>(t->screen().width()) / 2, static_cast<float>(t->screen().height()) / 2};
  t->input().BeginTouch(0, centre);
  t.Frames(1);
  t->input().EndTouch(0);
  t.Frames(1);
  EXPECT_TRUE(t.Logged("Box OnMouseDown"));
  EXPECT_TRUE(t.Logged("Box OnMouseUpAsButton"));
}

TEST_F(Physics3D, TouchesEndOnceWhenAColliderLeavesInsideACallback) {
  struct Case {
    const char* name;
    std::function<void(GameObject& mover)> leave;
    bool moverHearsExit;
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject& m) { m.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
      {"object deactivated", [](GameObject& m) { m.SetActive(false); }, false},
      {"object destroyed", [this](GameObject& m) { t->Destroy(m); }, true},
      {"object destroyed at once", [this](GameObject& m) { t->DestroyImmediate(m); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog::lines.clear();
    auto& gate = Box("Gate", {});
    gate.isTrigger = true;
    auto& log = gate.gameObject().AddComponent<ContactLog>();
    log.SetEnabled(false);  // contacts reach disabled behaviours too
    auto& mover = Object("Mover", {0.5f, 0, 0});
    Mover(mover);
    mover.AddComponent<BoxCollider>();
    Ref<GameObject> moverRef(mover);
    ContactLog::react = [&](ContactLog& self, Collider&) {
      if (self.gameObject().name == "Gate") c.leave(mover);
    };
    t.Frames(3);
    ContactLog::react = nullptr;
    EXPECT_EQ(Count("Gate.TriggerEnter:Mover"), 1);
    EXPECT_EQ(Count("Gate.TriggerExit:Mover"), 1);
    EXPECT_EQ(Count("Gate.TriggerStay:Mover"), 0);
    EXPECT_EQ(Count("Mover.TriggerExit:Gate"), c.moverHearsExit ? 1 : 0);
    t->DestroyImmediate(gate.gameObject());
    if (moverRef) t->DestroyImmediate(*moverRef);
  }
}

TEST_F(Physics3D, ABodyLandingOnGroundCollidesUntilItIsMadeKinematic) {
  Box("Ground", {0, -1, 0}, {10, 1, 10});
  auto& ball = Object("Ball", {0, 0, 0});
  ball.AddComponent<SphereCollider>();
  Mover(ball).useGravity = true;
  t.Frames(10);  // from y 0 it reaches the ground's top (-0.5) less the radius within a few steps
  ASSERT_EQ(Count("Ball.CollisionEnter:Ground"), 1);
  EXPECT_GT(Count("Ball.CollisionStay:Ground"), 0);
  ASSERT_FALSE(ContactLog::points.empty());
  EXPECT_NEAR(ContactLog::points.front().y, -0.5f, 1e-4f) << "the contact lies on the ground's top";
  ball.GetComponent<Rigidbody>()->isKinematic = true;
  t.Frames(1);
  EXPECT_EQ(Count("Ball.CollisionExit:Ground"), 1) << "a kinematic body meets still colliders through triggers only";
}

TEST_F(Physics3D, BodiesFallUnderGravityAndDrag) {
  struct Case {
    float drag;
    float y, velocity;  // after one second of steps of 1/60 s
  };
  const Case cases[] = {
      {0, -4.98675f, -9.81f},
      {2, -2.79541f, -4.21918f},
      {100, -0.09712f, -0.0981f},    // terminal: g / drag
      {1000, -0.0098f, -0.00981f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drag);
    auto& o = Object("Faller", {});
    auto& body = o.AddComponent<Rigidbody>();
    body.drag = c.drag;
    t.Frames(60);
    EXPECT_NEAR(o.transform().position().y, c.y, 1e-4f);
    EXPECT_NEAR(body.velocity.y, c.velocity, 1e-4f);
    t->DestroyImmediate(o);
  }
}

TEST_F(Physics3D, ForcesAndKinematicBodies) {
  auto& o = Object("Pushed", {});
  auto& body = o.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.mass = 2;
  body.AddForce({0, 0, 120});  // 60 units/s² for one step of 1/60 s
  t.Frames(1);
  EXPECT_NEAR(body.velocity.z, 1, 1e-5f);
  body.AddForce({0, 0, 4}, engine::ForceMode::Impulse);
  EXPECT_NEAR(body.velocity.z, 3, 1e-5f) << "an impulse changes the velocity at once";
  body.isKinematic = true;
  const Vector3 before = o.transform().position();
  t.Frames(5);
  EXPECT_EQ(o.transform().position(), before) << "a kinematic body moves by its transform only";
}

}  // namespace
