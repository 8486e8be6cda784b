// The pixelate mode as the game screen runs it: steps bought with the action button, the grid over
// time through the material, the saved stage on reopening, and the settings it must survive.
#include <gtest/gtest.h>

#include "quiz/game/pixel_manager.hpp"
#include "quiz/reveal_fixture.hpp"

namespace {

using PictureQuiz::Hint;
using PictureQuiz::PixelManager;
using reveal_fixture::GameScreen;

// A game screen with the pixelate mode started on it. Settings and opened pictures are filled in
// before OnStart, which takes its first stage from them.
struct PixelLevel {
  explicit PixelLevel(int openedPictures = 0, std::array<int, 4> stages = {10, 20, 40, 100}) : screen(t.run()) {
    screen.settings.pixelateFirst = stages[0];
    screen.settings.pixelateSecond = stages[1];
    screen.settings.pixelateThird = stages[2];
    screen.settings.finalImage = stages[3];
    screen.settings.animationSpeed = 5;
    screen.host->state.openedPictures = openedPictures;
    manager = &screen.picture->AddComponent<PixelManager>();
    manager->OnStart(screen.host, screen.settings);
    t.Frames(1);
  }
  float Grid() const { return manager->pixelMaterial->GetFloat("_PixelCountU"); }

  // Declared before the screen, because members are built in this order and the screen's
  // constructor needs the run.
  engine::testing::TestRun t;
  GameScreen screen;
  PixelManager* manager;
};

struct GridChange {
  double at;  // seconds after the press
  int grid;
};

// Presses the action button and follows the grid frame by frame until the step has been paid.
std::vector<GridChange> StepAndWatch(PixelLevel& level) {
  std::vector<GridChange> changes;
  const double start = level.t->clock().time;
  // The hint is counted when the step is complete, not at the press, so a higher count marks the
  // end of the animation.
  const int paid = level.screen.host->Count(Hint::pixelate);
  level.screen.action().Press();
  int last = static_cast<int>(level.Grid());
  // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the step is never paid.
  for (int frame = 0; frame < 600 && level.screen.host->Count(Hint::pixelate) == paid; ++frame) {
    level.t.Frames(1);
    // Records only frames in which the grid differs from the last one; the assignment inside the
    // braces updates `last` and stores the same value.
    if (const int grid = static_cast<int>(level.Grid()); grid != last) changes.push_back({level.t->clock().time - start, last = grid});
  }
  return changes;
}

TEST(PixelateMode, AStepCoarsensToOneCellThenSharpensToTheNextStageOnTheGameClock) {
  PixelLevel level;
  EXPECT_EQ(level.Grid(), 10);
  EXPECT_EQ(level.screen.host->controls.actionPrice.Get()->text, "0");
  const auto changes = StepAndWatch(level);
  // From 10 down to 1 takes 9 changes, and from 1 up to the second stage of 20 takes 19.
  ASSERT_EQ(changes.size(), 9u + 19u);
  // Each wait lasts its time, rounded up to whole frames of the simulated clock.
  constexpr double kFrame = 1.0 / 60, kSlack = 1e-6;
  double previous = 0;
  for (int i = 0; i < 28; ++i) {
    const auto& change = changes[static_cast<std::size_t>(i)];
    // Changes 0 to 8 give 9 down to 1; from change 9 on, i - 7 gives 2 up to 20 at change 27.
    EXPECT_EQ(change.grid, i < 9 ? 9 - i : i - 7) << "change " << i;
    const double wait = i < 9 ? 0.05 : 0.025;
    // A wait may end up to one frame late but never early; the slack only absorbs rounding in the
    // sums of times.
    EXPECT_GE(change.at - previous, wait - kSlack) << "change " << i;
    EXPECT_LE(change.at - previous, wait + kFrame + kSlack) << "change " << i;
    previous = change.at;
  }
  EXPECT_EQ(level.screen.host->state.openedPictures, 1);
  EXPECT_TRUE(level.screen.action().interactable);
  EXPECT_EQ(level.screen.Played("pixelate"), 1);
}

TEST(PixelateMode, ThePictureIsShownAsFlatCellsThroughTheMaterial) {
  PixelLevel level;
  const auto shown = level.screen.image->Shown();
  ASSERT_TRUE(shown);
  // Ten cells of 96 pixels: one colour within a cell, another in the next.
  EXPECT_EQ(shown->GetPixel(0, 0), shown->GetPixel(95, 95));
  EXPECT_NE(shown->GetPixel(95, 0), shown->GetPixel(96, 0));
  // The same two pixels that are equal on screen differ in the source, so the cells come from the
  // material and not from changed pixels.
  const auto picture = level.screen.image->spriteAsset()->texture();
  EXPECT_NE(picture->GetPixel(0, 0), picture->GetPixel(95, 95)) << "the picture itself is left as it is";
}

TEST(PixelateMode, ThreeStepsReachTheFinalPictureAndTheButtonGoesOff) {
  PixelLevel level;
  for (int step = 0; step < 3; ++step) StepAndWatch(level);
  EXPECT_EQ(level.Grid(), 100);
  EXPECT_EQ(level.screen.host->state.openedPictures, 3);
  EXPECT_FALSE(level.screen.action().interactable);
  // Pressed although it is not interactable: the count must stay at 3 even then.
  level.screen.action().Press();
  level.t.Wait(3);
  EXPECT_EQ(level.screen.host->Count(Hint::pixelate), 3) << "a fourth press buys nothing";
}

TEST(PixelateMode, ReopeningStartsAtTheSavedStage) {
  struct Case {
    int opened;
    int grid;
    bool interactable;
  };
  // Saved values outside the range are held to its ends: 7 opens like 3, at the final picture with
  // the button off, and -2 opens like 0.
  for (const Case c : {Case{0, 10, true}, Case{2, 40, true}, Case{3, 100, false}, Case{7, 100, false}, Case{-2, 10, true}}) {
    PixelLevel level(c.opened);
    EXPECT_EQ(level.Grid(), c.grid) << c.opened;
    EXPECT_EQ(level.screen.action().interactable, c.interactable) << c.opened;
  }
}

TEST(PixelateMode, NothingHappensWhileTheOptionsAreHiddenOrTheCoinsShort) {
  PixelLevel level;
  // A press while the options are hidden is dropped without any sound, unlike the one below, which
  // has too few coins and plays "wrong".
  level.screen.host->optionsShown = false;
  level.screen.action().Press();
  level.t.Wait(2);
  EXPECT_EQ(level.Grid(), 10);
  EXPECT_EQ(level.screen.Played("pixelate"), 0);

  level.screen.host->optionsShown = true;
  (*PictureQuiz::LevelStateController::hintsCost)[Hint::pixelate] = 50;
  // 40 coins against a price of 50: the step must neither start nor be counted as a used hint.
  level.screen.host->coins = 40;
  level.screen.action().Press();
  level.t.Wait(2);
  EXPECT_EQ(level.Grid(), 10);
  EXPECT_EQ(level.screen.Played("wrong"), 1);
  EXPECT_TRUE(level.screen.host->hintsUsed.empty());
}

TEST(PixelateMode, EqualStagesStepStraightToTheNextGrid) {
  // The first two stages are both 20, so the step has no grid to pass through. It still counts as
  // a step: it is paid, the opened pictures go to 1 and the button comes back on.
  PixelLevel level(0, {20, 20, 40, 100});
  const auto changes = StepAndWatch(level);
  EXPECT_TRUE(changes.empty()) << "nothing to animate between equal stages";
  EXPECT_EQ(level.Grid(), 20);
  EXPECT_EQ(level.screen.host->state.openedPictures, 1);
  EXPECT_TRUE(level.screen.action().interactable);
}

}  // namespace
