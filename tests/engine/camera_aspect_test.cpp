/*
 * Checks how a camera's aspect ties screen pixels to world units on a 1080 by 1920 screen, and
 * that boxes nearer than the near clip plane are not seen.
 */
#include <gtest/gtest.h>

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"

namespace {

// Members initialise in the order declared: the object needs the run and the camera needs the
// object, so keep them in this order.
struct CameraFixture {
  engine::testing::TestRun run;
  engine::GameObject& object = run->activeScene()->CreateObject("Camera");
  engine::Camera& camera = object.AddComponent<engine::Camera>();
  CameraFixture() {
    camera.orthographic = true;  // half a height of 5 units
    object.transform().SetLocalPosition({0, 0, -10});
  }
  // World x at the right end of the screen. The depth of 10 reaches from the camera at z = -10 to
  // the plane z = 0. At the screen's own aspect of 0.5625 the result is 5 * 0.5625 = 2.8125.
  float RightEdge() { return camera.ScreenToWorldPoint({static_cast<float>(run->screen().width()), 0, 10}).x; }
};

TEST(CameraAspect, FollowsTheScreenUntilSetThenKeepsTheSetValueUntilReset) {
  CameraFixture f;
  EXPECT_NEAR(f.camera.aspect(), 1080.0f / 1920.0f, 1e-6);
  EXPECT_NEAR(f.RightEdge(), 5 * 1080.0f / 1920.0f, 1e-4);
  f.camera.SetAspect(16.0f / 9.0f);
  EXPECT_NEAR(f.camera.aspect(), 1.7777778f, 1e-6);
  // Screen points still span the whole screen; the view is wider.
  EXPECT_NEAR(f.RightEdge(), 5 * 1.7777778f, 1e-4);
  EXPECT_NEAR(f.camera.WorldToScreenPoint({5 * 1.7777778f, 0, 0}).x, 1080, 0.05);
  f.camera.SetAspect(0);  // refused: a view needs a width
  EXPECT_NEAR(f.camera.aspect(), 1.7777778f, 1e-6);
  f.camera.ResetAspect();
  EXPECT_NEAR(f.camera.aspect(), 1080.0f / 1920.0f, 1e-6);
}

TEST(CameraAspect, TheNearClipPlaneHidesWhatIsCloser) {
  CameraFixture f;
  f.camera.orthographic = false;
  f.camera.nearClipPlane = 3;
  EXPECT_FALSE(f.camera.Sees({{0, 0, -8}, {0.2f, 0.2f, 0.2f}}));  // 2 units ahead
  EXPECT_TRUE(f.camera.Sees({{0, 0, -6}, {0.2f, 0.2f, 0.2f}}));   // 4 units ahead
}

}  // namespace
