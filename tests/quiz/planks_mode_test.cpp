// The planks mode as the game screen runs it: the grid over the picture, shots through the moving
// aim (or taps without it), the price of every shot, and the opened planks on reopening.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/particle_system.hpp"
#include "quiz/game/aim.hpp"
#include "quiz/game/planks_manager.hpp"
#include "quiz/reveal_fixture.hpp"

namespace {

using PictureQuiz::Aim;
using PictureQuiz::Hint;
using PictureQuiz::PlanksManager;
using reveal_fixture::GameScreen;

struct PlanksLevel {
  explicit PlanksLevel(std::vector<int> opened = {}, bool disableAiming = false) : screen(t.run()) {
    screen.settings.gridSize = 3;
    screen.settings.disableAiming = disableAiming;
    screen.host->state.openedPlanks = std::move(opened);
    manager = &screen.picture->AddComponent<PlanksManager>();
    manager->OnStart(screen.host, screen.settings);
    t.Frames(2);
  }
  bool Shown(int number) const {
    return manager->planks.at(static_cast<std::size_t>(number)).Get()->GetComponent<engine::Image>()->enabled;
  }
  int ShownCount() const {
    int shown = 0;
    for (int i = 0; i < 9; ++i) shown += Shown(i);
    return shown;
  }
  engine::GameObject* AimObject() const { return manager->aimGo.Get(); }

  engine::testing::TestRun t;
  GameScreen screen;
  PlanksManager* manager;
};

TEST(PlanksMode, NinePlanksRowByRowAndTheSavedOnesOpenOnReopening) {
  // Numbers off the grid (and a repeat) name no plank and are left out.
  PlanksLevel level({0, 8, 9, -1, 8});
  ASSERT_EQ(level.manager->planks.size(), 9u);
  EXPECT_FALSE(level.Shown(0));
  EXPECT_FALSE(level.Shown(8));
  EXPECT_EQ(level.ShownCount(), 7);
  EXPECT_EQ(level.manager->planksOppened, (std::vector<int>{0, 8}));
  const auto first = level.manager->planks[0].Get()->transform().position();
  const auto second = level.manager->planks[1].Get()->transform().position();
  const auto fourth = level.manager->planks[3].Get()->transform().position();
  EXPECT_LT(first.x, second.x) << "a row runs left to right";
  EXPECT_GT(first.y, fourth.y) << "rows run from the top";
  EXPECT_EQ(level.screen.host->controls.actionPrice.Get()->text, "20");
  EXPECT_EQ(level.screen.host->prompts, (std::vector<std::string>{"education_aim_button"}));
}

TEST(PlanksMode, TheAimStartsShootsAndChargesEveryShotAMissIncluded) {
  PlanksLevel level;
  level.screen.action().Press();
  ASSERT_TRUE(level.AimObject());
  EXPECT_EQ(level.screen.Played("startAim"), 1);
  EXPECT_TRUE(level.screen.iconAnimator().GetBool("isLooping"));
  // The aim starts on the bottom edge: a shot there opens a plank of the bottom row.
  level.screen.action().Press();
  EXPECT_FALSE(level.AimObject());
  EXPECT_FALSE(level.screen.iconAnimator().GetBool("isLooping"));
  EXPECT_EQ(level.screen.Played("shot"), 1);
  ASSERT_EQ(level.manager->planksOppened.size(), 1u);
  const int opened = level.manager->planksOppened[0];
  EXPECT_GE(opened, 6);
  EXPECT_EQ(level.screen.host->coins, 980);
  EXPECT_EQ(level.screen.host->state.openedPlanks, (std::vector<int>{opened}));

  level.manager->HitPlank(opened);
  EXPECT_EQ(level.screen.Played("miss"), 1);
  EXPECT_EQ(level.screen.host->coins, 960) << "a missed plank still costs its price";
  EXPECT_EQ(level.ShownCount(), 8);
}

TEST(PlanksMode, TheAimWandersAndTheBackKeyStopsIt) {
  PlanksLevel level;
  level.screen.action().Press();
  const auto start = level.AimObject()->transform().position();
  level.t.Wait(0.5);
  const auto later = level.AimObject()->transform().position();
  EXPECT_GT((later - start).magnitude(), 1.f) << "six units a second";
  level.t->input().Tap(engine::KeyCode::Escape);
  level.t.Frames(2);
  EXPECT_FALSE(level.AimObject());
  EXPECT_FALSE(level.manager->isAiming);
  EXPECT_FALSE(level.screen.iconAnimator().GetBool("isLooping"));
  EXPECT_EQ(level.screen.host->coins, 1000);
}

TEST(PlanksMode, AShotAtNothingCostsNothing) {
  PlanksLevel level;
  level.screen.action().Press();
  level.AimObject()->transform().SetPosition({40, 40, 0});
  level.screen.action().Press();
  EXPECT_TRUE(level.manager->planksOppened.empty());
  EXPECT_EQ(level.screen.host->coins, 1000);
  EXPECT_TRUE(level.screen.host->hintsUsed.empty());
}

TEST(PlanksMode, TheAimWaitsForTheOptionsAndThePicture) {
  PlanksLevel level;
  level.screen.host->optionsShown = false;
  level.screen.action().Press();
  EXPECT_FALSE(level.AimObject());
  level.screen.host->optionsShown = true;
  level.screen.host->imageReady = false;
  level.screen.action().Press();
  EXPECT_FALSE(level.AimObject());
}

TEST(PlanksMode, WithoutAimingPlanksAreTappedAndShortCoinsOpenNothing) {
  PlanksLevel level({}, true);
  EXPECT_EQ(level.screen.host->controls.actionPrice.Get()->text, "");
  auto* plank = level.manager->planks[4].Get();
  auto* button = plank->GetComponent<engine::Button>();
  ASSERT_TRUE(button->interactable);
  button->Press();
  EXPECT_FALSE(level.Shown(4));
  EXPECT_EQ(level.screen.Played("shot"), 1);

  level.screen.host->coins = 10;
  level.manager->planks[5].Get()->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(level.Shown(5));
  EXPECT_EQ(level.screen.Played("wrong"), 1);
}

TEST(PlanksMode, APuffInTheLevelColourGoesAfterTwoSeconds) {
  PlanksLevel level({}, true);
  level.manager->HitPlank(2);
  auto* puff = level.t->Find("*/Puff");
  ASSERT_TRUE(puff);
  const auto* effect = puff->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(effect->startColor, level.screen.host->levelColor);
  EXPECT_TRUE(effect->isPlaying());
  level.t.Wait(2.1);
  EXPECT_FALSE(level.t->Find("*/Puff"));
}

// The aim's next target on each side, from a place near one corner or the other: on that edge, in
// the band the side's rule picks.
TEST(AimTargets, EachSideTakesItsEdgeAndTheBandNextToTheRightCorner) {
  struct Case {
    int side;
    engine::Vector2 at;
    bool onX;         // the edge fixes x (sides 2 and 4) or y (sides 1 and 3)
    float edge;       // that coordinate
    float low, high;  // the band of the other coordinate
  };
  // Bounds (0, 0)..(3, 6): half sizes 2 and 4.
  const Case cases[] = {
      {1, {1, 5}, false, 0, 1, 3},  // bottom, aim near the top: next to the right end
      {1, {1, 1}, false, 0, 0, 2},  // bottom, aim near the bottom: next to the left end
      {2, {2.5f, 3}, true, 3, 0, 4},  // right, aim near the right: the lower band
      {2, {0.5f, 3}, true, 3, 2, 6},  // right, aim near the left: the upper band
      {3, {1, 5}, false, 6, 1, 3},
      {3, {1, 1}, false, 6, 0, 2},
      {4, {2.5f, 3}, true, 0, 0, 4},
      {4, {0.5f, 3}, true, 0, 2, 6},
  };
  engine::testing::TestRun t;
  auto& aim = t->CreateObject("Aim").AddComponent<Aim>();
  aim.OnStart({0, 0}, {3, 6}, 6);
  EXPECT_FLOAT_EQ(aim.sideHalfSizeX, 2);
  EXPECT_FLOAT_EQ(aim.sideHalfSizeY, 4);
  EXPECT_EQ(aim.currentSide, 2);
  for (const Case& c : cases) {
    for (int draw = 0; draw < 20; ++draw) {
      aim.transform().SetPosition({c.at.x, c.at.y, 0});
      aim.SetMovePoint(c.side);
      const float fixed = c.onX ? aim.moveToPoint.x : aim.moveToPoint.y;
      const float free = c.onX ? aim.moveToPoint.y : aim.moveToPoint.x;
      EXPECT_FLOAT_EQ(fixed, c.edge) << "side " << c.side;
      EXPECT_GE(free, c.low) << "side " << c.side << " from " << c.at.x << "," << c.at.y;
      EXPECT_LE(free, c.high) << "side " << c.side << " from " << c.at.x << "," << c.at.y;
    }
  }
}

TEST(AimTargets, OnArrivalTheAimTurnsToTheNextSide) {
  engine::testing::TestRun t;
  auto& aim = t->CreateObject("Aim").AddComponent<Aim>();
  aim.OnStart({0, 0}, {3, 6}, 600);
  std::vector<int> sides;
  for (int frame = 0; frame < 12; ++frame) {
    t.Frames(1);
    if (sides.empty() || sides.back() != aim.currentSide) sides.push_back(aim.currentSide);
  }
  ASSERT_GE(sides.size(), 4u);
  EXPECT_EQ(std::vector<int>(sides.begin(), sides.begin() + 4), (std::vector<int>{2, 3, 4, 1}));
}

}  // namespace
