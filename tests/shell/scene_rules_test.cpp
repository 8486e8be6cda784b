// What each scene load does to orientation and music, the one-time cache reset and the open bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes.hpp"
#include "engine/testing/test_run.hpp"
#include "shell/scr_ori.hpp"
#include "shell/scr_orientation.hpp"

using engine::LoadSceneMode;
using engine::ScreenOrientation;
using engine::testing::TestRun;

namespace {

// Loads scenes from small build lists and checks what the shell's services do to orientation,
// music, cached files and the open bundle. SceneCases pairs each scene name with a Row, the
// outcome expected from ScrOrientation, and RuleBuild turns the same list into build indexes.
// ScrOri is tested apart, as it goes by the build index and not by the name. The CacheReset tests
// lay out old state in an empty first scene, start the managers, and use a restart to see what a
// later start does with the stored state.
enum class Row { Unchanged, PortraitWithMusic, Stage, Other };

// The order is a contract: RuleBuild gives the first entry build index 1 and counts on, and the
// rule test counts the same way to load a case by its index. The list is built once, on the first
// call.
const std::vector<std::pair<std::string, Row>>& SceneCases() {
  static const std::vector<std::pair<std::string, Row>> cases = [] {
    std::vector<std::pair<std::string, Row>> list;
    for (const char* name : {"Menu", "Login", "AnimalMenu", "Intro"}) list.emplace_back(name, Row::Unchanged);
    for (const char* name : {"ActivityZoneMenu", "KestovarMenu", "JurassicMenu", "UniverseMenu", "GameScene", "GameScene1"})
      list.emplace_back(name, Row::PortraitWithMusic);
    for (const char* name :
         {"Parrot", "Elephant", "Panda", "Penguin", "Monkey", "Bear", "Vulture", "Snake", "Lion", "Camel",
          "Deer", "Tiger", "Wolf", "Shark", "Turtle", "Zebra", "Giraffe", "Croc", "Bull", "Group",
          "Taj", "Gateway", "Lotus", "Charminar", "Hawa", "Samvela", "Qutubminar", "Oradhin", "Jatayu", "Eiffel",
          "Giza", "Colosseum", "Opera", "Rushmore", "Pagoda", "Trevi", "Liberty", "Pisa", "Cathedral"})
      list.emplace_back(name, Row::Stage);
    // Near misses: "menu" and "taj" differ from real names only in case and must not get their
    // rule. A name without a rule keeps the orientation but still pauses the music.
    for (const char* name : {"menu", "universemenu", "taj", "MiniGame", "LoginSplash"}) list.emplace_back(name, Row::Other);
    return list;
  }();
  return cases;
}

// Build index 0 holds the app-wide manager object; every case's scene follows it, empty.
std::shared_ptr<engine::BuildList> RuleBuild() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Boot", [](engine::Scene& s) { app::BuildAppManager(s); });
  int index = 1;
  for (const auto& [name, row] : SceneCases()) build->Add(index++, name, nullptr);
  return build;
}

TEST(ScrOrientationRule, EachLoadedSceneGetsTheOrientationAndMusicOfItsName) {
  TestRun t(RuleBuild());
  // The service and its music are held across all the loads below, which works only because the
  // manager object outlives single-mode loads.
  auto* service = ScrOrientation::instance->Get();
  ASSERT_NE(service, nullptr);
  auto& music = *service->bg;
  int index = 1;
  for (const auto& [name, row] : SceneCases()) {
    // Counted once per name, so the four combinations of mode and music load the same scene.
    const int sceneIndex = index++;
    for (const LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
      for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(name + (mode == LoadSceneMode::Single ? " single" : " additive") +
                     (musicOn ? ", music on" : ", music paused"));
        t->screen().orientation = ScreenOrientation::LandscapeRight;  // no rule sets this one
        if (musicOn && !music.isPlaying()) service->PlayBG();
        if (!musicOn) service->PauseBG();
        // Read after the music has been set up, so the difference counts only plays caused by the
        // load.
        const int plays = music.playCount();
        ASSERT_TRUE(t->LoadScene(sceneIndex, mode));
        t.Frames(1);
        ASSERT_EQ(t->loadedScenes().back()->name(), name);
        switch (row) {
          case Row::Unchanged:
            EXPECT_EQ(t->screen().orientation, ScreenOrientation::LandscapeRight);
            EXPECT_EQ(music.isPlaying(), musicOn);
            // A stop followed by a new start would still read as playing; the unchanged play count
            // rules it out.
            EXPECT_EQ(music.playCount(), plays);
            break;
          case Row::PortraitWithMusic:
            EXPECT_EQ(t->screen().orientation, ScreenOrientation::Portrait);
            EXPECT_TRUE(music.isPlaying());
            // From a paused state the count goes up by exactly one; music that is already playing
            // gets no further play call.
            EXPECT_EQ(music.playCount(), plays + (musicOn ? 0 : 1)) << "playing music is not restarted";
            break;
          case Row::Stage:
            EXPECT_EQ(t->screen().orientation, ScreenOrientation::LandscapeLeft);
            EXPECT_FALSE(music.isPlaying());
            break;
          case Row::Other:
            // The scene has no orientation rule, so the value set before the load has to survive.
            EXPECT_EQ(t->screen().orientation, ScreenOrientation::LandscapeRight);
            EXPECT_FALSE(music.isPlaying());
            break;
        }
      }
    }
  }
}

TEST(ScrOriRule, OrientationFollowsTheBuildIndex) {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Boot", [](engine::Scene& s) { s.CreateObject("ScrOri").AddComponent<ScrOri>(); });
  for (int index : {1, 2, 3, 4, 5, 7, 45}) build->Add(index, "Scene" + std::to_string(index), nullptr);
  TestRun t(build);

  // The cases sit on the edges of the ranges: 0 and 1 are portrait, 2 to 4 landscape, and 5 starts
  // the auto-rotating rest, sampled up to 45.
  const std::pair<int, ScreenOrientation> cases[] = {
      {0, ScreenOrientation::Portrait},      {1, ScreenOrientation::Portrait},
      {2, ScreenOrientation::LandscapeLeft}, {3, ScreenOrientation::LandscapeLeft},
      {4, ScreenOrientation::LandscapeLeft}, {5, ScreenOrientation::AutoRotation},
      {7, ScreenOrientation::AutoRotation},  {45, ScreenOrientation::AutoRotation},
  };
  for (const auto& [index, expected] : cases) {
    for (const LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
      SCOPED_TRACE("build index " + std::to_string(index));
      // No case expects LandscapeRight, so the rule has to write the orientation on each load to
      // pass.
      t->screen().orientation = ScreenOrientation::LandscapeRight;
      ASSERT_TRUE(t->LoadScene(index, mode));
      t.Frames(1);
      EXPECT_EQ(t->screen().orientation, expected);
    }
  }

  // A bundle's scene is outside the build list.
  t->screen().orientation = ScreenOrientation::Portrait;
  // Its build index is -1. A plain "below 2 is portrait" comparison would catch it too, but the
  // rule gives it auto-rotation like the high indexes. The handler is called directly, so no real
  // bundle is needed.
  engine::Scene bundled("Taj", -1, 0);
  t->FindObjectOfType<ScrOri>()->SetScreenOrientationBehaviour(bundled, LoadSceneMode::Single);
  EXPECT_EQ(t->screen().orientation, ScreenOrientation::AutoRotation);
}

TEST(ScrOriRule, WithBothRulesTheOneRegisteredLaterDecides) {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Boot", [](engine::Scene& s) {
    // The creation order sets the registration order: the manager's ScrOrientation comes first,
    // ScrOri second. Swapping the two lines would change which one has the last word.
    app::BuildAppManager(s);
    s.CreateObject("ScrOri").AddComponent<ScrOri>();
  });
  // "Taj" at index 1 makes the rules disagree: the name asks for LandscapeLeft, the index for
  // Portrait.
  build->Add(1, "Taj", nullptr);
  TestRun t(build);
  t->LoadScene("Taj");
  t.Frames(1);
  EXPECT_EQ(t->screen().orientation, ScreenOrientation::Portrait);
  // The paused music shows that the name rule ran as well; only its orientation was overwritten.
  EXPECT_FALSE(ScrOrientation::instance->Get()->bg->isPlaying());
}

// Build index 0 is empty so that a test can lay out the preferences and the cache before the
// manager object of index 1 starts.
class CacheReset : public ::testing::Test {
 protected:
  std::shared_ptr<engine::BuildList> build = [] {
    auto list = std::make_shared<engine::BuildList>();
    list->Add(0, "Boot", nullptr);
    list->Add(1, "Managers", [](engine::Scene& s) { app::BuildAppManager(s); });
    return list;
  }();

  // `pendingClear`: the home panel asked for the bundles to be cleared, which UserManager applies.
  static void LeaveOldState(TestRun& t, bool pendingClear = true) {
    auto& prefs = t->prefs();
    prefs.SetString("SavedManifest", "old manifest");
    if (pendingClear) prefs.SetInt("DeleteBundles", 1);
    prefs.SetInt("Animal5", 1);
    prefs.SetInt("Brakko20", 1);
    // Opening an output stream does not create missing folders, so the folder has to be there
    // first.
    std::filesystem::create_directories(t->downloadCache().folder());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // managers start.
    std::ofstream(CachedFile(t)) << "bundle";
  }
  static std::filesystem::path CachedFile(TestRun& t) { return t->downloadCache().folder() / "Taj.bundle"; }
  static void StartManagers(TestRun& t) {
    t->LoadScene("Managers");
    t.Frames(2);
  }
  // Picks the lines made of digits only. The empty check is needed because a search for a
  // non-digit finds nothing in an empty line either, which would let it through.
  static std::vector<std::string> NumberLines(const TestRun& t) {
    std::vector<std::string> lines;
    for (auto& line : t.LogLines())
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) lines.push_back(line);
    return lines;
  }
  // The reset logs one line per stage number, though each number stands for two flags: "5" covers
  // Animal5 and Brakko5.
  static std::vector<std::string> OneToTwenty() {
    std::vector<std::string> lines;
    for (int n = 1; n <= 20; ++n) lines.push_back(std::to_string(n));
    return lines;
  }
};

TEST_F(CacheReset, FirstStartClearsTheCacheAndTheStageFlagsOnlyOnce) {
  TestRun t(build);
  LeaveOldState(t);
  StartManagers(t);
  auto& prefs = t->prefs();
  EXPECT_EQ(prefs.GetInt("ClearOldBundles"), 1);
  for (int n = 1; n <= 20; ++n) {
    for (const std::string& key : {"Animal" + std::to_string(n), "Brakko" + std::to_string(n)}) {
      // The flags are written as 0, not removed. The default of -1 keeps a missing key from
      // reading as 0.
      EXPECT_TRUE(prefs.HasKey(key)) << key;
      EXPECT_EQ(prefs.GetInt(key, -1), 0) << key;
    }
  }
  EXPECT_FALSE(prefs.HasKey("SavedManifest"));
  EXPECT_FALSE(prefs.HasKey("DeleteBundles"));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(t)));
  EXPECT_EQ(NumberLines(t), OneToTwenty());

  t.Restart();
  // The old state is laid out again without the pending clear, as that request would empty the
  // cache by itself and hide whether the one-time reset had stayed off.
  LeaveOldState(t, false);
  StartManagers(t);
  // ClearOldBundles is still 1 from the first run, so the flag, the manifest and the file all
  // stay.
  EXPECT_EQ(t->prefs().GetInt("Animal5"), 1);
  EXPECT_TRUE(t->prefs().HasKey("SavedManifest"));
  EXPECT_TRUE(std::filesystem::exists(CachedFile(t)));
  EXPECT_TRUE(NumberLines(t).empty());
}

TEST_F(CacheReset, CacheInUseWritesNothingAndTheResetRunsAtTheNextStart) {
  TestRun t(build);
  LeaveOldState(t);
  // Marks the cache as in use before the managers start, so their attempt to clear it fails.
  t->downloadCache().Retain();
  StartManagers(t);
  auto& prefs = t->prefs();
  // The marker must stay unwritten, or the next start would take the reset as done. Animal1 was
  // never set and must not appear, so the stage flags are not touched before the cache has been
  // cleared.
  EXPECT_FALSE(prefs.HasKey("ClearOldBundles"));
  EXPECT_FALSE(prefs.HasKey("Animal1"));
  EXPECT_EQ(prefs.GetInt("Animal5"), 1);
  EXPECT_EQ(prefs.GetInt("Brakko20"), 1);
  EXPECT_TRUE(prefs.HasKey("SavedManifest"));
  EXPECT_TRUE(prefs.HasKey("DeleteBundles"));
  EXPECT_TRUE(std::filesystem::exists(CachedFile(t)));
  EXPECT_TRUE(NumberLines(t).empty());

  // The hold on the cache ends with the run, with no release call here, and the old state is still
  // stored, so this start carries out the whole reset.
  t.Restart();
  StartManagers(t);
  EXPECT_EQ(t->prefs().GetInt("ClearOldBundles"), 1);
  EXPECT_EQ(t->prefs().GetInt("Animal5", -1), 0);
  EXPECT_FALSE(t->prefs().HasKey("SavedManifest"));
  EXPECT_EQ(NumberLines(t), OneToTwenty());
}

TEST(ScrOrientationBundle, HoldsTheLastOpenedBundleUntilItIsUnloaded) {
  TestRun t;
  EXPECT_FALSE(*ScrOrientation::loadedBundle);
  auto& taj = t->AddBundle(std::make_unique<engine::AssetBundle>("taj", std::vector<std::string>{"Taj"}));
  ScrOrientation::Bundlehandler(&taj);
  EXPECT_EQ(*ScrOrientation::loadedBundle, &taj);
  // An empty handle is what a failed open passes on; it must not replace the bundle that is still
  // in use.
  ScrOrientation::Bundlehandler({});
  EXPECT_EQ(*ScrOrientation::loadedBundle, &taj) << "a failed open keeps the bundle held";

  auto& giza = t->AddBundle(std::make_unique<engine::AssetBundle>("giza", std::vector<std::string>{"Giza"}));
  ScrOrientation::Bundlehandler(&giza);
  // A newly opened bundle takes over the handle without unloading the one before: taj is handed
  // over again further down.
  EXPECT_EQ(*ScrOrientation::loadedBundle, &giza);
  // Nothing is told to ScrOrientation here. The handle follows the bundle and reads as empty once
  // that is unloaded, so it cannot dangle.
  giza.Unload(false);
  EXPECT_FALSE(*ScrOrientation::loadedBundle);

  ScrOrientation::Bundlehandler(&taj);
  t.Restart();
  EXPECT_FALSE(*ScrOrientation::loadedBundle) << "every run starts with no bundle open";
}

TEST(WelcomeScriptTest, PausesTheBackgroundMusicWhenItsSceneStarts) {
  auto build = std::make_shared<engine::BuildList>();
  // The managers start with the first scene and set the music playing; without that the pause
  // below would prove nothing.
  build->Add(0, "Menu", [](engine::Scene& s) { app::BuildAppManager(s); });
  build->Add(1, "Intro", app::BuildLoginSplashScene);  // a scene that keeps the music as it is
  TestRun t(build);
  auto& music = *ScrOrientation::instance->Get()->bg;
  ASSERT_TRUE(music.isPlaying());
  t->LoadScene("Intro");
  t.Frames(1);
  // After the first frame the scene is loaded and the music still plays, so the load rule for
  // "Intro" has not stopped it; the pause in the second frame comes from the scene's own script.
  EXPECT_TRUE(music.isPlaying());
  t.Frames(1);
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
