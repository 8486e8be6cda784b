// Fingers and the mouse as the app reads them frame by frame, and the camera's conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestRun;

namespace {

// One frame's touches as text, e.g. "1 Moved (110,190) d(10,-10)".
std::string Seen(const engine::Input& input) {
  // The phase's number is the index here, so these names must stand in the order in which
  // TouchPhase declares its values. A reordered enum would give wrong text, and a new value past
  // the fifth would read beyond the array.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string text;
  for (int i = 0; i < input.touchCount(); ++i) {
    const auto& t = input.GetTouch(i);
    // Rounds to the nearest pixel, so a small float error such as 109.9999 still prints as 110.
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    if (!text.empty()) text += "; ";
    text += std::to_string(t.fingerId) + " " + names[static_cast<int>(t.phase)] + " (" + n(t.position.x) + "," +
            n(t.position.y) + ") d(" + n(t.deltaPosition.x) + "," + n(t.deltaPosition.y) + ")";
  }
  return text;
}

// A press frame reads "down+held", a later one "held", and the release frame "up" alone, since the
// button no longer counts as held by then. With no button the text starts with the space, as in "
// @0,0".
std::string Mouse(const engine::Input& input) {
  std::string text = input.GetMouseButtonDown(0) ? "down" : input.GetMouseButtonUp(0) ? "up" : "";
  if (input.GetMouseButton(0)) text += text.empty() ? "held" : "+held";
  const Vector3 p = input.mousePosition();
  return text + " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

class Touches : public ::testing::Test {
 protected:
  TestRun t;
  // Bound from t, so it has to be declared after t: members are initialised in the order of
  // declaration.
  engine::Input& input = t->input();
  // Events fed since the last call show up through the frame run here, so a test feeds first and
  // calls this afterwards. Each call uses up one frame, even where its text is dropped.
  std::string Next() {
    t.Frames(1);
    return Seen(input);
  }
};

TEST_F(Touches, OneFingerGoesThroughEveryPhaseFrameByFrame) {
  input.BeginTouch(1, {100, 200});
  EXPECT_EQ(input.touchCount(), 0) << "a finger shows only from the next frame";
  EXPECT_EQ(Next(), "1 Began (100,200) d(0,0)");
  EXPECT_EQ(Next(), "1 Stationary (100,200) d(0,0)");
  // The delta is measured from the last frame's position, not from the last event: (110,190) less
  // (100,200) is (10,-10), and the stop at (105,195) leaves no trace.
  input.MoveTouch(1, {105, 195});
  input.MoveTouch(1, {110, 190});
  EXPECT_EQ(Next(), "1 Moved (110,190) d(10,-10)") << "moves within one frame add up";
  EXPECT_EQ(Next(), "1 Stationary (110,190) d(0,0)");
  input.MoveTouch(1, {130, 190});
  input.MoveTouch(1, {110, 190});
  EXPECT_EQ(Next(), "1 Stationary (110,190) d(0,0)") << "back where it was: it did not move this frame";
  input.EndTouch(1);
  EXPECT_EQ(Next(), "1 Ended (110,190) d(0,0)");
  EXPECT_EQ(Next(), "") << "an ended touch vanishes the frame after";
}

TEST_F(Touches, ATapFedBetweenTwoFramesIsSeenDownThenUp) {
  // A frame shows one phase per finger, so these four events need three frames. The move is folded
  // into the Began, which therefore starts at (12,22) with no delta; the Ended waits one frame;
  // the second press waits until that Ended has been shown.
  input.BeginTouch(4, {10, 20});
  input.MoveTouch(4, {12, 22});
  input.EndTouch(4);
  input.BeginTouch(4, {50, 60});  // the same finger presses again at once
  EXPECT_EQ(Next(), "4 Began (12,22) d(0,0)");
  EXPECT_EQ(Next(), "4 Ended (12,22) d(0,0)");
  EXPECT_EQ(Next(), "4 Began (50,60) d(0,0)");
  EXPECT_EQ(Next(), "4 Stationary (50,60) d(0,0)");
}

TEST_F(Touches, TwoFingersMoveAndLiftIndependently) {
  input.BeginTouch(0, {100, 100});
  input.BeginTouch(1, {300, 100});
  EXPECT_EQ(Next(), "0 Began (100,100) d(0,0); 1 Began (300,100) d(0,0)");
  input.MoveTouch(1, {320, 100});
  EXPECT_EQ(Next(), "0 Stationary (100,100) d(0,0); 1 Moved (320,100) d(20,0)");
  // A finger that ends keeps its place in the list for its Ended frame and drops out in the next
  // one.
  input.EndTouch(0);
  input.MoveTouch(1, {340, 100});
  EXPECT_EQ(Next(), "0 Ended (100,100) d(0,0); 1 Moved (340,100) d(20,0)");
  EXPECT_EQ(Next(), "1 Stationary (340,100) d(0,0)");
  // GetTouch takes a position in the list, not a finger id, so code that follows one finger has to
  // compare fingerId.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1) << "the remaining finger is now the first";
}

TEST_F(Touches, StrayEventsNeitherInventNorDuplicateFingers) {
  // Finger 7 was never put down, so its move and its lift are dropped rather than starting a
  // touch.
  input.MoveTouch(7, {1, 1});
  input.EndTouch(7);
  EXPECT_EQ(Next(), "");
  input.BeginTouch(2, {5, 5});
  Next();
  // Finger 2 is already down: the second press is ignored whole, and its position (9,9) does not
  // count as a move either.
  input.BeginTouch(2, {9, 9});
  EXPECT_EQ(Next(), "2 Stationary (5,5) d(0,0)");
  // One touch is present, so index 0 is the sole valid one; both sides of the range throw.
  EXPECT_THROW(input.GetTouch(1), std::out_of_range);
  EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

TEST_F(Touches, TheMouseMirrorsTheFirstFingerWithoutSpuriousPresses) {
  std::vector<std::string> frames;
  auto step = [&] {
    t.Frames(1);
    frames.push_back(Mouse(input));
  };
  step();
  input.BeginTouch(0, {100, 200});
  step();
  input.MoveTouch(0, {150, 250});
  input.BeginTouch(1, {700, 900});
  step();
  input.EndTouch(0);  // the second finger holds on: the button stays held, the pointer follows it
  step();
  input.EndTouch(1);
  step();
  step();
  // When the first finger lifts, the pointer jumps from (150,250) to (700,900) with neither "up"
  // nor "down" in between. The release comes with the last finger, and the pointer then stays
  // where that finger left.
  EXPECT_EQ(frames, (std::vector<std::string>{" @0,0", "down+held @100,200", "held @150,250", "held @700,900",
                                              "up @700,900", " @700,900"}));
  EXPECT_FALSE(input.GetMouseButton(1));
}

// ---- cameras ----

class Cameras : public ::testing::Test {
 protected:
  TestRun t;
  // The object has no parent, so the local position is the world position. Left unturned, the
  // camera looks along +z.
  engine::Camera& Make(const std::string& name, Vector3 at, bool ortho) {
    auto& object = t->CreateObject(name);
    object.transform().SetLocalPosition(at);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = ortho;
    return camera;
  }
};

// The tolerance is absolute and serves both pixels and world units. Floats near 2000 lie about
// 0.0001 apart, well within it.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(Cameras, OrthographicConversionsAreExactBothWays) {
  t->screen().portraitWidth = 1000;
  t->screen().portraitHeight = 2000;
  auto& camera = Make("Cam", {3, 4, -10}, true);
  camera.orthographicSize = 5;  // view: 5 wide, 10 high
  struct Case {
    Vector3 screen, world;
  } cases[] = {
      {{500, 1000, 10}, {3, 4, 0}},      // centre, 10 in front
      {{0, 0, 10}, {0.5f, -1, 0}},       // bottom-left corner
      {{1000, 2000, 2}, {5.5f, 9, -8}},  // top-right corner, 2 in front
      {{250, 1500, 0}, {1.75f, 6.5f, -10}},
  };
  // The last row by hand: x 250 is a quarter of the width, so 3 + (0.25 - 0.5) * 5 = 1.75; y 1500
  // is three quarters of the height, so 4 + (0.75 - 0.5) * 10 = 6.5; depth 0 leaves z on the
  // camera's own -10.
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.screen.x) + "," + std::to_string(c.screen.y);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, "to world " + what);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, "to screen " + what);
  }
  // Orthographic rays run parallel to forward, so it is the origin that differs by pixel: the
  // top-left corner lies 2.5 left of the camera and 5 above it.
  const auto ray = camera.ScreenPointToRay({0, 2000});
  ExpectNear(ray.origin, {0.5f, 9, -10}, "ray origin");
  ExpectNear(ray.direction, {0, 0, 1}, "ray direction");
}

TEST_F(Cameras, ATurnedOrthographicCameraTurnsItsView) {
  t->screen().portraitWidth = t->screen().portraitHeight = 100;
  auto& camera = Make("Cam", {0, 0, 0}, true);
  camera.orthographicSize = 1;
  camera.transform().SetLocalEulerAngles({0, 0, 90});  // screen right now points to world up
  ExpectNear(camera.ScreenToWorldPoint({100, 50, 0}), {0, 1, 0}, "right edge");
  ExpectNear(camera.WorldToScreenPoint({0, 1, 0}), {100, 50, 0}, "back to the right edge");
}

TEST_F(Cameras, PerspectiveWidensWithDepth) {
  t->screen().portraitWidth = t->screen().portraitHeight = 200;
  auto& camera = Make("Cam", {0, 1, 0}, false);
  camera.fieldOfView = 90;  // half height equals depth
  // At depth 4 the view reaches 4 units each way from the camera at (0, 1, 0), so the corner is
  // (4, 1 + 4, 4).
  ExpectNear(camera.ScreenToWorldPoint({200, 200, 4}), {4, 5, 4}, "top-right at depth 4");
  ExpectNear(camera.WorldToScreenPoint({-2, 3, 2}), {0, 200, 2}, "top-left at depth 2");
  // At depth 0 the projection would divide by zero; the screen's centre is returned instead,
  // wherever on that plane the point lies.
  ExpectNear(camera.WorldToScreenPoint({7, 7, 0}), {100, 100, 0}, "on the camera's plane: the centre");
  const auto ray = camera.ScreenPointToRay({200, 100});
  ExpectNear(ray.origin, {0, 1, 0}, "from the camera");
  // At depth 1 the right edge is one unit to the side, (1, 0, 1), which normalised gives √0.5
  // twice.
  ExpectNear(ray.direction, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, "through the right edge");
}

TEST_F(Cameras, MainIsTheFirstActiveCameraTaggedMainCamera) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  // Each decoy made before the right camera fails one condition: this one has no tag, the next is
  // inactive, and the third has the tag but no camera. "Second" meets them all but was created
  // later.
  Make("Untagged", {}, true);
  auto& hidden = Make("Hidden", {}, true);
  hidden.gameObject().tag = "MainCamera";
  hidden.gameObject().SetActive(false);
  t->CreateObject("NoCamera").tag = "MainCamera";
  auto& first = Make("First", {}, true);
  first.gameObject().tag = "MainCamera";
  Make("Second", {}, true).gameObject().tag = "MainCamera";
  EXPECT_EQ(engine::Camera::main(), &first);
}

}  // namespace
