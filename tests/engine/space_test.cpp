// Transforms in 3-D: the Euler order the engine keeps, world placement under turned and scaled
// parents, and the moves and turns that games make, against hand-worked cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/concat.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/testing/test_run.hpp"

using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;
using engine::testing::TestRun;

namespace {

std::string Text(Vector3 v) {
  return engine::Concat("(", std::to_string(v.x), ", ", std::to_string(v.y), ", ", std::to_string(v.z), ")");
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what << ": " << Text(actual);
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what << ": " << Text(actual);
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what << ": " << Text(actual);
}

// Rotations compare as turns: (270, 90, 0) and (-90, 90, 0) are one rotation.
void ExpectTurned(const Transform& t, Vector3 euler, const std::string& what) {
  EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(euler)), 1e-3f)
      << what << ": " << Text(t.eulerAngles()) << ", not " << Text(euler);
}

class Space3D : public ::testing::Test {
 protected:
  TestRun t;
  Transform& Make(const std::string& name, Vector3 position = {}, Vector3 euler = {}, Vector3 scale = {1, 1, 1},
                  Transform* parent = nullptr) {
    Transform& made = t->CreateObject(name).transform();
    if (parent) made.SetParent(parent);
    made.SetLocalPosition(position);
    made.SetLocalEulerAngles(euler);
    made.SetLocalScale(scale);
    return made;
  }
};

// The order is Z, then X, then Y: each row tells it apart from the other orders.
TEST_F(Space3D, EulerAnglesTurnAboutZThenXThenYAsTransformPointDoes) {
  struct Case {
    Vector3 euler, point, turned;
  } cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // X first would give (0, 1, 0)
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // Y first would give (0, 0, 1)
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Y first would give (0, 0, -1)
      {{30, -45, 200}, {1, 2, 3}, {-1.23251f, -3.42379f, 0.87096f}},
  };
  for (const auto& c : cases) {
    const std::string what = Text(c.euler);
    Transform& object = Make("Turned", {}, c.euler);
    ExpectNear(object.TransformPoint(c.point), c.turned, "TransformPoint " + what);
    ExpectNear(object.rotation() * c.point, c.turned, "rotation " + what);
    ExpectNear(object.InverseTransformPoint(c.turned), c.point, "back " + what);
  }
}

TEST_F(Space3D, EulerAnglesComeBackFromARotationInTheRangeZeroTo360) {
  struct Case {
    Vector3 given, read;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},  {{-30, 200, 10}, {330, 200, 10}},
      {{0, 360, 0}, {0, 0, 0}},        {{0, -90, 0}, {0, 270, 0}},    {{89, 10, 20}, {89, 10, 20}},
      {{0, 0, -36}, {0, 0, 324}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.given).eulerAngles(), c.read, Text(c.given));
  // Straight up or down only y and z together are defined: z is read as 0 and the turn is kept.
  for (Vector3 gimbal : {Vector3{90, 30, 20}, Vector3{-90, 30, 20}}) {
    const Quaternion q = Quaternion::Euler(gimbal);
    EXPECT_EQ(q.eulerAngles().z, 0) << Text(gimbal);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.eulerAngles()), q), 1e-3f) << Text(gimbal);
  }
}

// The parent stands at (1, 2, 3), turned 90° about z and scaled (2, 3, 1); the child sits at local
// (1, 1, 0), turned 90° about y. Its position goes through the parent's scale: (2, 3, 0) turned to
// (-3, 2, 0). Its rotation does not: forward is the parent's x axis, (0, 1, 0).
TEST_F(Space3D, AChildOfATurnedScaledParent) {
  Transform& arm = Make("Arm", {1, 2, 3}, {0, 0, 90}, {2, 3, 1});
  Transform& hand = Make("Hand", {1, 1, 0}, {0, 90, 0}, {1, 1, 1}, &arm);
  ExpectNear(hand.position(), {-2, 4, 3}, "position");
  ExpectNear(hand.forward(), {0, 1, 0}, "forward");
  ExpectNear(hand.up(), {-1, 0, 0}, "up");
  ExpectNear(hand.right(), {0, 0, -1}, "right");
  ExpectTurned(hand, {270, 90, 0}, "world rotation");
  ExpectNear(hand.lossyScale(), {2, 3, 1}, "scale");
  // A point one unit ahead of the hand stands two world units ahead: the parent's x scale.
  ExpectNear(hand.TransformPoint({0, 0, 1}), {-2, 6, 3}, "a point ahead");
  ExpectNear(hand.InverseTransformPoint({-2, 6, 3}), {0, 0, 1}, "and back");

  hand.SetPosition({0, 0, 0});
  ExpectNear(hand.position(), {0, 0, 0}, "moved in the world");
  hand.SetEulerAngles({0, 0, 0});
  ExpectTurned(hand, {0, 0, 0}, "turned in the world");
  ExpectNear(hand.localEulerAngles(), {0, 0, 270}, "undoing the parent's turn");
}

TEST_F(Space3D, TranslateMovesAlongTheOwnAxesTurnedButNotScaledOrAlongTheWorlds) {
  Transform& parent = Make("Parent", {0, 0, 0}, {}, {2, 2, 2});
  Transform& mover = Make("Mover", {0, 0, 0}, {0, 0, 90}, {5, 5, 5}, &parent);
  mover.Translate({1, 0, 0});
  ExpectNear(mover.position(), {0, 1, 0}, "one world unit along its own x, which points up");
  ExpectNear(mover.localPosition(), {0, 0.5f, 0}, "half a unit of the doubled parent");
  mover.Translate({1, 0, 0}, Space::World);
  ExpectNear(mover.position(), {1, 1, 0}, "along the world's x");
}

TEST_F(Space3D, RotateTurnsAboutTheOwnAxesOrTheWorlds) {
  struct Case {
    std::string what;
    Vector3 start;
    bool aboutAxis;    // Rotate(axis, degrees) rather than Rotate(eulers)
    Vector3 turn;      // the Euler angles or the axis
    float degrees;
    Space space;
    Vector3 forward, up;
  } cases[] = {
      // Facing +x, a pitch about its own right axis (world -z) looks down.
      {"own pitch", {0, 90, 0}, false, {90, 0, 0}, 0, Space::Self, {0, -1, 0}, {1, 0, 0}},
      // The same pitch about the world's x leaves it facing +x and rolls its up onto +z.
      {"world pitch", {0, 90, 0}, false, {90, 0, 0}, 0, Space::World, {1, 0, 0}, {0, 0, 1}},
      {"own up axis", {0, 0, 90}, true, {0, 1, 0}, 90, Space::Self, {0, 1, 0}, {-1, 0, 0}},
      {"world up axis", {0, 0, 90}, true, {0, 1, 0}, 90, Space::World, {1, 0, 0}, {0, 0, 1}},
      {"no axis", {0, 0, 90}, true, {0, 0, 0}, 90, Space::World, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    Transform& object = Make(c.what, {}, c.start);
    if (c.aboutAxis) object.Rotate(c.turn, c.degrees, c.space);
    else object.Rotate(c.turn, c.space);
    ExpectNear(object.forward(), c.forward, c.what + " forward");
    ExpectNear(object.up(), c.up, c.what + " up");
  }
}

TEST_F(Space3D, TenTurnsOfMinus36DegreesAboutTheWorldZComeFullCircle) {
  Transform& circle = Make("Circle", {}, {0, 0, 0}, {1, 1, 1}, &Make("Spinner", {}, {0, 0, 30}));
  for (int turn = 1; turn <= 10; ++turn) {
    circle.Rotate({0, 0, -36}, Space::World);
    if (turn == 5) ExpectTurned(circle, {0, 0, 210}, "half way");
  }
  ExpectTurned(circle, {0, 0, 30}, "full circle");
}

TEST_F(Space3D, RotateAroundTurnsThePositionAndTheRotation) {
  Transform& object = Make("Satellite", {2, 0, 0});
  object.RotateAround({1, 0, 0}, {0, 0, 1}, 90);
  ExpectNear(object.position(), {1, 1, 0}, "position");
  ExpectTurned(object, {0, 0, 90}, "rotation");
  object.RotateAround(object.position(), {0, 0, 1}, 90);  // about its own position: it stays
  ExpectNear(object.position(), {1, 1, 0}, "in place");
  ExpectTurned(object, {0, 0, 180}, "turned in place");
}

TEST_F(Space3D, LookAtPointsForwardAtTheTarget) {
  struct Case {
    std::string what;
    Vector3 target, worldUp, euler, up;
  } cases[] = {
      {"ahead", {0, 0, 5}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
      {"right", {5, 0, 0}, {0, 1, 0}, {0, 90, 0}, {0, 1, 0}},
      {"behind", {0, 0, -5}, {0, 1, 0}, {0, 180, 0}, {0, 1, 0}},
      {"up and ahead", {0, 5, 5}, {0, 1, 0}, {-45, 0, 0}, {0, 0.7071f, -0.7071f}},
      // Along the up direction itself: the shortest turn from forward, its up tipped backwards.
      {"straight up", {0, 5, 0}, {0, 1, 0}, {-90, 0, 0}, {0, 0, -1}},
      {"straight down", {0, -5, 0}, {0, 1, 0}, {90, 0, 0}, {0, 0, 1}},
      {"ahead, world up +x", {0, 0, 5}, {1, 0, 0}, {0, 0, -90}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    Transform& looker = Make(c.what);
    looker.LookAt(c.target, c.worldUp);
    ExpectNear(looker.forward(), c.target.normalized(), c.what + " forward");
    ExpectNear(looker.up(), c.up, c.what + " up");
    ExpectTurned(looker, c.euler, c.what);
  }
}

TEST_F(Space3D, LookAtWorksInTheWorldUnderATurnedParentAndNotAtItsOwnPlace) {
  Transform& head = Make("Head", {1, 0, 0}, {}, {1, 1, 1}, &Make("Body", {0, 0, 0}, {0, 0, 45}));
  ExpectNear(head.position(), {0.70711f, 0.70711f, 0}, "placed by the turned body");
  head.LookAt({3.70711f, 3.70711f, 0});
  ExpectNear(head.forward(), Vector3{1, 1, 0}.normalized(), "towards the target");
  const Transform& target = Make("Target", {0.70711f, 0.70711f, 5});
  head.LookAt(target);
  ExpectNear(head.forward(), {0, 0, 1}, "towards a transform");
  ExpectNear(head.up(), {0, 1, 0}, "upright");
  head.LookAt(head.position());
  ExpectNear(head.forward(), {0, 0, 1}, "its own place turns it nowhere");
}

TEST_F(Space3D, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Transform& parent = Make("Parent", {5, 0, 0}, {0, 0, 90}, {2, 2, 2});
  Transform& kept = Make("Kept", {1, 2, 3}, {0, 30, 0});
  kept.SetParent(&parent, true);
  EXPECT_EQ(kept.parent(), &parent);
  ExpectNear(kept.position(), {1, 2, 3}, "world position");
  ExpectTurned(kept, {0, 30, 0}, "world rotation");
  ExpectNear(kept.lossyScale(), {1, 1, 1}, "world scale");
  ExpectNear(kept.localPosition(), {1, 2, 1.5f}, "local position");
  ExpectNear(kept.localScale(), {0.5f, 0.5f, 0.5f}, "local scale");

  kept.SetParent(nullptr, true);
  EXPECT_EQ(kept.parent(), nullptr);
  ExpectNear(kept.localPosition(), {1, 2, 3}, "back at the root");
  ExpectNear(kept.localScale(), {1, 1, 1}, "its own scale again");

  Transform& moved = Make("Moved", {1, 0, 0});
  moved.SetParent(&parent, false);
  ExpectNear(moved.localPosition(), {1, 0, 0}, "local kept");
  ExpectNear(moved.position(), {5, 2, 0}, "carried by the parent");

  Transform& child = Make("Child", {0, 1, 0}, {}, {1, 1, 1}, &kept);
  kept.SetParent(&child, true);  // under its own child: refused, nothing moves
  EXPECT_EQ(kept.parent(), nullptr);
  ExpectNear(kept.localPosition(), {1, 2, 3}, "refused");
  ExpectNear(kept.localEulerAngles(), {0, 30, 0}, "refused, angles as they were");
}

}  // namespace
