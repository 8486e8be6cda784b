// The scene launcher's game launchers, zone exits and the exit of the stage opened by CheckUser,
// driven through the whole app with its stand-in backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "engine/web/asset_bundle.hpp"
#include "platform/services.hpp"
#include "scene_changer_fixture.hpp"
#include "shell/data_tracking.hpp"
#include "shell/scene_changer.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

using engine::ScreenOrientation;

namespace {

// Returns the first value under that name. A missing field gives a marker text, so the failed
// comparison names the field instead of showing an empty string.
std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return "<missing " + name + ">";
}

// Counts one service only, because the list is shared and events of other services may arrive
// between two readings.
std::size_t AttributionCount() {
  return static_cast<std::size_t>(std::count_if(platform::ServiceEvents().begin(), platform::ServiceEvents().end(),
                                                [](const platform::ServiceEvent& e) { return e.service == "attribution"; }));
}

// Compares whole lines, since the text looked for can be a single digit that would also turn up
// inside other messages.
int LinesEqualTo(AppRun& app, const std::string& text) {
  const auto lines = app.t->LogLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

class Launcher : public SceneChangerTest {};

// One launcher and what it must cause: the attribution event, the aid and eid of the capture event
// for the game being entered, and the eid of the duration event that closes the item being left.
// The aid of that closing event is not listed, as it is kStageNo in each row.
struct LaunchCase {
  std::string operation;
  std::string attribution;
  int entryAid;
  int entryEid;
  int closeEid;
  std::string scene;
};

// The rows form three groups by their eid pair. With 13 and 16, or 49 and 52, the entry aid is the
// number that ends the attribution name; with 31 and 33 it is kStageNo. Several launchers share a
// scene, so the scene name alone does not tell which one ran.
const std::vector<LaunchCase>& LaunchCases() {
  static const std::vector<LaunchCase> cases = {
      {"OpenConnectGame", "Free_Game_Play_1", 1, 13, 16, "HomeScene"},
      {"OpenTapTapGame", "Free_Game_Play_2", 2, 13, 16, "sceneplay"},
      {"OpenSpaceGame", "Free_Game_Play_3", 3, 13, 16, "PandaGame"},
      {"OpenGameHog", "Free_Game_Play_4", 4, 13, 16, "PenguinScene"},
      {"OpenMonkeyGame", "Free_Game_Play_5", 5, 13, 16, "MonkeyHomeScene"},
      {"OpenBearGame", "Free_Game_Play_6", 6, 13, 16, "BearMenu"},
      {"OpenMountain", "Free_Game_Play_7", 7, 13, 16, "VultureGame"},
      {"OpenSnakeGame", "Free_Game_Play_8", 8, 13, 16, "SnakeGame"},
      {"OpenLionGame", "Free_Game_Play_9", 9, 13, 16, "HomeScene"},
      {"OpenDesert", "Free_Game_Play_10", 10, 13, 16, "GameSceneReskin"},
      {"OpenCity", "Free_Game_Play_11", 11, 13, 16, "DeerGame"},
      {"OpenAncient", "Free_Game_Play_12", 12, 13, 16, "Ancient"},
      {"OpenRuins", "Free_Game_Play_13", 13, 13, 16, "WolfGame"},
      {"OpenBeach", "Free_Game_Play_14", 14, 13, 16, "SharkGame"},
      {"OpenTurtleGame", "Free_Game_Play_15", 15, 13, 16, "HomeScene"},
      {"OpenMars", "Free_Game_Play_16", 16, 13, 16, "ZebraGame"},
      {"OpenJungle", "Free_Game_Play_17", 17, 13, 16, "GiraffeGame"},
      {"OpenCrocGame", "Free_Game_Play_18", 18, 13, 16, "sceneplay"},
      {"OpenFarm", "Free_Game_Play_19", 19, 13, 16, "SnakeGame"},
      {"OpenSlidePuzzleGame", "Game_Clicked_BK_1", kStageNo, 31, 33, "BrakkoGame1_Splash1"},
      {"OpenSlidePuzzleGameDirect", "Game_Clicked_BK_1", kStageNo, 31, 33, "HomeScene"},
      {"OpenGatewayGame", "Game_Clicked_BK_2", kStageNo, 31, 33, "SlidingTilePuzzle2"},
      {"OpenLotusGame", "Game_Clicked_BK_3", kStageNo, 31, 33, "MenuUI"},
      {"OpenCharGame", "Game_Clicked_BK_4", kStageNo, 31, 33, "GameScene2"},
      {"OpenHawaGame", "Game_Clicked_BK_5", kStageNo, 31, 33, "HawaBearMenu2"},
      {"OpenHawaGameNonAR", "Game_Clicked_BK_5", kStageNo, 31, 33, "HawaNonARBearMenu2"},
      {"OpenBrakkoMonkey", "Game_Clicked_BK_6", kStageNo, 31, 33, "SampleScene2"},
      {"OpenBrakkoHog", "Game_Clicked_BK_7", kStageNo, 31, 33, "SampleScene3"},
      {"OpenBrakkoAlien", "Game_Clicked_BK_8", kStageNo, 31, 33, "OradhinGame"},
      {"OpenBrakkoTap", "Game_Clicked_BK_9", kStageNo, 31, 33, "JatayuGame"},
      {"OpenBrakkoConnect", "Game_Clicked_BK_10", kStageNo, 31, 33, "HomeScene"},
      {"OpenBrakkoMonumentPuzzle", "Game_Clicked_BK_11", kStageNo, 31, 33, "SlidingTilePuzzle2"},
      {"OpenBrakkoRiver", "Game_Clicked_BK_12", kStageNo, 31, 33, "MenuUI2"},
      {"OpenBrakkoOpera", "Game_Clicked_BK_13", kStageNo, 31, 33, "OperaGame"},
      {"OpenBrakkoRushmore", "Game_Clicked_BK_14", kStageNo, 31, 33, "SlidingTilePuzzle3"},
      {"OpenBrakkoPagoda", "Game_Clicked_BK_15", kStageNo, 31, 33, "SampleScene2"},
      {"OpenBrakkoTrevi", "Game_Clicked_BK_16", kStageNo, 31, 33, "TreviGame"},
      {"OpenBrakkoLiberty", "Game_Clicked_BK_17", kStageNo, 31, 33, "MainScene2"},
      {"OpenBrakkoPisa", "Game_Clicked_BK_18", kStageNo, 31, 33, "PisaGame"},
      {"OpenBrakkoCathedral", "Game_Clicked_BK_19", kStageNo, 31, 33, "sceneplay2"},
      {"OpenBoatGame", "Game_Clicked_KV_4", 4, 49, 52, "KidsRace"},
      {"OpenFighterJetGame", "Game_Clicked_KV_2", 2, 49, 52, "RocketRunFJ"},
      {"OpenRoadGunnerGame", "Game_Clicked_KV_3", 3, 49, 52, "RoadGunnerMT"},
      {"OpenHelicopterGame", "Game_Clicked_KV_4", 4, 49, 52, "PoliceGameHeli"},
      {"OpenHumveeGame", "Game_Clicked_KV_5", 5, 49, 52, "HumveeSubmarineGame"},
      {"OpenPolicemanGame", "Game_Clicked_KV_6", 6, 49, 52, "Prmenu"},
      {"OpenSubmarineZombieGames", "Game_Clicked_KV_7", 7, 49, 52, "SubmarineMenu"},
  };
  return cases;
}

// One exit to a menu. The target is a build index rather than a name, and portraitFirst says
// whether the exit turns the screen to portrait before the menu loads.
struct ExitCase {
  std::string operation;
  int buildIndex;
  bool portraitFirst;
  std::optional<int> eid;  // empty: end time only
};

// GoToMenu and GoToBrakkoMenu leave the orientation alone. The menus from index 37 up send no
// duration event, so their rows have no eid.
const std::vector<ExitCase>& ExitCases() {
  static const std::vector<ExitCase> cases = {
      {"GoToMenu", 3, false, 16},
      {"GoToBrakkoMenu", 18, false, 33},
      {"GoToKestovarMenu", 24, true, 51},
      {"GoToUniverseMenu", 29, true, 96},
      {"GoToJurassicMenu", 30, true, 83},
      {"GoToCommunityMenu", 33, true, 51},
      {"GoToAirdefenceMenu", 34, true, 51},
      {"GoToWaterDefenceMenu", 35, true, 51},
      {"GoToLandDefenceMenu", 36, true, 51},
      {"GoToMonumentV1Menu", 37, true, std::nullopt},
      {"GoToMonumentV2Menu", 38, true, std::nullopt},
      {"GoToWorldMonumentV1Menu", 39, true, std::nullopt},
      {"GoToWorldMonumentV2Menu", 40, true, std::nullopt},
      {"GoToBirdsMenu", 41, true, std::nullopt},
      {"GoToWaterAnimalsMenu", 42, true, std::nullopt},
      {"GoToWildAnimals1Menu", 43, true, std::nullopt},
      {"GoToWildAnimals2Menu", 44, true, std::nullopt},
      {"GoToCommonAnimalsMenu", 45, true, std::nullopt},
  };
  return cases;
}

TEST_F(Launcher, EveryExitAndLauncherIsBoundByNameOnce) {
  auto& changer = Enter("sceneplay");
  const auto& methods = changer.Class().methods;
  // These three are bound as well but belong to neither table, as they are tested on their own. A
  // newly bound operation has to be added here or to a table, or this test fails.
  std::vector<std::string> expected = {"GoToScene", "OpenSceneReg_NonReg", "LoadActivityScene"};
  for (const auto& c : ExitCases()) expected.push_back(c.operation);
  for (const auto& c : LaunchCases()) expected.push_back(c.operation);
  std::vector<std::string> bound;
  for (const auto& m : methods) bound.push_back(m.name);
  // Sorting makes the order of binding irrelevant. Comparing lists rather than sets still catches
  // a name that is bound twice.
  std::sort(expected.begin(), expected.end());
  std::sort(bound.begin(), bound.end());
  EXPECT_EQ(bound, expected);
  for (const auto& m : methods) EXPECT_TRUE(m.params.empty() || m.name == "GoToScene") << m.name;
}

TEST_F(Launcher, EachGameLauncherSendsItsEventsClosesAndRestartsTheTimingAndLoadsItsScene) {
  for (const auto& c : LaunchCases()) {
    SCOPED_TRACE(c.operation);
    // Each row enters the stage again, because the row before it ended in a game's scene.
    auto& changer = Enter("sceneplay");
    // Created hidden, so that finding it active after the press is the launcher's doing.
    auto& loading = app->CreateObject("loadingScreen");
    loading.SetActive(false);
    changer.loadingScreen = &loading;
    Tracking().setStartTime();
    app.Wait(2);  // the item the child leaves has run for two seconds

    // The app keeps running between rows and its lists keep growing, so the checks compare against
    // counts taken just before the press.
    const auto events = AttributionCount();
    const auto captures = app.Sent("capture_events").size();
    const auto durations = app.Sent("duration_events").size();
    // The handle is kept because a name is not enough: OpenTapTapGame and OpenCrocGame load
    // "sceneplay", which is also the name of the scene being left.
    const auto leaving = app->activeScene()->handle();
    Press(changer, c.operation);

    ASSERT_EQ(AttributionCount(), events + 1);
    EXPECT_EQ(platform::ServiceEvents().back().name, c.attribution);
    EXPECT_TRUE(loading.activeSelf());
    // No time passes during the press, so the end of the old item and the start of the game must
    // both equal the current time.
    EXPECT_EQ(Tracking().startTime, DataTracking::CurrentTime()) << "the game's timing starts now";
    EXPECT_EQ(Tracking().startTime, Tracking().endTime);
    EXPECT_EQ(*ScrOrientation::loadedBundle, nullptr);
    // After one frame the old scene must still be active; a load at the end of the frame, as
    // GoToScene does, would fail here.
    app.t->Frames(1);
    EXPECT_EQ(app->activeScene()->handle(), leaving) << "the game's scene loads asynchronously";
    app.Wait(0.2);
    EXPECT_EQ(app->activeScene()->name(), c.scene);
    EXPECT_NE(app->activeScene()->handle(), leaving);

    const auto sentCaptures = app.Sent("capture_events");
    const auto sentDurations = app.Sent("duration_events");
    ASSERT_EQ(sentCaptures.size(), captures + 1);
    ASSERT_EQ(sentDurations.size(), durations + 1);
    EXPECT_EQ(Field(sentCaptures.back(), "aid"), std::to_string(c.entryAid));
    EXPECT_EQ(Field(sentCaptures.back(), "eid"), std::to_string(c.entryEid));
    // The closing event belongs to the stage being left, so OpenSpaceGame enters with aid 3 but
    // closes with kStageNo.
    EXPECT_EQ(Field(sentDurations.back(), "aid"), std::to_string(kStageNo)) << "closed with the current stageNo";
    EXPECT_EQ(Field(sentDurations.back(), "eid"), std::to_string(c.closeEid));
    // The two seconds waited between setStartTime and the press.
    EXPECT_EQ(Field(sentDurations.back(), "dur"), "2");
  }
}

TEST_F(Launcher, ALauncherLeavesTheOpenBundleAndTheOrientationAlone) {
  auto& changer = Enter("sceneplay");
  auto& zone = HoldBundle("zone");
  // Landscape is set first because a launcher that turned the screen as the zone exits do would
  // leave it in portrait.
  app->screen().orientation = ScreenOrientation::LandscapeLeft;
  Press(changer, "OpenMonkeyGame");
  app.Wait(0.2);
  EXPECT_EQ(app->activeScene()->name(), "MonkeyHomeScene");
  EXPECT_EQ(*ScrOrientation::loadedBundle, &zone);
  EXPECT_EQ(app->screen().orientation, ScreenOrientation::LandscapeLeft);
}

TEST_F(Launcher, EachZoneExitReleasesTheHeldBundleRecordsTheEndAndLoadsItsMenu) {
  int bundles = 0;
  for (const auto& c : ExitCases()) {
    // Without a bundle second: two exits in a row with none opened between them.
    for (const bool withBundle : {true, false}) {
      SCOPED_TRACE(c.operation + (withBundle ? " with a bundle" : " without a bundle"));
      auto& changer = Enter("sceneplay");
      app->screen().orientation = ScreenOrientation::LandscapeLeft;  // as the stage scene left it
      // The counter gives each bundle its own name. It is raised after use, so the first bundle is
      // "zone0" with bundles now at 1, and the line below subtracts 1 to find "madeFromzone0".
      engine::AssetBundle* held = withBundle ? &HoldBundle("zone" + std::to_string(bundles++)) : nullptr;
      engine::Ref<engine::GameObject> made = held ? app->Find("madeFromzone" + std::to_string(bundles - 1)) : nullptr;
      Tracking().setStartTime();
      app.Wait(1);
      const auto durations = app.Sent("duration_events").size();

      Press(changer, c.operation);
      EXPECT_EQ(*ScrOrientation::loadedBundle, nullptr);
      if (held) {
        EXPECT_FALSE(Loaded(held)) << "the held bundle is unloaded";
        // The reference would turn empty if unloading the bundle also destroyed the objects made
        // from it.
        EXPECT_TRUE(made) << "objects made from it are kept";
      }
      // This bundle is loaded but not held by ScrOrientation, so an exit that unloaded more than
      // the held one would show here.
      EXPECT_TRUE(Loaded(bystander));
      EXPECT_EQ(Tracking().endTime, DataTracking::CurrentTime());
      // Checked right after the press and again once the menu is up: portrait has to be set before
      // the load, and the menus without it must stay in landscape.
      EXPECT_EQ(app->screen().orientation,
                c.portraitFirst ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);

      app.Wait(0.2);
      EXPECT_EQ(app->activeScene()->buildIndex(), c.buildIndex);
      EXPECT_EQ(app->screen().orientation,
                c.portraitFirst ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
      const auto sent = app.Sent("duration_events");
      if (!c.eid) {
        // The count must not have moved, although endTime was already checked above. The remaining
        // checks read an event that these exits do not send.
        EXPECT_EQ(sent.size(), durations) << "end time only";
        continue;
      }
      ASSERT_EQ(sent.size(), durations + 1);
      EXPECT_EQ(Field(sent.back(), "aid"), std::to_string(kStageNo));
      EXPECT_EQ(Field(sent.back(), "eid"), std::to_string(*c.eid));
      EXPECT_EQ(Field(sent.back(), "dur"), "1");
    }
  }
}

TEST_F(Launcher, AnExitOfABundleSceneKeepsTheBundleLoaded) {
  auto& changer = Enter("sceneplay");
  // With isBundle set, the same kind of exit must leave the held bundle both loaded and held.
  changer.isBundle = true;
  auto& zone = HoldBundle("zone");
  Press(changer, "GoToUniverseMenu");
  app.Wait(0.2);
  EXPECT_EQ(app->activeScene()->name(), "UniverseMenu");
  EXPECT_EQ(*ScrOrientation::loadedBundle, &zone);
}

TEST_F(Launcher, GoToSceneLoadsByNameAtTheEndOfTheFrame) {
  auto& changer = Enter("sceneplay");
  const auto* binding = changer.Class().FindMethod("GoToScene");
  ASSERT_TRUE(binding->Call(changer, {"PisaGame"}).ok);
  app.t->Frames(1);
  EXPECT_EQ(app->activeScene()->name(), "PisaGame");
  // The component is looked up again because the first changer belonged to the scene that was just
  // left. The call still reports ok for an unknown name; the refusal shows only in the scene not
  // changing.
  ASSERT_TRUE(app->Find("PisaGame")->GetComponent<SceneChanger>()->Class().FindMethod("GoToScene")->Call(
      *app->Find("PisaGame")->GetComponent<SceneChanger>(), {"NoSuchScene"}).ok);
  app.t->Frames(1);
  EXPECT_EQ(app->activeScene()->name(), "PisaGame") << "an unknown scene is refused";
}

// Only the stored values 1 and 2 lead out of the stage. Zero, other numbers and a missing key
// leave the child where they are, and no duration event is sent.
TEST_F(Launcher, TheCheckUserStageExitsToLoginOrTheHeroHubOrStays) {
  struct Case {
    std::optional<int> checkUser;  // empty: never stored
    std::string scene;             // where the child ends up
    bool record;
  };
  const std::vector<Case> cases = {
      {1, "Login", true}, {2, "BrakkoMenu", true}, {0, "sceneplay", false}, {3, "sceneplay", false},
      {-1, "sceneplay", false}, {std::nullopt, "sceneplay", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checkUser ? "CheckUser " + std::to_string(*c.checkUser) : "no CheckUser");
    auto& changer = Enter("sceneplay");
    // The stored value makes the bundle name unique in each row, with 100 standing for the row
    // without one.
    auto& zone = HoldBundle("zone" + std::to_string(c.checkUser.value_or(100)));
    // Preferences last from row to row, so the key has to be deleted for the last case or it would
    // still read -1.
    if (c.checkUser) app->prefs().SetInt("CheckUser", *c.checkUser);
    else app->prefs().DeleteKey("CheckUser");
    // A missing key is logged as 0, the same text as a stored 0. That line is already in the log
    // from an earlier row, so the check below looks for one more line, not for its presence.
    const std::string logged = std::to_string(c.checkUser.value_or(0));
    const int lines = LinesEqualTo(app, logged);
    const auto durations = app.Sent("duration_events").size();
    const auto leaving = app->activeScene()->handle();

    Press(changer, "OpenSceneReg_NonReg");
    EXPECT_EQ(LinesEqualTo(app, logged), lines + 1) << "the stored value is logged";
    app.Wait(0.2);
    EXPECT_EQ(app->activeScene()->name(), c.scene);
    // The handle changes exactly when a record is sent, which also rules out a reload of the same
    // scene in the rows that stay.
    EXPECT_EQ(app->activeScene()->handle() != leaving, c.record);
    const auto sent = app.Sent("duration_events");
    ASSERT_EQ(sent.size(), durations + (c.record ? 1 : 0));
    if (c.record) {
      EXPECT_EQ(Field(sent.back(), "eid"), "33");
    }
    EXPECT_EQ(Loaded(&zone), c.checkUser != 2) << "only the hero-hub exit releases the bundle";
    // Lets go of the bundle that the exit left held, so the next row starts with none. For
    // CheckUser 2 the exit has already released it.
    if (c.checkUser != 2) ScrOrientation::loadedBundle = engine::Ref<engine::AssetBundle>();
  }
}

}  // namespace

namespace {

// Runs the scene changer in a bare build, with no tracking or attribution objects in its scenes.
// The exits, a launcher, the CheckUser exit and LoadActivityScene must still reach their scenes.
TEST(LauncherWithoutManagers, SkipsTrackingAndAttributionAndStillLoadsTheScene) {
  struct Case {
    std::string operation;
    std::string scene;
  };
  const std::vector<Case> cases = {{"GoToMenu", "AnimalMenu"},
                                   {"GoToKestovarMenu", "KestovarMenu"},
                                   {"OpenTapTapGame", "sceneplay"},
                                   {"OpenSceneReg_NonReg", "Login"},
                                   {"LoadActivityScene", "Menu"}};
  // Indexes are given by hand because the exits load by number: GoToMenu needs 3 and
  // GoToKestovarMenu needs 24, so the list has a gap.
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Start", nullptr);
  build->Add(1, "Stage", [](engine::Scene& s) { s.CreateObject("SceneChanger").AddComponent<SceneChanger>(); });
  build->Add(2, "Menu", nullptr);
  build->Add(3, "AnimalMenu", nullptr);
  build->Add(4, "sceneplay", nullptr);
  build->Add(5, "Login", nullptr);
  build->Add(24, "KestovarMenu", nullptr);
  engine::testing::TestRun t(build);
  // The value 1 sends OpenSceneReg_NonReg to Login.
  t->prefs().SetInt("CheckUser", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Goes back to the stage for each case, as the one before it left for another scene.
    t->LoadScene("Stage");
    t.Frames(1);
    Press(*t->FindObjectOfType<SceneChanger>(), c.operation);
    t.Frames(3);
    EXPECT_EQ(t.activeSceneName(), c.scene);
  }
  // Reads the log of all the cases together, so an operation that reached its scene but logged a
  // failure on the way is caught too.
  for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

}  // namespace
