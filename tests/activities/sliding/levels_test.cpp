// The level carousel around the boards: locks from "Locks" (opened levels only rise), stars per
// level, pause, and the ways out with their tracking.
#include "sliding_fixture.hpp"

#include "app_run.hpp"
#include "sliding/stars_manager.hpp"
#include "sliding/st_level_star.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

namespace sliding_test {
namespace {

using PuzzleImage::ST_LevelStar;

// Level arguments here count from 1, while the handler's counter and the scene's playButtons,
// Images and Locks names count from 0: level 3 is counter 2 and playButtons2.
class SlidingLevels : public SlidingScene {
 protected:
  // The overlays of levels 2 to 5, shown or not.
  std::vector<bool> Overlays() {
    std::vector<bool> shown;
    for (int k = 0; k < 4; ++k) shown.push_back(Showing("Canvas/LevelList/Locks" + std::to_string(k)));
    return shown;
  }
  // Reaches the panel through its parent's transform, which finds it even while hidden; a lookup
  // by path on the run returns null for a hidden object.
  engine::GameObject& Panel(int level) {
    return Handler().playButtons[static_cast<std::size_t>(level - 1)]->transform().Find("levelComplete")->gameObject();
  }
  void StoreLocks(int value) {
    engine::prefs().SetInt("Locks", value);
    Handler().SetLocks();
  }
  // The completion panel of `level` showing after `moves` slides, and one of its buttons pressed.
  void Finish(int level, int moves, const std::string& button) {
    // Jumps to the level by writing the counter instead of stepping the carousel. No tile is slid:
    // the move count is planted after the level has opened and before its panel shows, so the
    // stars are judged by that number.
    Handler().counter = level - 1;
    Press("Canvas/LevelList/selectButton");
    *ST_PuzzleDisplay::moves = moves;
    Panel(level).SetActive(true);
    t.Frames(1);
    Press("Canvas/playButtons" + std::to_string(level - 1) + "/levelComplete/" + button);
  }
};

TEST_F(SlidingLevels, TheOverlaysFollowLocksAndValuesAboveFourOpenEverything) {
  struct Case {
    int locks;
    std::vector<bool> overlays;
  };
  // Overlay k covers level k + 2 and shows while k is not below Locks: with 2 stored, overlays 0
  // and 1 are gone and 2 and 3 remain.
  const Case cases[] = {
      {0, {true, true, true, true}},     {1, {false, true, true, true}},   {2, {false, false, true, true}},
      {3, {false, false, false, true}},  {4, {false, false, false, false}}, {5, {false, false, false, false}},
      {7, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locks);
    // Locks everything again before each case. Otherwise the rows for 5 and 7 would pass on
    // overlays left hidden by the row for 4.
    StoreLocks(0);
    StoreLocks(c.locks);
    EXPECT_EQ(Overlays(), c.overlays);
  }
}

TEST_F(SlidingLevels, FirstRunOpensOnlyTheFirstLevel) {
  EXPECT_EQ(Overlays(), (std::vector<bool>{true, true, true, true}));
  t.Frames(1);
  EXPECT_TRUE(t->Find("Canvas/LevelList/selectButton")->GetComponent<engine::Button>()->interactable);
  // Moves on to level 2, which is still locked. The button is read after a frame, once the handler
  // has had its turn to update it.
  Handler().Right();
  t.Frames(1);
  EXPECT_FALSE(t->Find("Canvas/LevelList/selectButton")->GetComponent<engine::Button>()->interactable);
  // A locked level shows nothing.
  Press("Canvas/LevelList/selectButton");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Showing("Canvas/playButtons" + std::to_string(i)));
}

TEST_F(SlidingLevels, NextOpensTheFollowingLevelAndAReplayKeepsWhatWasOpened) {
  Finish(1, 30, "Next");
  EXPECT_EQ(engine::prefs().GetInt("Locks"), 1);
  EXPECT_EQ(Overlays(), (std::vector<bool>{false, true, true, true}));
  EXPECT_TRUE(Showing("Canvas/LevelList/Images1"));
  EXPECT_FALSE(Showing("Canvas/LevelList/Images0"));
  // Thirty moves earn three stars under the limits the scene is built with.
  EXPECT_EQ(engine::prefs().GetInt("Level1Star"), 3);

  // The helpers look the handler up on each call, so they work on the new run's objects; the two
  // frames repeat what SetUp does for a first run.
  t.Restart();
  t.Frames(2);
  StoreLocks(4);
  Finish(1, 30, "Next");
  EXPECT_EQ(engine::prefs().GetInt("Locks"), 4) << "a replay of level 1 must not lock levels 3 to 5 again";
  Finish(1, 30, "Home");
  EXPECT_EQ(engine::prefs().GetInt("Locks"), 4);
  // Home stays on the level just finished, where Next would have moved the counter to 1.
  EXPECT_EQ(Handler().counter, 0);
}

TEST_F(SlidingLevels, NextAfterTheLastLevelStaysOnItAndOpensEverything) {
  StoreLocks(4);
  Finish(5, 100, "Next");
  EXPECT_EQ(Handler().counter, 4);
  // Finishing level n stores at least n, so level 5 gives 5, one more than there are overlays.
  EXPECT_EQ(engine::prefs().GetInt("Locks"), 5);
  EXPECT_EQ(Overlays(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(Showing("Canvas/LevelList/Images4"));
  // Puts the value back without calling SetLocks, so the 5 expected below can only come from the
  // Home button.
  engine::prefs().SetInt("Locks", 4);
  Finish(5, 100, "Home");
  EXPECT_EQ(engine::prefs().GetInt("Locks"), 5);
  EXPECT_EQ(Overlays(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(SlidingLevels, StarsFollowTheMovesAgainstTheLimitsAndTheLatestFinishIsStored) {
  struct Case {
    int moves, stars;
    const char* text;
  };
  // Both limits are inclusive. With 20 and 40, 20 moves still earn three stars and 21 earn two; 40
  // still earn two and 41 one.
  for (const Case c : {Case{20, 3, "3 Stars"}, Case{21, 2, "2 Stars"}, Case{40, 2, "2 Stars"}, Case{41, 1, "1 Stars"}}) {
    SCOPED_TRACE(c.moves);
    auto& panel = Panel(1);
    panel.GetComponent<PuzzleImage::StarsManager>()->starValues = {20, 40};
    Finish(1, c.moves, "Home");
    EXPECT_EQ(t->Find("*/levelComplete/starsText"), nullptr) << "the panel hides with its level";
    EXPECT_EQ(panel.transform().Find("starsText")->gameObject().GetComponent<engine::Text>()->text, c.text);
    // The cases run from best to worst in one scene, so the stored value has to fall from 3 to 1;
    // keeping the best result would fail here.
    EXPECT_EQ(engine::prefs().GetInt("Level1Star"), c.stars);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(Showing("Canvas/LevelList/star" + std::to_string(k) + "Level1"), k <= c.stars) << k;
  }
}

TEST_F(SlidingLevels, UnknownStoredStarsLeaveTheListAsItIs) {
  engine::prefs().SetInt(ST_LevelStar::KeyOf(3), 2);
  // The reference is taken while the list is active, since a lookup by path would not find it once
  // hidden. Switching the list off and on makes it read the stored stars again.
  auto& list = *t->Find("Canvas/LevelList");
  list.SetActive(false);
  list.SetActive(true);
  EXPECT_TRUE(Showing("Canvas/LevelList/star2Level3"));
  // Nine is no star count, so the two stars already drawn must stay rather than be cleared or
  // filled up to three.
  engine::prefs().SetInt(ST_LevelStar::KeyOf(3), 9);
  list.SetActive(false);
  list.SetActive(true);
  EXPECT_TRUE(Showing("Canvas/LevelList/star2Level3"));
  EXPECT_FALSE(Showing("Canvas/LevelList/star3Level3"));
}

TEST_F(SlidingLevels, PauseFreezesTheMixAndTheSceneGoingAwayStartsTimeAgain) {
  Press("Canvas/LevelList/selectButton");
  // Stops partway through the mix, which runs for 8 seconds, so slides are still due when the
  // pause comes.
  t.Wait(2.5);
  Press("Canvas/pauseButton");
  EXPECT_EQ(t->clock().timeScale, 0);
  EXPECT_TRUE(Showing("Canvas/PausePanel"));
  const int sounds = SlideSounds();
  t.Wait(3);
  EXPECT_EQ(SlideSounds(), sounds) << "the mix waits while paused";
  Press("Canvas/PausePanel/Resume");
  EXPECT_EQ(t->clock().timeScale, 1);
  // Pauses again so that the scene is left with time stopped; a restored scale of 1 then has to
  // come from the leaving itself.
  Press("Canvas/pauseButton");
  t->LoadScene(0);
  t.Frames(2);
  EXPECT_EQ(t->clock().timeScale, 1);
}

// ---- exits, in the whole app

class SlidingExits : public ::testing::Test {
 protected:
  // The stage number is written last, after the load and its frames, so that nothing set while
  // loading replaces it.
  void Open(const std::string& scene, int stageNo) {
    app.Wait(0.1);
    app->LoadScene(scene);
    app.t->Frames(2);
    (*StageManager::instance)->stageNo = stageNo;
  }
  AppRun app;
};

TEST_F(SlidingExits, QuitGameTracksByStageAndLeavesForTheMainMenuRunning) {
  struct Case {
    const char* scene;
    int stageNo;
    const char* eid;
  };
  // Stages 12 and 11 share a scene yet report 34 and 17, so the id depends on the stage number and
  // not on the scene alone.
  for (const Case c : {Case{"SlidingTilePuzzle2", 12, "34"}, Case{"SlidingTilePuzzle2", 11, "17"},
                       Case{"SlidingTilePuzzle3", 14, "17"}}) {
    SCOPED_TRACE(c.stageNo);
    Open(c.scene, c.stageNo);
    // Pausing first stops the clock, which gives the later check for a time scale of 1 something
    // to prove.
    app->FindObjectOfType<ST_UIHandler>()->Pause();
    app->Find("Canvas/QuitButton")->GetComponent<engine::Button>()->Press();
    app.Wait(1);
    EXPECT_EQ(app.t->activeSceneName(), "Menu");
    EXPECT_EQ(app.LastField("duration_events", "eid"), c.eid);
    EXPECT_EQ(app->clock().timeScale, 1);
  }
}

TEST_F(SlidingExits, AZoneCopyReleasesItsBundleAndGoesBackToItsZoneMenuWithoutARecord) {
  for (const auto& copy : PuzzleImage::kZoneCopies) {
    SCOPED_TRACE(copy.scene);
    const std::string scene(copy.scene);
    // The run owns the bundle and ScrOrientation gets only a pointer to it, which the exit must
    // set back to null.
    auto& bundle = app->AddBundle(std::make_unique<engine::AssetBundle>(scene, std::vector<std::string>{scene}));
    ScrOrientation::Bundlehandler(&bundle);
    Open(scene, 12);
    // Counted after the scene has opened, so records from earlier copies or from loading do not
    // matter; only the exit could add one.
    const auto records = app.Sent("duration_events").size();
    app->FindObjectOfType<ST_UIHandler>()->Pause();
    app->Find("Canvas/QuitButton")->GetComponent<engine::Button>()->Press();
    app.Wait(1);
    EXPECT_EQ(app.t->activeSceneName(), copy.menuScene);
    EXPECT_EQ(*ScrOrientation::loadedBundle, nullptr);
    EXPECT_EQ(app.Sent("duration_events").size(), records);
    EXPECT_EQ(app->clock().timeScale, 1);
  }
}

TEST_F(SlidingExits, TheStageScenesSitOverThePlaceholdersAndTheZoneCopiesAreBundled) {
  for (auto name : {PuzzleImage::kStageScene2, PuzzleImage::kStageScene3}) {
    Open(std::string(name), 1);
    EXPECT_NE(app->FindObjectOfType<ST_UIHandler>(), nullptr) << name;
  }
  for (const auto& copy : PuzzleImage::kZoneCopies) {
    const auto* build = app->build().Bundled(std::string(copy.scene));
    ASSERT_NE(build, nullptr) << copy.scene;
    // The menu and item bundle of each copy must lead back to that copy's own scene, while a pair
    // that names no sliding copy, as below, gives nothing.
    EXPECT_EQ(PuzzleImage::ZoneGameScene(copy.menuScene, copy.itemBundle), copy.scene);
  }
  EXPECT_EQ(PuzzleImage::ZoneGameScene("JurassicMenu", "unigame"), std::nullopt);
}

}  // namespace
}  // namespace sliding_test
