// The 3-D physics as objects meet it: shapes placed by their transforms, rays, contacts and their
// ends, bodies falling under drag, and taps through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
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
    box.SetSize(size);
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

// Boxes that share an axis exactly are decided by their face axes alone. Each case is also met
// inside a parent turned so that no axis is shared any more, where every axis is tried: both must
// give the case's answer, as a trigger and as a collision.
TEST_F(Physics3D, BoxesSharingAnAxisMeetAsWhenEveryAxisIsTried) {
  struct Case {
    const char* name;
    Vector3 turnA;  // the mover, a unit box at the origin
    Vector3 at, turn, scale;  // the other box
    bool meets;
  };
  const Case cases[] = {
      {"resting face to face, turned about the upright", {}, {0, 1, 0}, {0, 30, 0}, {1, 1, 1}, true},
      {"a hair above", {}, {0, 1.001f, 0}, {0, 30, 0}, {1, 1, 1}, false},
      {"both turned about the upright, side by side", {0, 20, 0}, {0.9f, 0, 0.5f}, {0, 65, 0}, {1, 1, 1}, true},
      {"a corner into a side", {}, {1.2f, 0, 0}, {0, 45, 0}, {1, 1, 1}, true},
      {"a corner short of a side", {}, {1.22f, 0, 0}, {0, 45, 0}, {1, 1, 1}, false},
      {"bounds overlap, apart across its face", {}, {1.1f, 0, 1.1f}, {0, 45, 0}, {1, 1, 1}, false},
      {"bounds overlap, apart across the mover's face", {0, 45, 0}, {1.1f, 0, 1.1f}, {}, {1, 1, 1}, false},
      {"one inside the other", {}, {0.1f, 0.1f, 0}, {0, 30, 0}, {0.2f, 0.2f, 0.2f}, true},
      {"the axis across: a corner into a side", {}, {0, 1.2f, 0}, {45, 0, 0}, {1, 1, 1}, true},
      {"the axis across: a corner short", {}, {0, 1.22f, 0}, {45, 0, 0}, {1, 1, 1}, false},
      {"the axis along: a corner short", {}, {0, 1.22f, 0}, {0, 0, 45}, {1, 1, 1}, false},
      {"long and thin, turned, its end in", {}, {2, 0, -0.5f}, {0, 30, 0}, {4, 0.2f, 0.2f}, true},
      {"long and thin, turned, its end short", {}, {2, 0, -0.2f}, {0, 30, 0}, {4, 0.2f, 0.2f}, false},
      {"nearly parallel, sunk in", {}, {0, 0.999f, 0}, {0.01f, 30, 0}, {1, 1, 1}, true},
      {"nearly parallel, a hair above", {}, {0, 1.001f, 0}, {0.01f, 30, 0}, {1, 1, 1}, false},
  };
  for (const auto& c : cases)
    for (const Vector3 frame : {Vector3{}, Vector3{17, 29, 41}})
      for (const bool trigger : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (frame == Vector3{} ? "" : ", turned as one") + (trigger ? "" : ", colliding"));
        ContactLog::lines.clear();
        auto& pair = Object("Pair", {}, frame);
        auto& a = Object("A", {}, c.turnA);
        a.transform().SetParent(&pair.transform());
        Mover(a);
        a.AddComponent<BoxCollider>().isTrigger = trigger;
        auto& b = Object("B", c.at, c.turn, c.scale);
        b.transform().SetParent(&pair.transform());
        b.AddComponent<BoxCollider>();
        t.Frames(1);
        EXPECT_EQ(Count(trigger ? "A.TriggerEnter:B" : "A.CollisionEnter:B"), c.meets ? 1 : 0);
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
    Object("Ball", {5, 0, 5}).AddComponent<SphereCollider>().SetRadius(1);
    // A quad standing in the plane z = 5, texture coordinates from (0, 0) to (1, 1) over it.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    Object("Quad", {0, 5, 5}).AddComponent<MeshCollider>().SetSharedMesh(mesh);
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

// A ray sees every change made since the last one, with no frame between them.
TEST_F(Physics3D, ARaySeesWhatChangedSinceTheLastRay) {
  const Vector3 origin{0, 0, 0}, ahead{0, 0, 1};  // meets the box's near face at 4
  struct Case {
    const char* name;
    std::function<void(GameObject& box)> change;
    const char* hit;  // nullptr: none
    float distance;
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); }, nullptr, 0},
      {"object deactivated", [](GameObject& b) { b.SetActive(false); }, nullptr, 0},
      {"parent deactivated",
       [this](GameObject& b) {
         auto& holder = Object("Holder", {});
         b.transform().SetParent(&holder.transform());
         holder.SetActive(false);
       },
       nullptr, 0},
      {"destroyed", [this](GameObject& b) { t->DestroyImmediate(b); }, nullptr, 0},
      {"moved aside", [](GameObject& b) { b.transform().SetPosition({5, 5, 5}); }, nullptr, 0},
      {"moved nearer", [](GameObject& b) { b.transform().SetPosition({0, 0, 3}); }, "Box", 2},
      {"grown", [](GameObject& b) { b.GetComponent<BoxCollider>()->SetSize({4, 4, 4}); }, "Box", 3},
      {"centre moved", [](GameObject& b) { b.GetComponent<BoxCollider>()->SetCenter({0, 0, -2}); }, "Box", 2},
      {"scaled", [](GameObject& b) { b.transform().SetLocalScale({1, 1, 3}); }, "Box", 2},
      {"layer left out of the mask", [](GameObject& b) { b.SetLayer(9); }, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Box("Box", {0, 0, 5}, {2, 2, 2});
    box.gameObject().SetLayer(8);
    ASSERT_EQ(Physics::Raycast(origin, ahead, 1000, 1 << 8)->collider, &box);
    c.change(box.gameObject());
    const auto hit = Physics::Raycast(origin, ahead, 1000, 1 << 8);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
    if (auto* left = t->Find("Box")) t->DestroyImmediate(*left);
    if (auto* holder = t->Find("Holder")) t->DestroyImmediate(*holder);
  }
}

// A move or turn changes where a collider stands and nothing else: what an earlier change made of
// its activity, layer, scale and body stays, and a change that comes with the move still counts.
// A ray follows each step, so each is taken in on its own unless the step holds both.
TEST_F(Physics3D, AMoveKeepsWhatEarlierChangesMade) {
  const Vector3 origin{0, 0, 0}, ahead{0, 0, 1};  // meets the box's near face at 4 as it stands
  struct Scene {
    GameObject& holder;  // the box's parent, at the origin
    BoxCollider& box;    // 2 x 2 x 2 at (0, 0, 5), on layer 8
    GameObject& carrier;  // a kinematic body at the origin, with no collider
  };
  struct Case {
    const char* name;
    std::vector<std::function<void(Scene&)>> steps;
    const char* hit;   // nullptr: none
    float distance;
    const char* body;  // the hit's body's object; nullptr: none
  };
  const auto moveHolder = [](Scene& s) { s.holder.transform().SetLocalPosition({0, 0, -1}); };
  const auto scaleHolder = [](Scene& s) { s.holder.transform().SetLocalScale({1, 1, 2}); };
  const auto moveBoxNearer = [](Scene& s) { s.box.transform().SetLocalPosition({0, 0, 3}); };
  const auto underCarrier = [](Scene& s) { s.box.transform().SetParent(&s.carrier.transform(), true); };
  const auto moveCarrier = [](Scene& s) { s.carrier.transform().SetLocalPosition({0, 0, -1}); };
  const Case cases[] = {
      {"switched off, then moved", {[](Scene& s) { s.box.SetEnabled(false); }, moveBoxNearer}, nullptr, 0, nullptr},
      {"switched off, moved, switched on", {[](Scene& s) { s.box.SetEnabled(false); }, moveBoxNearer,
                                            [](Scene& s) { s.box.SetEnabled(true); }}, "Box", 2, nullptr},
      {"its holder switched off, then moved", {[](Scene& s) { s.holder.SetActive(false); }, moveHolder}, nullptr, 0, nullptr},
      {"put on another layer, then moved", {[](Scene& s) { s.box.gameObject().SetLayer(9); }, moveBoxNearer}, nullptr, 0,
       nullptr},
      {"its holder scaled, then moved", {scaleHolder, moveHolder}, "Box", 7, nullptr},
      {"its holder moved, then scaled", {moveHolder, scaleHolder}, "Box", 7, nullptr},
      {"its holder scaled and moved in one go", {[&](Scene& s) { scaleHolder(s); moveHolder(s); }}, "Box", 7, nullptr},
      {"its holder moved and scaled in one go", {[&](Scene& s) { moveHolder(s); scaleHolder(s); }}, "Box", 7, nullptr},
      {"its holder turned about, then moved", {[](Scene& s) { s.holder.transform().SetLocalEulerAngles({0, 180, 0}); },
                                               [](Scene& s) { s.holder.transform().SetLocalPosition({0, 0, 10}); }},
       "Box", 4, nullptr},
      {"put under a body, then the body moved", {underCarrier, moveCarrier}, "Box", 3, "Carrier"},
      {"put under a body and moved with it in one go", {[&](Scene& s) { underCarrier(s); moveCarrier(s); }}, "Box", 3,
       "Carrier"},
      {"taken off the body again, then the body moved",
       {underCarrier, [](Scene& s) { s.box.transform().SetParent(&s.holder.transform(), true); }, moveCarrier}, "Box", 4,
       nullptr},
      {"a body of its own that goes again, then moved",
       {[](Scene& s) { s.box.gameObject().AddComponent<Rigidbody>().useGravity = false; },
        [this](Scene& s) { t->DestroyImmediate(*s.box.gameObject().GetComponent<Rigidbody>()); }, moveBoxNearer},
       "Box", 2, nullptr},
      {"a body added to its holder, then the holder moved",
       {[](Scene& s) { s.holder.AddComponent<Rigidbody>().isKinematic = true; }, moveHolder}, "Box", 3, "Holder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& holder = Object("Holder", {});
    auto& box = Box("Box", {0, 0, 5}, {2, 2, 2});
    box.transform().SetParent(&holder.transform(), false);
    box.gameObject().SetLayer(8);
    auto& carrier = Object("Carrier", {});
    carrier.AddComponent<Rigidbody>().isKinematic = true;
    Scene scene{holder, box, carrier};
    ASSERT_EQ(Physics::Raycast(origin, ahead, 1000, 1 << 8)->collider, &box);
    std::optional<engine::RaycastHit> hit;
    for (const auto& step : c.steps) {
      step(scene);
      hit = Physics::Raycast(origin, ahead, 1000, 1 << 8);
    }
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (hit) {
      EXPECT_EQ(hit->collider->gameObject().name, c.hit);
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
      ASSERT_EQ(hit->rigidbody != nullptr, c.body != nullptr);
      if (c.body) {
        EXPECT_EQ(hit->rigidbody->gameObject().name, c.body);
      }
    }
    t.Frames(1);  // the steps' changes through a fixed step too, before the objects go
    t->DestroyImmediate(holder);
    t->DestroyImmediate(carrier);
  }
}

// A mesh collider whose mesh is taken away stands for nothing, even when it is moved afterwards.
TEST_F(Physics3D, AMeshColliderWithoutItsMeshMeetsNothingWhereverItGoes) {
  auto& gate = Box("Gate", {});
  gate.isTrigger = true;
  gate.gameObject().AddComponent<ContactLog>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  auto& plate = Object("Plate", {10, 0, 0});
  Mover(plate);
  auto& collider = plate.AddComponent<MeshCollider>();
  collider.SetSharedMesh(mesh);
  t.Frames(1);
  collider.SetSharedMesh(nullptr);
  t.Frames(1);
  plate.transform().SetLocalPosition({0, 0, 0});
  t.Frames(2);
  EXPECT_EQ(Count("Gate.TriggerEnter:Plate"), 0) << "moved onto the trigger without its mesh";
  collider.SetSharedMesh(mesh);
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerEnter:Plate"), 1) << "its mesh back, where it now stands";
}

TEST_F(Rays3D, ARayMeetsAChildWhereItsParentHasJustTakenIt) {
  auto& parent = Object("Parent", {0, 0, 0});
  auto& child = Object("Child", {0, 0, 20});
  child.transform().SetParent(&parent.transform(), false);
  child.AddComponent<SphereCollider>();
  const Vector3 down{0, -1, 0};
  ASSERT_TRUE(Physics::Raycast({0, 10, 20}, down).has_value());
  parent.transform().SetPosition({30, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 10, 20}, down).has_value()) << "not where it stood";
  const auto hit = Physics::Raycast({30, 10, 20}, down);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name, "Child");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  parent.transform().SetLocalEulerAngles({0, 90, 0});  // the child swings round to (50, 0, 0)
  EXPECT_FALSE(Physics::Raycast({30, 10, 20}, down).has_value());
  EXPECT_TRUE(Physics::Raycast({50, 10, 0}, down).has_value());
  child.GetComponent<SphereCollider>()->SetRadius(3);
  EXPECT_NEAR(Physics::Raycast({50, 10, 0}, down)->distance, 7, 1e-4f);
}

// A collider that only moved is carried along, on an object of its own as under parents: a ray
// meets it where the transform says it stands.
TEST_F(Physics3D, AMovedColliderIsMetWhereItStandsHoweverItIsHeld) {
  struct Holders {
    GameObject& top;     // at (10, 0, 0), turned a quarter about y
    GameObject& middle;  // under the top one, 2 along its x
    GameObject& ball;    // a sphere of radius 0.5
  };
  struct Case {
    const char* name;
    int depth;  // of the ball: 0 on its own, 1 under the middle one alone, 2 under both
    std::function<void(Holders&)> move;
  };
  const Case cases[] = {
      {"on its own", 0, [](Holders& h) { h.ball.transform().SetLocalPosition({3, 1, 2}); }},
      {"moved under a still parent", 1, [](Holders& h) { h.ball.transform().SetLocalPosition({1, 1, -2}); }},
      {"its parent moved", 1, [](Holders& h) { h.middle.transform().SetLocalPosition({-4, 2, 1}); }},
      {"moved two levels down", 2, [](Holders& h) { h.ball.transform().SetLocalPosition({0, 0, 3}); }},
      {"its grandparent moved", 2, [](Holders& h) { h.top.transform().SetLocalPosition({-6, 1, 4}); }},
      {"its grandparent turned", 2, [](Holders& h) { h.top.transform().SetLocalEulerAngles({0, 200, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Holders h{Object("Top", {10, 0, 0}, {0, 90, 0}), Object("Middle", {2, 0, 0}), Object("Ball", {1, 0, 1})};
    if (c.depth == 2) h.middle.transform().SetParent(&h.top.transform(), false);
    if (c.depth >= 1) h.ball.transform().SetParent(&h.middle.transform(), false);
    h.ball.AddComponent<SphereCollider>();
    const auto expectMet = [&] {
      const Vector3 at = h.ball.transform().position();
      const auto hit = Physics::Raycast(at + Vector3{0, 20, 0}, {0, -1, 0});
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(&hit->collider->gameObject(), &h.ball);
      EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
    };
    expectMet();
    c.move(h);
    expectMet();
    t.Frames(1);
    c.move(h);  // written again unchanged: nothing moves
    expectMet();
    t->DestroyImmediate(h.ball);  // the deepest first, so each goes by itself
    t->DestroyImmediate(h.middle);
    t->DestroyImmediate(h.top);
  }
}

// A bar turns with its object's angles, its parent's turn and its rotation, and each move after a
// turn carries it as it is turned then, whichever way the turn came.
TEST_F(Physics3D, AMovedBarLiesAsItIsTurnedNow) {
  enum Lies { kAlongX, kAlongZ, kUpright };  // the bar's long side
  struct Step {
    std::function<void(GameObject& bar, GameObject& holder)> change;
    Lies lies;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const auto moveTo = [](Vector3 at) { return [at](GameObject& bar, GameObject&) { bar.transform().SetPosition(at); }; };
  const auto turnTo = [](float y) {
    return [y](GameObject& bar, GameObject&) { bar.transform().SetLocalEulerAngles({0, y, 0}); };
  };
  const auto turnAbout = [](Vector3 angles) {
    return [angles](GameObject& bar, GameObject&) { bar.transform().SetLocalEulerAngles(angles); };
  };
  const auto turnAndMove = [](float y, Vector3 at) {
    return [y, at](GameObject& bar, GameObject&) {
      bar.transform().SetLocalEulerAngles({0, y, 0});
      bar.transform().SetPosition(at);
    };
  };
  const Case cases[] = {
      {"moved without a turn", {{moveTo({3, 0, 1}), kAlongX}, {moveTo({-2, 0, 4}), kAlongX}}},
      {"turned a quarter, then moved", {{turnTo(90), kAlongZ}, {moveTo({3, 0, 1}), kAlongZ}, {moveTo({-2, 0, 4}), kAlongZ}}},
      {"turned and moved in one go", {{turnAndMove(90, {3, 0, 1}), kAlongZ}, {moveTo({-2, 0, 4}), kAlongZ}}},
      {"turned a quarter and back, then moved", {{turnTo(90), kAlongZ}, {turnTo(0), kAlongX}, {moveTo({3, 0, 1}), kAlongX}}},
      {"turned a whole turn, then moved", {{turnTo(360), kAlongX}, {moveTo({3, 0, 1}), kAlongX}, {turnTo(450), kAlongZ}}},
      {"turned by its rotation, then moved",
       {{[](GameObject& bar, GameObject&) { bar.transform().SetRotation(engine::Quaternion::Euler({0, 90, 0})); }, kAlongZ},
        {moveTo({3, 0, 1}), kAlongZ}}},
      {"turned by its parent, taken off it, then moved",
       {{[](GameObject& bar, GameObject& holder) { bar.transform().SetParent(&holder.transform(), true); }, kAlongX},
        {[](GameObject&, GameObject& holder) { holder.transform().SetLocalEulerAngles({0, 90, 0}); }, kAlongZ},
        {[](GameObject& bar, GameObject&) { bar.transform().SetParent(nullptr, true); }, kAlongZ},
        {moveTo({3, 0, 1}), kAlongZ},
        {turnTo(0), kAlongX}}},
      // Each angle on its own counts: a turn that changes only one of them is a turn.
      {"moved, stood up about z, moved again",
       {{moveTo({3, 0, 1}), kAlongX}, {turnAbout({0, 0, 90}), kUpright}, {moveTo({-2, 0, 4}), kUpright}}},
      {"stood up, then laid along z about x", {{turnAbout({0, 0, 90}), kUpright}, {moveTo({3, 0, 1}), kUpright},
                                               {turnAbout({90, 0, 90}), kAlongZ}, {moveTo({-2, 0, 4}), kAlongZ}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& holder = Object("Holder", {0, 0, 0});
    auto& bar = Box("Bar", {0, 0, 0}, {4, 1, 1}).gameObject();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      c.steps[i].change(bar, holder);
      const Vector3 at = bar.transform().position();
      const auto met = [&](Vector3 off) { return Physics::Raycast(at + off + Vector3{0, 10, 0}, {0, -1, 0}).has_value(); };
      EXPECT_EQ(met({1.5f, 0, 0}), c.steps[i].lies == kAlongX);
      EXPECT_EQ(met({-1.5f, 0, 0}), c.steps[i].lies == kAlongX);
      EXPECT_EQ(met({0, 0, 1.5f}), c.steps[i].lies == kAlongZ);
      EXPECT_TRUE(met({}));
      if (i % 2 == 1) t.Frames(1);  // some steps through a fixed step as well
    }
    t->DestroyImmediate(bar);
    t->DestroyImmediate(holder);
  }
}

TEST_F(Rays3D, AMeshIsMetByTheVerticesItHasNow) {
  auto& mesh = *t->Find("Quad")->GetComponent<MeshCollider>()->sharedMesh();
  ASSERT_TRUE(Physics::Raycast({0.5f, 5.5f, 0}, {0, 0, 1}).has_value());
  // The same quad, moved up by 10 in its own space: the old place is empty now.
  mesh.SetVertices({{-1, 9, 0}, {1, 9, 0}, {1, 11, 0}, {-1, 11, 0}});
  EXPECT_FALSE(Physics::Raycast({0.5f, 5.5f, 0}, {0, 0, 1}).has_value());
  const auto hit = Physics::Raycast({0.5f, 15.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name, "Quad");
  EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-5f);
  t->Find("Quad")->GetComponent<MeshCollider>()->SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({0.5f, 15.5f, 0}, {0, 0, 1}).has_value()) << "a collider without a mesh is met by nothing";
}

// Whichever coordinate is not a number.
TEST_F(Physics3D, AColliderPlacedAtNoNumberHidesNoOther) {
  const float nan = std::nanf("");
  const Vector3 places[] = {{nan, 0, 0}, {6, nan, 0}, {6, 0, nan}};
  for (const Vector3 place : places) {
    SCOPED_TRACE(::testing::Message() << place.x << " " << place.y << " " << place.z);
    std::vector<BoxCollider*> row;
    for (int i = 0; i < 8; ++i) row.push_back(&Box("Box" + std::to_string(i), {static_cast<float>(i) * 2, 0, 0}));
    row[3]->transform().SetPosition(place);
    t.Frames(1);
    for (int i = 0; i < 8; ++i) {
      const auto hit = Physics::Raycast({static_cast<float>(i) * 2, 10, 0}, {0, -1, 0});
      EXPECT_EQ(hit.has_value(), i != 3) << i;
    }
    row[3]->transform().SetPosition({6, 0, 0});
    EXPECT_TRUE(Physics::Raycast({6, 10, 0}, {0, -1, 0}).has_value()) << "back at a number, it is met again";
    for (BoxCollider* box : row) t->DestroyImmediate(box->gameObject());
  }
}

// Many colliders come, move far and near, and go: every ray still finds the nearest as they stand.
TEST_F(Physics3D, AFieldKeepsAnsweringAsItsCollidersComeMoveAndGo) {
  constexpr int kSide = 12;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < kSide * kSide; ++i)
    boxes.push_back(&Box("Cell", {static_cast<float>(i % kSide) * 3, 0, static_cast<float>(i / kSide) * 3}).gameObject());
  // Down onto every cell's top (0.5 high) and between the cells, in turn moved and re-placed.
  auto expectField = [&](const std::function<Vector3(int)>& at) {
    for (int i = 0; i < kSide * kSide; ++i) {
      const Vector3 p = at(i);
      const auto hit = Physics::Raycast(p + Vector3{0, 20, 0}, {0, -1, 0});
      ASSERT_TRUE(hit.has_value()) << i;
      EXPECT_EQ(&hit->collider->gameObject(), boxes[static_cast<std::size_t>(i)]) << i;
      EXPECT_NEAR(hit->distance, 19.5f, 1e-4f) << i;
      EXPECT_FALSE(Physics::Raycast(p + Vector3{1.5f, 20, 0}, {0, -1, 0}).has_value()) << i;
    }
  };
  const auto home = [](int i) { return Vector3{static_cast<float>(i % kSide) * 3, 0, static_cast<float>(i / kSide) * 3}; };
  expectField(home);
  for (int round = 1; round <= 3; ++round) {  // scattered far, a step at a time, then swapped round
    const auto away = [&](int i) { return home(i) * static_cast<float>(round * 10) + Vector3{0, static_cast<float>(round), 0}; };
    for (int i = 0; i < kSide * kSide; ++i) boxes[static_cast<std::size_t>(i)]->transform().SetPosition(away(i));
    t.Frames(1);
    expectField(away);
  }
  for (int i = 0; i < kSide * kSide; i += 2) boxes[static_cast<std::size_t>(i)]->SetActive(false);
  for (int i = 1; i < kSide * kSide; i += 2) boxes[static_cast<std::size_t>(i)]->transform().SetPosition(home(i));
  for (int i = 0; i < kSide * kSide; ++i) {
    const auto hit = Physics::Raycast(home(i) + Vector3{0, 20, 0}, {0, -1, 0});
    EXPECT_EQ(hit.has_value(), i % 2 == 1) << i;
  }
  for (int i = 0; i < kSide * kSide; i += 2) boxes[static_cast<std::size_t>(i)]->SetActive(true);
  for (int i = 0; i < kSide * kSide; i += 2) boxes[static_cast<std::size_t>(i)]->transform().SetPosition(home(i));
  expectField(home);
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

// A step's contacts go out by pair, whatever order they were found in: enters and stays in the
// order of the pairs' colliders (both sides of a pair, the older collider's first), then the exits.
TEST_F(Physics3D, ContactsGoOutInTheOrderOfTheirPairs) {
  for (const char* name : {"G1", "G2", "G3"}) {
    auto& gate = Box(name, {name[1] == '1' ? 0.f : name[1] == '2' ? 10.f : 2.f, 0, 0});
    gate.isTrigger = true;
    gate.gameObject().AddComponent<ContactLog>();
  }
  // The first mover, found first, meets the first and the last gate; the second the middle one.
  auto& m1 = Object("M1", {1, 0, 0});
  Mover(m1);
  m1.AddComponent<BoxCollider>().SetSize({2.2f, 1, 1});
  auto& m2 = Object("M2", {10, 0, 0});
  Mover(m2);
  m2.AddComponent<BoxCollider>();
  t.Frames(1);
  EXPECT_EQ(ContactLog::lines, (std::vector<std::string>{"G1.TriggerEnter:M1", "M1.TriggerEnter:G1", "G2.TriggerEnter:M2",
                                                         "M2.TriggerEnter:G2", "G3.TriggerEnter:M1", "M1.TriggerEnter:G3"}));
  ContactLog::lines.clear();
  m1.transform().SetPosition({1.8f, 0, 0});  // off the first gate, still on the last
  t.Frames(1);
  EXPECT_EQ(ContactLog::lines, (std::vector<std::string>{"G2.TriggerStay:M2", "M2.TriggerStay:G2", "G3.TriggerStay:M1",
                                                         "M1.TriggerStay:G3", "G1.TriggerExit:M1", "M1.TriggerExit:G1"}));
}

// Which body a collider belongs to decides whether it meets anything; it may change at run time.
TEST_F(Physics3D, ACollidersBodyMayComeGoOrChangeWithItsParent) {
  auto& gate = Box("Gate", {});
  gate.isTrigger = true;
  gate.gameObject().AddComponent<ContactLog>();
  auto& part = Object("Part", {0.5f, 0, 0});
  part.AddComponent<BoxCollider>();
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerEnter:Part"), 0) << "two colliders without a body do not meet";
  auto& carrier = Object("Carrier", {5, 0, 0});
  Mover(carrier).isKinematic = true;
  part.transform().SetParent(&carrier.transform(), true);
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerEnter:Part"), 1) << "under a body, it meets the trigger";
  EXPECT_EQ(Count("Carrier.TriggerEnter:Gate"), 1) << "and the body's object hears of it";
  part.transform().SetParent(nullptr, true);
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerExit:Part"), 1) << "taken off the body, it stands still again";
  auto& own = part.AddComponent<Rigidbody>();
  own.useGravity = false;
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerEnter:Part"), 2) << "a body of its own, added at run time";
  t->DestroyImmediate(own);
  t.Frames(1);
  EXPECT_EQ(Count("Gate.TriggerExit:Part"), 2) << "and gone again";
}

// A body moved by its transform a little each frame, the way a sweeping enemy goes, then by jumps.
TEST_F(Physics3D, ATravellingBodyMeetsEachColliderOnItsWayOnce) {
  constexpr int kPosts = 10;
  for (int i = 0; i < kPosts; ++i) Box("Post" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0});
  auto& sweeper = Object("Sweeper", {-3, 0, 0});
  Mover(sweeper).isKinematic = true;
  sweeper.AddComponent<BoxCollider>().isTrigger = true;
  for (float x = -3; x <= kPosts * 3; x += 0.2f) {
    sweeper.transform().SetPosition({x, 0, 0});
    t.Frames(1);
  }
  for (int i = 0; i < kPosts; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Count("Sweeper.TriggerEnter:Post" + std::to_string(i)), 1);
    EXPECT_EQ(Count("Sweeper.TriggerExit:Post" + std::to_string(i)), 1);
  }
  for (int i = kPosts - 1; i >= 0; i -= 3) {  // straight onto every third post, back to front
    sweeper.transform().SetPosition({static_cast<float>(i) * 3, 0, 0});
    t.Frames(1);
    EXPECT_EQ(Count("Sweeper.TriggerEnter:Post" + std::to_string(i)), 2) << i;
  }
}

TEST_F(Physics3D, AShapeThatGrowsIntoAnotherStartsTouchingIt) {
  auto& gate = Box("Gate", {});
  gate.isTrigger = true;
  auto& ball = Object("Ball", {2, 0, 0});
  Mover(ball);
  auto& sphere = ball.AddComponent<SphereCollider>();
  t.Frames(1);
  EXPECT_EQ(Count("Ball.TriggerEnter:Gate"), 0);
  sphere.SetRadius(1.6f);
  t.Frames(1);
  EXPECT_EQ(Count("Ball.TriggerEnter:Gate"), 1);
  gate.SetSize({0.5f, 0.5f, 0.5f});
  t.Frames(1);
  EXPECT_EQ(Count("Ball.TriggerExit:Gate"), 1);
  gate.SetCenter({1, 0, 0});
  t.Frames(1);
  EXPECT_EQ(Count("Ball.TriggerEnter:Gate"), 2);
}

// Stays that nobody hears are not sent; one who comes to listen later must hear them all the same.
TEST_F(Physics3D, AListenerAddedDuringATouchHearsItsStaysFromTheNextStep) {
  struct Case {
    const char* where;  // the object the listener is added to
    const char* line;
  };
  for (const Case& c : {Case{"Gate", "Gate.TriggerStay:Ball"}, Case{"Ball", "Ball.TriggerStay:Gate"},
                        Case{"Carrier", "Carrier.TriggerStay:Gate"}}) {
    SCOPED_TRACE(c.where);
    ContactLog::lines.clear();
    Box("Gate", {}).isTrigger = true;
    auto& carrier = Object("Carrier", {0.5f, 0, 0});
    carrier.AddComponent<Rigidbody>().useGravity = false;  // the ball's body, on its parent
    auto& ball = Object("Ball", {});
    ball.transform().SetParent(&carrier.transform());
    ball.AddComponent<SphereCollider>();
    t.Frames(2);
    EXPECT_TRUE(ContactLog::lines.empty());
    t->Find(c.where)->AddComponent<ContactLog>();
    t.Frames(2);
    EXPECT_EQ(Count(c.line), 2);
    t->DestroyImmediate(*t->Find("Gate"));
    t->DestroyImmediate(carrier);
  }
}

// Enters and exits that no behaviour heard when the step began still reach one added since: by
// the handler of an earlier event of the same step (which may then cast a ray, and so bring the
// world up to date), or between the steps while the pair touched.
TEST_F(Physics3D, AListenerAddedJustBeforeAnEnterOrExitHearsIt) {
  enum class Added { ByAnEarlierEnter, ByAnEnterBeforeTheExit, BetweenTheSteps };
  struct Case {
    const char* name;
    Added added;
    bool castAfter;  // the handler that adds the listener casts a ray next
    const char* line;
  };
  const Case cases[] = {
      {"by an earlier pair's enter", Added::ByAnEarlierEnter, false, "Gate2.TriggerEnter:Runner"},
      {"by an earlier pair's enter, a ray after", Added::ByAnEarlierEnter, true, "Gate2.TriggerEnter:Runner"},
      {"by an enter of the step it exits in", Added::ByAnEnterBeforeTheExit, false, "Gate2.TriggerExit:Runner"},
      {"by an enter of the step it exits in, a ray after", Added::ByAnEnterBeforeTheExit, true, "Gate2.TriggerExit:Runner"},
      {"between the steps", Added::BetweenTheSteps, false, "Gate2.TriggerExit:Runner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog::lines.clear();
    // The first pair comes first in a step: its colliders were made first.
    auto& gate1 = Box("Gate1", {10, 0, 0});
    gate1.isTrigger = true;
    gate1.gameObject().AddComponent<ContactLog>();
    auto& listened = Object("Listened", {20, 0, 0});
    Mover(listened).isKinematic = true;
    listened.AddComponent<BoxCollider>();
    // The second pair: nobody hears it to begin with.
    auto& gate2 = Box("Gate2", {});
    gate2.isTrigger = true;
    auto& runner = Object("Runner", c.added == Added::ByAnEarlierEnter ? Vector3{30, 0, 0} : Vector3{});
    runner.AddComponent<Rigidbody>().isKinematic = true;
    runner.AddComponent<BoxCollider>();
    ContactLog::react = [&](ContactLog& self, Collider&) {
      if (self.gameObject().name != "Gate1" || gate2.gameObject().GetComponent<ContactLog>()) return;
      gate2.gameObject().AddComponent<ContactLog>();
      if (c.castAfter) Physics::Raycast({0, 10, 0}, {0, -1, 0});
    };
    t.Frames(1);
    switch (c.added) {
      case Added::ByAnEarlierEnter:
        runner.transform().SetPosition({});
        listened.transform().SetPosition({10, 0, 0});
        break;
      case Added::ByAnEnterBeforeTheExit:
        runner.transform().SetPosition({-20, 0, 0});
        listened.transform().SetPosition({10, 0, 0});
        break;
      case Added::BetweenTheSteps:
        gate2.gameObject().AddComponent<ContactLog>();
        runner.transform().SetPosition({-20, 0, 0});
        break;
    }
    t.Frames(1);
    ContactLog::react = nullptr;
    EXPECT_EQ(Count(c.line), 1);
    t->DestroyImmediate(gate1.gameObject());
    t->DestroyImmediate(listened);
    t->DestroyImmediate(gate2.gameObject());
    t->DestroyImmediate(runner);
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

// A body falls through the world as a body of its own does, whatever holds it, and stands still
// while it or a parent is switched off.
TEST_F(Physics3D, ABodyFallsInTheWorldHoweverItIsHeld) {
  struct Case {
    const char* name;
    bool underParent;
    Vector3 parentTurn, parentScale;
    bool parentActive, selfActive;
    bool falls;
  };
  const Case cases[] = {
      {"on its own", false, {}, {1, 1, 1}, true, true, true},
      {"under a parent turned and scaled", true, {30, 60, 10}, {2, 0.5f, 3}, true, true, true},
      {"under a plain parent", true, {}, {1, 1, 1}, true, true, true},
      {"switched off", false, {}, {1, 1, 1}, true, false, false},
      {"under a parent switched off", true, {}, {1, 1, 1}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& lone = Object("Lone", {0, 10, 0});
    lone.AddComponent<Rigidbody>().drag = 1;
    auto& parent = Object("Parent", {3, 4, 5}, c.parentTurn, c.parentScale);
    auto& held = Object("Held", {});
    if (c.underParent) held.transform().SetParent(&parent.transform(), false);
    held.transform().SetPosition({7, 10, -2});
    held.AddComponent<Rigidbody>().drag = 1;
    parent.SetActive(c.parentActive);
    held.SetActive(c.selfActive);
    const Vector3 start = held.transform().position();
    t.Frames(30);
    const Vector3 fell = lone.transform().position() - Vector3{0, 10, 0};
    const Vector3 moved = held.transform().position() - start;
    if (c.falls) {
      EXPECT_LT(fell.y, -1);
      EXPECT_NEAR(moved.x, 0, 1e-3f);
      EXPECT_NEAR(moved.y, fell.y, 1e-3f);
      EXPECT_NEAR(moved.z, 0, 1e-3f);
    } else {
      EXPECT_EQ(moved, Vector3{});
    }
    t->DestroyImmediate(lone);
    t->DestroyImmediate(parent);
    if (!c.underParent) t->DestroyImmediate(held);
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
