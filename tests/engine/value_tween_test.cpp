/*
 * Checks that a tween of a Vector2 follows the run's clock frame by frame, ends on its target and
 * reports completion. MoverScene supplies the component that owns the tween, while Tweened
 * describes the tween and logs what its callbacks receive. A test builds the scene, starts a
 * TestRun on its list, then steps frames and reads the log.
 */
#include "engine/media/value_tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_run.hpp"

using engine::Vector2;
using engine::testing::TestRun;

namespace {

class Mover : public engine::Script<Mover> {
 public:
  static void Describe(engine::ClassBuilder<Mover>& c) { c.Name("TweenMover"); }
};

struct Tweened {
  std::vector<Vector2> values;
  int completions = 0;
  std::vector<Vector2> valuesAtCompletion;  // what had arrived when the completion ran

  engine::ValueTween Over(float seconds) {
    return {{0, 0},
            {10, -20},
            seconds,
            [this](Vector2 v) { values.push_back(v); },
            [this] {
              ++completions;
              valuesAtCompletion = values;
            }};
  }
};

struct MoverScene {
  engine::Ref<Mover> mover;
  std::shared_ptr<engine::BuildList> list = std::make_shared<engine::BuildList>();
  MoverScene() {
    // mover is filled in through the captured this when the list builds the scene, so the
    // MoverScene must exist before the TestRun and must not be moved.
    list->Add(0, "Main", [this](engine::Scene& s) { mover = &s.CreateObject("m").AddComponent<Mover>(); });
  }
};

TEST(ValueTween, MovesLinearlyEachFrameEndsExactlyOnItsTargetThenCompletesOnce) {
  MoverScene scene;
  TestRun t(scene.list);
  t->clock().frameStep = 0.1;
  Tweened seen;
  engine::TweenValue(*scene.mover, seen.Over(0.4f));
  EXPECT_TRUE(seen.values.empty());  // nothing moves before the next frame
  t.Frames(3);
  ASSERT_EQ(seen.values.size(), 3u);
  EXPECT_EQ(seen.values[0], (Vector2{2.5f, -5}));
  EXPECT_EQ(seen.values[2], (Vector2{7.5f, -15}));
  EXPECT_EQ(seen.completions, 0);
  // The fourth frame reaches 0.4 s and delivers the target; the two after it add nothing.
  t.Frames(3);
  ASSERT_EQ(seen.values.size(), 4u);
  EXPECT_EQ(seen.values.back(), (Vector2{10, -20}));
  EXPECT_EQ(seen.completions, 1);
  EXPECT_EQ(seen.valuesAtCompletion.size(), 4u);
}

TEST(ValueTween, FollowsTheScaledClock) {
  MoverScene scene;
  TestRun t(scene.list);
  t->clock().frameStep = 0.1;
  t->clock().timeScale = 0.5;
  Tweened seen;
  engine::TweenValue(*scene.mover, seen.Over(0.4f));
  // At half speed a frame adds 0.05 s, so seven make 0.35 s, and 0.35 / 0.4 = 0.875 of the way is
  // 8.75.
  t.Frames(7);
  EXPECT_EQ(seen.completions, 0);
  EXPECT_EQ(seen.values.back(), (Vector2{8.75f, -17.5f}));
  t.Frames(1);
  EXPECT_EQ(seen.completions, 1);
}

TEST(ValueTween, NoTimeArrivesAtOnce) {
  MoverScene scene;
  TestRun t(scene.list);
  Tweened seen;
  // A duration of 0 delivers the target and completes inside the call, with no frame stepped.
  engine::TweenValue(*scene.mover, seen.Over(0));
  EXPECT_EQ(seen.values, std::vector<Vector2>{(Vector2{10, -20})});
  EXPECT_EQ(seen.completions, 1);
}

TEST(ValueTween, EndsUnfinishedWithItsOwner) {
  MoverScene scene;
  TestRun t(scene.list);
  Tweened seen;
  engine::TweenValue(*scene.mover, seen.Over(1));
  t.Frames(2);
  t->DestroyImmediate(scene.mover->gameObject());
  t.Frames(120);
  EXPECT_EQ(seen.values.size(), 2u);
  EXPECT_EQ(seen.completions, 0);
}

}  // namespace
