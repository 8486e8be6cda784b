// Fingers on placed objects: the one-finger turn and its threshold, the pinch and its angle and
// bounds, fingers that began on the UI, the resting finger's action and tap selection, driven
// frame by frame through the engine's touches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "zones/touch_controller.hpp"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFullTurn = 57.29578f / 15;  // degrees per frame with the default divisor

class TouchControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& camera = t->activeScene()->CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
  }

  TouchController& Placed(const std::string& name, Vector3 at = {}, bool marker = false) {
    auto& object = t->activeScene()->CreateObject(name);
    object.transform().SetLocalPosition(at);
    object.AddComponent<engine::BoxCollider>();
    auto& controller = object.AddComponent<TouchController>();
    if (marker) {
      auto& select = t->activeScene()->CreateObject(name + "Marker", object);
      select.SetActive(false);
      controller.SelectObject = &select;
    }
    t.Frames(1);
    return controller;
  }

  // A button over the lower-left quarter of the screen, on a canvas.
  void AddButtonOverLowerLeft() {
    auto& canvas = t->activeScene()->CreateObject("Canvas");
    canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    auto& button = t->activeScene()->CreateObject("Button", canvas);
    auto& shape = button.AddComponent<engine::RectShape>();
    shape.anchorMin = {0, 0};
    shape.anchorMax = {0.5f, 0.5f};
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
  }

  void Begin(int finger, Vector2 at) { t->input().BeginTouch(finger, at); }
  void Move(int finger, Vector2 to) { t->input().MoveTouch(finger, to); }
  void End(int finger) { t->input().EndTouch(finger); }
  void Frame() { t.Frames(1); }

  // One finger down, then one frame moving it by `step`.
  void Drag(Vector2 from, Vector2 step) {
    Begin(0, from);
    Frame();
    Move(0, from + step);
    Frame();
  }

  static float Turned(const TouchController& c) {
    return engine::Quaternion::Angle(engine::Quaternion::identity(), c.transform().rotation());
  }

  engine::testing::TestRun t;
};

TEST_F(TouchControllerTest, AOneFingerDragTurnsOnlyPastAThirdOfAPercentOfTheScreenWidth) {
  struct Case {
    int width;
    float pixels;
    bool turns;
  };
  const Case cases[] = {{1080, 3, false}, {1080, 4, true}, {720, 2, false}, {720, 3, true}, {1080, -4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.pixels) + " px");
    t->screen().portraitWidth = c.width;
    auto& object = Placed("Model" + std::to_string(c.width));
    Drag({700, 1500}, {c.pixels, 0});
    EXPECT_NEAR(Turned(object), c.turns ? kFullTurn : 0, 1e-3);
    EXPECT_EQ(object.isRotating, c.turns);
    End(0);
    Frame();
    t->Destroy(object.gameObject());
    Frame();
  }
}

TEST_F(TouchControllerTest, TheTurnDependsOnTheDragsDirectionNotItsSpeed) {
  auto& object = Placed("Model");
  Drag({700, 1500}, {200, 0});
  EXPECT_NEAR(Turned(object), kFullTurn, 1e-3);
  // Dragging right turns the object to its left about the up axis.
  EXPECT_NEAR(object.transform().eulerAngles().y, 360 - kFullTurn, 1e-3);
}

TEST_F(TouchControllerTest, OnlyFingersMovingInNearlyOppositeDirectionsScale) {
  struct Case {
    const char* name;
    Vector2 stepA, stepB;
    bool scales;
  };
  const float c131 = std::cos(49.f * 3.14159265f / 180), s131 = std::sin(49.f * 3.14159265f / 180);
  const Case cases[] = {
      {"one finger still (angle 0)", {-10, 0}, {0, 0}, false},
      {"at right angles", {-10, 0}, {0, 10}, false},
      {"131 degrees apart", {-10, 0}, {10 * c131, 10 * s131}, true},
      {"apart along one line", {-10, 0}, {10, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = Placed(c.name);
    Begin(0, {400, 960});
    Begin(1, {680, 960});
    Frame();
    Move(0, Vector2{400, 960} + c.stepA);
    Move(1, Vector2{680, 960} + c.stepB);
    Frame();
    const Vector3 s = object.transform().localScale();
    EXPECT_EQ(s.x != 1.f, c.scales) << s.x;
    EXPECT_EQ(object.isScaling, c.scales);
    End(0);
    End(1);
    Frame();
    t->Destroy(object.gameObject());
    Frame();
  }
}

TEST_F(TouchControllerTest, APinchScalesByAThousandthPerPixelUniformlyAndWithinItsBounds) {
  struct Case {
    Vector3 start;
    float apartPerFinger;  // pixels each finger moves away from the other
    float expected;
  };
  const Case cases[] = {
      {{1, 1, 1}, 10, 1.02f},     // 20 more pixels apart
      {{1, 1, 1}, -10, 0.98f},    // 20 fewer
      {{2.69f, 1, 1}, 50, 2.7f},  // the top bound
      {{0.31f, 1, 1}, -50, 0.3f}, // the bottom bound
      {{1, 2, 3}, 10, 1.02f},     // a non-uniform start ends uniform, from x
  };
  for (const auto& c : cases) {
    auto& object = Placed("Model");
    object.transform().SetLocalScale(c.start);
    Begin(0, {400, 960});
    Begin(1, {680, 960});
    Frame();
    Move(0, {400 - c.apartPerFinger, 960});
    Move(1, {680 + c.apartPerFinger, 960});
    Frame();
    const Vector3 s = object.transform().localScale();
    EXPECT_NEAR(s.x, c.expected, 1e-4);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.x, s.z);
    End(0);
    End(1);
    Frame();
    t->Destroy(object.gameObject());
    Frame();
  }
}

TEST_F(TouchControllerTest, ThreeFingersNeitherTurnNorScale) {
  auto& object = Placed("Model");
  Begin(0, {400, 960});
  Begin(1, {680, 960});
  Begin(2, {540, 500});
  Frame();
  Move(0, {300, 960});
  Move(1, {780, 960});
  Move(2, {640, 500});
  Frame();
  EXPECT_EQ(object.touchCount, 3);
  EXPECT_EQ(object.transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(Turned(object), 0, 1e-4);
}

TEST_F(TouchControllerTest, ATouchBegunOnAButtonTurnsNothingUntilATouchEnds) {
  AddButtonOverLowerLeft();
  auto& object = Placed("Model");
  Drag({200, 200}, {50, 0});  // begins on the button
  EXPECT_TRUE(object.isOnUI);
  Move(0, {300, 200});
  Frame();
  Move(0, {900, 1500});  // off the button now, still the same touch
  Frame();
  EXPECT_NEAR(Turned(object), 0, 1e-4);
  EXPECT_EQ(object.touchCount, 0);
  End(0);
  Frame();
  EXPECT_FALSE(object.isOnUI);
  Drag({900, 1500}, {50, 0});  // a new touch off the UI turns
  EXPECT_NEAR(Turned(object), kFullTurn, 1e-3);
}

TEST_F(TouchControllerTest, ARestingFingerFiresEveryFrameAndOnceMoreWhenLifted) {
  auto& object = Placed("Model");
  int fired = 0;
  object.onAction.AddListener([&] { ++fired; });
  Begin(0, {700, 1500});
  Frame();
  EXPECT_EQ(fired, 0) << "a finger that has just begun is not resting";
  t.Frames(5);
  EXPECT_EQ(fired, 5);
  End(0);
  Frame();
  EXPECT_EQ(fired, 6);
  // After a turn the finger no longer counts as resting until the finger count changes.
  Drag({700, 1500}, {50, 0});
  t.Frames(3);
  EXPECT_EQ(fired, 6);
  EXPECT_TRUE(object.isRotating);
}

TEST_F(TouchControllerTest, ATapSelectsAMarkedObjectAndDeselectsTheOneTappedBefore) {
  auto& left = Placed("Left", {-2, 0, 0}, true);
  auto& right = Placed("Right", {2, 0, 0}, true);
  auto tap = [&](const TouchController& c) {
    const Vector3 at = engine::Camera::main()->WorldToScreenPoint(c.transform().position());
    Begin(0, {at.x, at.y});
    Frame();
    End(0);
    Frame();
  };
  EXPECT_FALSE(left.selectedMode);
  Drag({700, 1500}, {50, 0});
  End(0);
  Frame();
  EXPECT_NEAR(Turned(left), 0, 1e-4) << "an unselected object reacts to no touch";

  tap(left);
  EXPECT_TRUE(left.selectedMode);
  EXPECT_TRUE(left.SelectObject->activeSelf());
  tap(right);
  EXPECT_TRUE(right.selectedMode);
  EXPECT_FALSE(left.selectedMode);
  EXPECT_FALSE(left.SelectObject->activeSelf());
  EXPECT_EQ(TouchController::CURRENT_OBJECT->Get(), &right);
  tap(right);
  EXPECT_FALSE(right.selectedMode) << "a second tap deselects";
}

TEST_F(TouchControllerTest, TheResetsActOnTheLastObjectThatStepped) {
  auto& object = Placed("Model");
  object.transform().SetLocalScale({2, 2, 2});
  object.transform().SetEulerAngles({0, 45, 0});
  object.ResetScale();
  object.ResetRotate();
  EXPECT_EQ(object.transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(Turned(object), 0, 1e-3);
  // With the object gone there is nothing to reset, and nothing breaks: a resting controller
  // (on a hidden object, it never steps) calls the resets with no live object to act on.
  auto& idle = t->activeScene()->CreateObject("Idle");
  idle.SetActive(false);
  auto& other = idle.AddComponent<TouchController>();
  idle.transform().SetLocalScale({2, 2, 2});
  t->Destroy(object.gameObject());
  Frame();
  EXPECT_FALSE(*TouchController::CUR_OBJ);
  other.ResetScale();
  other.ResetRotate();
  EXPECT_EQ(idle.transform().localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
