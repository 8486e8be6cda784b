// The reveal modes as the game screen's spawn starts them on the universe quiz's built-in levels:
// the mode the level asks for with its action button and icon, the category's saved state handed
// over, the actions reaching the quiz's coins and the level state, and the staked choice level's wait.
#include <gtest/gtest.h>

#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/erasure_manager.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/game/pixel_manager.hpp"
#include "quiz/game/planks_manager.hpp"
#include "quiz_visit.hpp"

using namespace PictureQuiz;
using State = LevelStateController;

namespace {

class RevealSpawn : public QuizVisit {
 protected:
  static engine::GameObject& Picture() { return LevelFrontendController::Instance->Get()->taskImage->gameObject(); }
  template <class Mode>
  static bool On() {
    const auto* mode = Picture().GetComponent<Mode>();
    return mode && mode->enabled();
  }
  static void PressAction(AppRun& app) {
    app->Find("Canvas/main/gameActions/gameAction")->GetComponent<engine::Button>()->Press();
    app->Frames(1);
  }
};

TEST_F(RevealSpawn, EachRevealLevelStartsTheModeItAsksForWithItsButton) {
  struct Case {
    const char* category;
    bool disableAiming;
    const char* mode;  // the one switched on, or "" for none
    bool action;
    const char* icon;
    const char* price;
  };
  const Case cases[] = {
      {"universe_pixel", false, "pixelate", true, "pixelate", "0"},
      {"universe_planks", false, "planks", true, "aim", "20"},
      {"universe_planks", true, "planks", false, "", ""},
      {"universe_erasure", false, "erasure", false, "", ""},
      {"universe_default", false, "", false, "", ""},
  };
  for (const Case& c : cases) {
    AppRun app;
    Play(app, c.category, [&c](GameSettings& s, Category&) { s.disableAiming = c.disableAiming; });
    const std::string what = std::string(c.category) + (c.disableAiming ? " without aiming" : "");
    EXPECT_EQ(On<PixelManager>(), std::string(c.mode) == "pixelate") << what;
    EXPECT_EQ(On<PlanksManager>(), std::string(c.mode) == "planks") << what;
    EXPECT_EQ(On<ErasureManager>(), std::string(c.mode) == "erasure") << what;
    EXPECT_EQ(app->Find("Canvas/main/gameActions") != nullptr, c.action) << what;
    EXPECT_EQ(app->Find("Canvas/main/erasureCanvas") != nullptr, std::string(c.mode) == "erasure") << what;
    if (c.action) {
      EXPECT_EQ(app->Find("Canvas/main/gameActions/gameActionIcon")->GetComponent<engine::Image>()->sprite, c.icon) << what;
      EXPECT_EQ(app->Find("Canvas/main/gameActions/actionPrice")->GetComponent<engine::Text>()->text, c.price) << what;
    }
    // The picture's pixels are at hand: what the child sees is the picture through the mode's material.
    const auto* image = Picture().GetComponent<engine::Image>();
    ASSERT_TRUE(image->spriteAsset()) << what;
    if (std::string(c.mode) == "pixelate") {
      EXPECT_NE(image->Shown(), image->spriteAsset()->texture()) << what;
    }
  }
}

TEST_F(RevealSpawn, TheCategorysSavedStateReachesTheMode) {
  {
    AppRun app;
    Play(app, "universe_pixel", [](GameSettings&, Category& c) { c.savedData.openedPictures = 2; });
    auto& pixelate = *Picture().GetComponent<PixelManager>();
    EXPECT_EQ(pixelate.PixelGrid(), pixelate.pixelateThird);
  }
  {
    AppRun app;
    Play(app, "universe_planks", [](GameSettings&, Category& c) { c.savedData.openedPlanks = {0, 24, 25}; });
    auto& planks = *Picture().GetComponent<PlanksManager>();
    ASSERT_EQ(planks.planks.size(), 25u);
    EXPECT_TRUE(planks.PlankOpened(0));
    EXPECT_TRUE(planks.PlankOpened(24));
    EXPECT_FALSE(planks.PlankOpened(12));
    EXPECT_EQ(planks.planksOppened, (std::vector<int>{0, 24})) << "a number off the grid is left out";
  }
}

TEST_F(RevealSpawn, ActionsAreChargedByTheQuizAndRecordedByTheLevelState) {
  {
    AppRun app;
    Play(app, "universe_pixel");
    PressAction(app);
    app.Wait(3);
    EXPECT_EQ(State::infoTosave->openedPictures, 1);
    EXPECT_EQ(Controller().Coins, 1000) << "the pixelate step is free";
  }
  {
    AppRun app;
    Play(app, "universe_planks");
    PressAction(app);
    app.Wait(0.3);
    PressAction(app);
    EXPECT_EQ(Controller().Coins, 980);
    EXPECT_EQ(State::infoTosave->openedPlanks, Picture().GetComponent<PlanksManager>()->planksOppened);
    EXPECT_EQ(State::infoTosave->openedPlanks.size(), 1u);
  }
}

TEST_F(RevealSpawn, OnAStakedChoiceLevelTheActionWaitsForTheOptions) {
  AppRun app;
  Play(app, "universe_choice", [](GameSettings& s, Category& c) {
    s.useBets = true;
    c.currentLevel.gameType = GameMode::Pixel;
  });
  auto& pixelate = *Picture().GetComponent<PixelManager>();
  const int first = pixelate.PixelGrid();
  PressAction(app);
  app.Wait(3);
  EXPECT_EQ(pixelate.PixelGrid(), first) << "no step before the stake";
  EXPECT_EQ(State::infoTosave->openedPictures, 0);
  app->Find("Canvas/main/betBox/Bet0")->GetComponent<engine::Button>()->Press();
  app->Frames(1);
  app->Find("Canvas/main/betBox/betBut")->GetComponent<engine::Button>()->Press();
  app.Wait(2);
  PressAction(app);
  app.Wait(3);
  EXPECT_EQ(State::infoTosave->openedPictures, 1) << "a step once the options are on screen";
  EXPECT_EQ(pixelate.PixelGrid(), pixelate.pixelateSecond);
}

// The mask is as large as the 960-pixel picture and the box 4.85 units wide: at the screen's
// ratio of 16:9 each unit is 198 mask pixels, so the box's four edges are the mask's.
TEST_F(RevealSpawn, TheErasureMaskCoversThePictureBoxEdgeToEdge) {
  AppRun app;
  Play(app, "universe_erasure");
  auto& erasure = *Picture().GetComponent<ErasureManager>();
  EXPECT_EQ(erasure.imageWidth, 960);
  EXPECT_EQ(erasure.pixelPerWorldUnitX, 198);
  EXPECT_EQ(erasure.pixelPerWorldUnitY, 198);
  const auto bounds = Picture().GetComponent<engine::BoxCollider2D>()->bounds();
  // Where the picture is on the screen (x 74..1006, y 686..1618 of 1080 × 1920 pixels).
  EXPECT_NEAR(erasure.origin.x, -2.425f, 1e-4);
  EXPECT_NEAR(erasure.origin.y, -1.425f, 1e-4);
  EXPECT_NEAR(erasure.origin.x, bounds.min().x, 1e-4);
  EXPECT_NEAR(erasure.origin.y, bounds.min().y, 1e-4);
  EXPECT_NEAR((bounds.max().x - bounds.min().x) * 198, 960, 1.5);
  EXPECT_EQ(erasure.UncoveredPixels(), 0);
  EXPECT_EQ(erasure.path, (app->folders().data / "universe_erasuremask.png").string());
}

}  // namespace
