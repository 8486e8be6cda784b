// The builders' common pieces: a placed child sits where its builder put it in its parent's
// space, a window's open and close buttons show and hide it (and do nothing once it is gone), and
// the flat scene's camera is the main one, at its distance, with the asked size.
#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"
#include "engine/ui/scene_parts.hpp"

namespace {

using engine::Vector3;

TEST(SceneParts, APlacedChildStandsInItsParentsSpace) {
  engine::testing::TestRun t;
  auto& table = engine::parts::ObjectAt(*t->activeScene(), "Table", {1, 2, 0});
  auto& goal = engine::parts::ChildAt(table, "Goal", {0, 7, -1});
  EXPECT_EQ(&goal.transform().parent()->gameObject(), &table);
  EXPECT_TRUE(goal.activeSelf());
  EXPECT_EQ(goal.transform().localPosition(), (Vector3{0, 7, -1}));
  EXPECT_EQ(goal.transform().position(), (Vector3{1, 9, -1}));
  // A placed child of a placed child adds both offsets.
  auto& mouth = engine::parts::ChildAt(goal, "Mouth", {0.5f, 0, 0});
  EXPECT_EQ(mouth.transform().position(), (Vector3{1.5f, 9, -1}));
  EXPECT_EQ(t->Find("Table/Goal/Mouth"), &mouth);
}

TEST(SceneParts, OpenAndCloseButtonsShowAndHideTheirWindow) {
  engine::testing::TestRun t;
  auto& canvas = t->activeScene()->CreateObject("Canvas");
  auto& window = engine::parts::Child(canvas, "Window", false);
  auto& open = engine::parts::SetsActiveOnPress(engine::parts::ButtonOn(canvas, "OpenButton"), window, true);
  auto& close = engine::parts::SetsActiveOnPress(engine::parts::ButtonOn(window, "CloseButton"), window, false);
  open.Press();
  EXPECT_TRUE(window.activeSelf());
  open.Press();
  EXPECT_TRUE(window.activeSelf()) << "a second press leaves an open window open";
  close.Press();
  EXPECT_FALSE(window.activeSelf());
  t->Destroy(window);
  t.Frames(1);
  open.Press();  // the window is gone: nothing to show, and no crash
  EXPECT_EQ(t->Find("Canvas/Window"), nullptr);
}

TEST(SceneParts, TheFlatScenesCameraIsTheMainOneAtItsDistance) {
  engine::testing::TestRun t;
  auto& camera = engine::parts::OrthographicCamera(*t->activeScene(), 7.5f);
  EXPECT_EQ(engine::Camera::main(), &camera);
  EXPECT_EQ(camera.gameObject().name, "Main Camera");
  EXPECT_TRUE(camera.orthographic);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 7.5f);
  EXPECT_EQ(camera.gameObject().transform().position(), (Vector3{0, 0, -10}));
  auto& farther = engine::parts::OrthographicCamera(*t->activeScene(), 5, -20);
  EXPECT_EQ(farther.gameObject().transform().position(), (Vector3{0, 0, -20}));
}

}  // namespace
