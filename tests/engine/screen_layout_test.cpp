// The screen's size by orientation, the canvas scaler's factor and where anchored elements sit.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_shape.hpp"

using engine::CanvasScaler;
using engine::Rect;
using engine::RectShape;
using engine::ScreenOrientation;
using engine::Vector2;
using engine::testing::TestRun;

namespace {

// The size is kept as a portrait width and height, and the two landscape orientations swap them
// when asked. AutoRotation reads as portrait here.
TEST(ScreenSize, FollowsTheOrientation) {
  TestRun t;
  struct {
    ScreenOrientation orientation;
    int width, height;
  } cases[] = {
      {ScreenOrientation::Portrait, 1080, 1920},      {ScreenOrientation::PortraitUpsideDown, 1080, 1920},
      {ScreenOrientation::LandscapeLeft, 1920, 1080}, {ScreenOrientation::LandscapeRight, 1920, 1080},
      {ScreenOrientation::AutoRotation, 1080, 1920},
  };
  for (const auto& c : cases) {
    t->screen().orientation = c.orientation;
    EXPECT_EQ(t->screen().width(), c.width) << engine::OrientationName(c.orientation);
    EXPECT_EQ(t->screen().height(), c.height) << engine::OrientationName(c.orientation);
  }
  // The last case left AutoRotation set, so the new portrait size is first read unswapped.
  t->screen().portraitWidth = 1536;
  t->screen().portraitHeight = 2048;
  EXPECT_EQ(t->screen().width(), 1536) << "a tablet held upright";
  t->screen().orientation = ScreenOrientation::LandscapeLeft;
  EXPECT_EQ(t->screen().width(), 2048) << "and on its side";
  EXPECT_EQ(t->screen().height(), 1536);
}

// The factor is (width ratio)^(1 - match) * (height ratio)^match. For a quarter of the way the
// ratios are 2 and 1, giving 2^0.75 = 1.6817928. On the turned screen 1920/1080 and 1080/1920
// cancel out at one half. A match of 3 is clamped to 1, and a reference side of zero gives the
// factor 1.
TEST(CanvasScalerFactor, BlendsWidthAndHeightOnALogScale) {
  struct {
    std::string what;
    Vector2 screen, reference;
    float match, factor;
  } cases[] = {
      {"the reference screen", {1080, 1920}, {1080, 1920}, 0, 1},
      {"twice the reference", {1080, 1920}, {540, 960}, 0.3f, 2},
      {"a tablet, width", {1536, 2048}, {1650, 1920}, 0, 1536.f / 1650},
      {"a tablet, height", {1536, 2048}, {1650, 1920}, 1, 2048.f / 1920},
      {"half way on a turned screen", {1920, 1080}, {1080, 1920}, 0.5f, 1},
      {"a quarter of the way", {2000, 1000}, {1000, 1000}, 0.25f, 1.6817928f},
      {"match beyond 1 counts as 1", {1000, 4000}, {1000, 1000}, 3, 4},
      {"a reference without area", {1080, 1920}, {0, 1920}, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, c.reference, c.match), c.factor, 1e-5) << c.what;
}

TEST(CanvasScalerFactor, ReadsTheRunsScreenAsItTurns) {
  TestRun t;
  auto& scaler = t->CreateObject("Canvas").AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1920, 1080};
  // The portrait screen is 1080 wide and the width decides by default: 1080 / 1920 = 0.5625. The
  // canvas is the screen divided by that factor, so its height is 1920 / 0.5625 = 3413.33.
  EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.5625f);
  EXPECT_FLOAT_EQ(scaler.canvasSize().x, 1920);
  EXPECT_FLOAT_EQ(scaler.canvasSize().y, 3413.3333f);
  // No frame runs between the turn and the checks, so the factor has to follow the screen on each
  // read.
  t->screen().orientation = ScreenOrientation::LandscapeLeft;
  EXPECT_FLOAT_EQ(scaler.scaleFactor(), 1);
  EXPECT_FLOAT_EQ(scaler.canvasSize().y, 1080);
}

// Members are initialised in the order written, and each needs the ones before it: the run creates
// the canvas, and the canvas receives both components.
class Anchors : public ::testing::Test {
 protected:
  TestRun t;
  engine::GameObject& canvas = t->CreateObject("Canvas");
  CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
  RectShape& canvasShape = canvas.AddComponent<RectShape>();

  // Matches the default portrait screen, so the factor is 1 and canvas units equal pixels unless a
  // test changes something.
  Anchors() { scaler.referenceResolution = {1080, 1920}; }

  // The parent decides which rectangle the anchors refer to. Size and position keep their
  // defaults, with which a stretched element fills its parent exactly.
  RectShape& Element(const std::string& name, engine::GameObject& parent, Vector2 anchorMin, Vector2 anchorMax) {
    auto& object = t->CreateObject(name);
    object.transform().SetParent(&parent.transform());
    auto& shape = object.AddComponent<RectShape>();
    shape.anchorMin = anchorMin;
    shape.anchorMax = anchorMax;
    return shape;
  }
};

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST_F(Anchors, CornersHangOnTheAnchorsOfTheParentsRectangle) {
  // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
  // anchoredPosition. For the inset case the width is 1080 - 40 = 1040 and the left edge 540 - 10
  // - 520 = 10. Offsets measure each corner from its own anchor: the right edge at 1050 is 30
  // short of 1080, hence -30.
  struct {
    std::string what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect inParent;
    Vector2 offsetMin, offsetMax;
  } cases[] = {
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10},
       {10, 20, 1040, 1860}, {10, 20}, {-30, -40}},
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {50, 0},
       {490, 910, 200, 100}, {-50, -50}, {150, 50}},
      {"top-left corner, pivot there too", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10},
       {10, 1860, 100, 50}, {10, -60}, {110, -10}},
      {"a strip two thirds wide", {0, 0}, {0.66f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {0, 0, 712.8f, 1920}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    auto& shape = Element(c.what, canvas, c.anchorMin, c.anchorMax);
    shape.pivot = c.pivot;
    shape.sizeDelta = c.sizeDelta;
    shape.anchoredPosition = c.anchoredPosition;
    // Measured from the parent's lower-left corner, with y pointing up: the top-left box ends at
    // 1920 - 10 and starts 50 lower, at 1860.
    ExpectRect(shape.InParent(), c.inParent, c.what);
    EXPECT_EQ(shape.offsetMin(), c.offsetMin) << c.what;
    EXPECT_EQ(shape.offsetMax(), c.offsetMax) << c.what;
    const Rect own = shape.rect();
    // The element's own rectangle has its origin at the pivot, so 1040 by 1860 with a centred
    // pivot starts at (-520, -930).
    ExpectRect(own, {-c.pivot.x * own.width, -c.pivot.y * own.height, c.inParent.width, c.inParent.height},
               c.what + ", own rect from the pivot");
  }
}

TEST_F(Anchors, SettingACornerOffsetMovesThatCornerOnly) {
  // Both anchors share one point, so the board's size is its sizeDelta alone.
  auto& board = Element("Board", canvas, {0, 0}, {0, 0});
  board.sizeDelta = {400, 100};
  board.pivot = {0, 0};
  auto& panel = Element("Panel", board.gameObject(), {0, 0}, {1, 1});
  const float w = 50;  // the width of one swatch
  // The offsets count from the board's opposite corners: the left edge moves to 100 and the right
  // edge to 400 + 150 = 550, leaving a width of 450.
  panel.SetOffsetMin({2 * w, 0});
  panel.SetOffsetMax({3 * w, 0});
  EXPECT_EQ(panel.offsetMin(), (Vector2{100, 0}));
  EXPECT_EQ(panel.offsetMax(), (Vector2{150, 0}));
  ExpectRect(panel.InParent(), {100, 0, 450, 100}, "inside the board");
  // Size and position have to change together here, otherwise the upper corner would move too. The
  // panel now spans 0 to 550 across and 10 to 100 upwards.
  panel.SetOffsetMin({0, 10});
  EXPECT_EQ(panel.offsetMax(), (Vector2{150, 0})) << "the other corner stays";
  ExpectRect(panel.InParent(), {0, 10, 550, 90}, "grown to the left, lowered at the bottom");
}

TEST_F(Anchors, TheCanvasCoversTheScreenInItsOwnUnits) {
  auto& full = Element("Full", canvas, {0, 0}, {1, 1});
  ExpectRect(canvasShape.rect(), {-540, -960, 1080, 1920}, "the canvas, pivot in the middle");
  ExpectRect(full.InParent(), {0, 0, 1080, 1920}, "a stretched child at the reference");
  // Halving the reference doubles the factor to 2, and the stretched child shrinks in canvas units
  // on the next read.
  scaler.referenceResolution = {540, 960};
  ExpectRect(full.InParent(), {0, 0, 540, 960}, "half the reference: canvas units are two pixels");
  t->screen().orientation = ScreenOrientation::LandscapeLeft;
  // The height now decides: 1080 / 960 = 1.125, so the canvas is 1920 / 1.125 = 1706.67 wide and
  // 960 high.
  scaler.matchWidthOrHeight = 1;
  ExpectRect(full.InParent(), {0, 0, 1706.6667f, 960}, "turned, matching the height");

  // This element has no parent, so its anchors span the screen itself, still turned to landscape
  // at this point.
  auto& loose = t->CreateObject("Loose").AddComponent<RectShape>();
  loose.anchorMax = {1, 1};
  loose.anchorMin = {0, 0};
  ExpectRect(loose.InParent(), {0, 0, 1920, 1080}, "no canvas scaler: screen pixels");
}

}  // namespace
