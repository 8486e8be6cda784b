// The camera's background colour: what a level scene sets on its main camera is what the view
// is cleared to, and a new camera starts from the engine's own backdrop.
#include <gtest/gtest.h>

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"

TEST(CameraBackground, TheMainCameraKeepsTheColourSetOnIt) {
  engine::testing::TestRun t;
  auto& object = t->CreateObject("Main Camera");
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<engine::Camera>();
  const engine::Color backdrop = camera.backgroundColor;
  EXPECT_FLOAT_EQ(backdrop.a, 0);  // the engine's backdrop is see-through until a scene sets one

  engine::Camera::main()->backgroundColor = {0.1f, 0.6f, 0.3f, 1};
  t.Frames(1);
  EXPECT_EQ(camera.backgroundColor, (engine::Color{0.1f, 0.6f, 0.3f, 1}));
  auto& other = t->CreateObject("Second Camera").AddComponent<engine::Camera>();
  EXPECT_EQ(other.backgroundColor, backdrop);
}
