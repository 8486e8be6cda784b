// The zone menu's flows as the child meets them: narration, prompt and probe, download with its
// percentage, cache file and flag, the landscape and portrait opens, the errors, the colouring
// book and the item report, driven through the real menu scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/web/bundle_format.hpp"
#include "platform/services.hpp"
#include "shell/stage_manager.hpp"
#include "zone_menu_fixture.hpp"
#include "zones/animal_zones.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/hero_defence_zones.hpp"

namespace {

using namespace zonetest;

// These references are bound during static initialisation, from top to bottom, so the zone must
// come before its item and both before the scene names built from them. Item throws if the
// catalogue has no elephant, which would end the program before a test could report it.
const ZoneData& kWild = Zone("WildAnimalsV1");
const ZoneItem& kElephant = Item(kWild, "elephant");
const std::string kElephantScene = zones::ItemSceneName(kWild, kElephant, true);
const std::string kElephantSceneNonAR = zones::ItemSceneName(kWild, kElephant, false);

// Each test gets its own app, still to be booted: the test calls Start, or BootToMainMenu when it
// has something to check or set before the zone opens. Table tests that need a fresh install per
// row make their own AppRun and leave this one unbooted.
class ZoneMenu : public ::testing::Test {
 protected:
  // The boot helper writes the AR answer into a device object that outlives the test, so it goes
  // back to its defaults here and a test on an unsupported device leaves nothing behind.
  void TearDown() override { platform::device() = {}; }

  // A fresh install in the first wild animal zone's menu.
  void Start(platform::ARSessionState ar = platform::ARSessionState::Ready) {
    BootToMainMenu(app, ar);
    OpenZone(app, kWild);
  }

  // The addresses are spelled out here instead of being built from the catalogue, so a wrong
  // folder or file name there makes the comparison fail. The NonAR build differs in both: its
  // folder is AndroidNonAR and its file elephantnonar.
  std::string ElephantUrl(bool ar = true) const {
    return ContentHost() + (ar ? "/Corvane5/WildAnimalsV1/Android/elephant"
                               : "/Corvane5/WildAnimalsV1/AndroidNonAR/elephantnonar");
  }

  AppRun app{false};
};

// --- Narration -------------------------------------------------------------------------------------

TEST_F(ZoneMenu, AFreshStartCreatesTheNarrationKeyAndHoldsTheMusicForTheClipsLength) {
  // Start would go straight into the zone. The two steps are taken apart here so that the missing
  // key can be seen between them, which shows that the zone menu creates it and not the boot.
  BootToMainMenu(app);
  ASSERT_FALSE(app->prefs().HasKey("SoundIntroKey"));
  OpenZone(app, kWild);

  EXPECT_EQ(app->prefs().GetInt("SoundIntroKey"), 1);
  EXPECT_EQ(SoundIcon(app), "soundOn");
  ASSERT_NE(Narration(app).clip, nullptr);
  EXPECT_TRUE(Narration(app).isPlaying());
  EXPECT_FALSE(Music().isPlaying());
  for (const auto& item : kWild.items) EXPECT_TRUE(Shown(app, DownloadButton(item))) << item.bundle;

  // The two waits bracket the end of the clip: the first stops 0.2 s short of it, the second lands
  // about 0.2 s past it. The few frames already run by OpenZone fit inside that margin.
  app.Wait(zones::kIntroClipSeconds - 0.2);
  EXPECT_FALSE(Music().isPlaying()) << "the music waits for the whole clip";
  app.Wait(0.4);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FALSE(Narration(app).isPlaying());
}

TEST_F(ZoneMenu, MutingInOneZoneMutesEveryZoneAndUnmutingPlaysFromTheStart) {
  Start();
  Tap(app, "SoundToggle");
  EXPECT_EQ(app->prefs().GetInt("SoundIntroKey"), 0);
  EXPECT_EQ(SoundIcon(app), "soundOff");
  EXPECT_FALSE(Narration(app).isPlaying());
  EXPECT_TRUE(Music().isPlaying()) << "muting gives the music back at once";

  // The second zone has never been touched, yet it starts muted because it reads the same
  // SoundIntroKey that the first zone's toggle set to 0.
  OpenZone(app, Zone("BirdsManager"));
  EXPECT_EQ(SoundIcon(app), "soundOff");
  EXPECT_FALSE(Narration(app).isPlaying());
  EXPECT_TRUE(Music().isPlaying());

  Tap(app, "SoundToggle");
  // One frame after unmuting, a clip that had resumed where it was could not be told from a fresh
  // one by isPlaying alone. The position under 0.1 s shows that it began again.
  app.t->Frames(1);
  EXPECT_EQ(app->prefs().GetInt("SoundIntroKey"), 1);
  EXPECT_TRUE(Narration(app).isPlaying());
  EXPECT_LT(Narration(app).time(), 0.1);
  EXPECT_FALSE(Music().isPlaying());
}

// The dinosaur and universe menus leave the music the scene rule started alone when muted, and
// their narration steps touch the music differently.
TEST_F(ZoneMenu, TheMusicLeftAloneZonesNarration) {
  struct Case {
    std::string name;
    std::function<void(AppRun&, ZoneMenuCore&)> act;  // after the menu started with narration on
    double waitAfter;
    bool narrationPlays;
    bool musicPlays;
  };
  // Each row acts on a menu whose narration has just started, then waits if waitAfter is above
  // zero. The last two values are the expected state of the narration and of the music.
  const Case cases[] = {
      {"narration on: music silent for the clip", [](AppRun&, ZoneMenuCore&) {}, 0, true, false},
      {"narration on: music back after the clip", [](AppRun&, ZoneMenuCore&) {}, zones::kIntroClipSeconds + 0.1,
       false, true},
      {"muting stops the narration, music at once", [](AppRun& a, ZoneMenuCore&) { Tap(a, "SoundToggle"); }, 0, false,
       true},
      {"mute and unmute: second narration from the start, the first wait still gives the music back",
       [](AppRun& a, ZoneMenuCore&) {
         // The first wait for the music began with the menu and ends one clip length later. With 1
         // s spent here, waiting the clip length less 1 s plus 0.1 s passes that moment, while the
         // narration restarted at 1 s still has about 0.9 s to play. Hence both sound at once.
         a.Wait(1);
         Tap(a, "SoundToggle");
         Tap(a, "SoundToggle");
       },
       zones::kIntroClipSeconds - 1 + 0.1, true, true},
      {"CheckSoundOn with narration on: narration goes on, music stays paused",
       [](AppRun& a, ZoneMenuCore& menu) {
         // Calling the methods directly goes round the toggle, so SoundIntroKey stays 1 and
         // CheckSoundOn finds the narration still wanted.
         Call(menu, "CheckSoundOff");
         a.Wait(0.5);
         Call(menu, "CheckSoundOn");
       },
       0, true, false},
      {"CheckSoundOff then CheckSoundOn with narration off: stopped, music back",
       [](AppRun& a, ZoneMenuCore& menu) {
         // The preference is written without the toggle, so the clip started with the menu is
         // still running when the two methods find the narration switched off.
         a->prefs().SetInt("SoundIntroKey", 0);
         Call(menu, "CheckSoundOff");
         Call(menu, "CheckSoundOn");
       },
       0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run per row brings back the missing narration key and so a menu that starts with
    // narration on. Music() goes through a static instance, which here belongs to this run because
    // the fixture's app is not booted in this test.
    AppRun run(false);
    BootToMainMenu(run);
    auto& menu = OpenZone(run, Zone("UniverseManager"));
    c.act(run, menu);
    if (c.waitAfter > 0) run.Wait(c.waitAfter);
    EXPECT_EQ(Narration(run).isPlaying(), c.narrationPlays);
    EXPECT_EQ(Music().isPlaying(), c.musicPlays);
  }
}

TEST_F(ZoneMenu, WithTheNarrationOffOnlyTheStandardZonesTouchTheMusicAtStart) {
  struct Case {
    const char* zone;
    int musicCalls;
  };
  for (const auto& c : {Case{"UniverseManager", 0}, Case{"JurassicManager", 0}, Case{"CommunityHerosManager", 1}}) {
    SCOPED_TRACE(c.zone);
    AppRun run(false);
    BootToMainMenu(run);
    // The key must be 0 before the scene loads, since the menu decides at its start whether to
    // narrate.
    run->prefs().SetInt("SoundIntroKey", 0);
    // OpenZone would run two frames in one go and hide the point between the scene rule and the
    // menu's start, so the scene is loaded by hand.
    run->LoadScene(Zone(c.zone).buildIndex);
    run.t->Frames(1);  // the scene rule has run, the menu's start not yet
    const int before = Music().playCount();
    run.t->Frames(1);
    // The music is already playing in each of the three zones, so isPlaying cannot tell them
    // apart. The difference in play calls over the one frame of the menu's start can: none for the
    // first two, one for the community heroes.
    EXPECT_EQ(Music().playCount() - before, c.musicCalls);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Narration(run).isPlaying());
  }
}

// --- Prompt, probe and size line -------------------------------------------------------------------

TEST_F(ZoneMenu, ThePromptShowsAtOnceAndTheSizeLineWhenTheProbeAnswers) {
  Start();
  // Probes may have gone out during the boot, so the test counts from here and expects exactly one
  // more.
  const auto before = ProbeRequests(app);
  Tap(app, DownloadButton(kElephant));
  EXPECT_TRUE(Shown(app, "downloadingMessage"));
  EXPECT_EQ(app->prefs().GetString("WildAnimalsV1SceneNameKey"), "elephant");
  EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), "");
  app.t->Frames(kProbeFrames);
  EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), "(DOWNLOAD SIZE: 20 MB)");
  EXPECT_FALSE(Shown(app, "InternetError"));
  EXPECT_EQ(ProbeRequests(app), before + 1);
}

TEST_F(ZoneMenu, TheSizeRuleOfTheUniverseItems) {
  BootToMainMenu(app);
  (*StageManager::instance)->stageNo = 9;
  OpenZone(app, Zone("UniverseManager"));
  struct Case {
    const char* item;
    const char* line;
    int stageNo;
  };
  // The rows share one app and their order matters. The stage number starts at 9, meteor leaves it
  // there, solarsystem sets 1 and earth sets 2; the second meteor then finds 2 and leaves it,
  // which shows that it writes no number of its own.
  const Case cases[] = {
      {"meteor", "(DOWNLOAD SIZE: 20 MB)", 9},
      {"solarsystem", "(DOWNLOAD SIZE: 20.5 MB)", 1},
      {"earth", "(DOWNLOAD SIZE: 20.7 MB)", 2},
      {"meteor", "(DOWNLOAD SIZE: 20 MB)", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // From the second row on, the prompt of the row before is still open and is closed first.
    if (Shown(app, "downloadingMessage")) Tap(app, "downloadingMessage/CloseButton");
    Prompt(app, Item(Zone("UniverseManager"), c.item));
    EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), c.line);
    EXPECT_EQ((*StageManager::instance)->stageNo, c.stageNo);
  }
}

TEST_F(ZoneMenu, OfflineTheNoConnectionPanelShowsAndTheSizeLineKeepsItsText) {
  Start();
  // This first prompt, made online, fills the size line. The text expected at the end is what the
  // elephant left there, because the panda's probe fails and writes nothing.
  Prompt(app, kElephant);
  Tap(app, "downloadingMessage/CloseButton");
  app->web().SetNetworkOn(false);
  Tap(app, DownloadButton(Item(kWild, "panda")));
  app.t->Frames(kProbeFrames);
  EXPECT_TRUE(Shown(app, "InternetError"));
  EXPECT_TRUE(Shown(app, "downloadingMessage"));
  EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), "(DOWNLOAD SIZE: 20 MB)");
  EXPECT_TRUE(Shown(app, "downloadingMessage/DownloadButton")) << "nothing blocks the download button";
}

TEST_F(ZoneMenu, AProbeAnsweredWithAnErrorCountsAsNoConnection) {
  Start();
  app.server.FailNext("/", 503);
  Prompt(app, kElephant);
  EXPECT_TRUE(Shown(app, "InternetError"));
  // No earlier prompt succeeded in this test, so the line is still empty, unlike in the offline
  // case where it held the previous item's text.
  EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), "");
}

TEST_F(ZoneMenu, TheWaterDefencePromptHasItsSizeLineAtOnceEvenOffline) {
  BootToMainMenu(app);
  OpenZone(app, Zone("WaterDefenceManager"));
  // ObjectAt finds hidden objects too, so a null here means that this menu has no such panel at
  // all, not that it is closed.
  EXPECT_EQ(ObjectAt(app.run(), "InternetError"), nullptr);
  app->web().SetNetworkOn(false);
  const auto before = ProbeRequests(app);
  Tap(app, DownloadButton(Item(Zone("WaterDefenceManager"), "boat")));
  // No frame has run since the tap, so this text cannot have come from a probe's answer.
  EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), "(DOWNLOAD SIZE: 20 MB)");
  app.t->Frames(kProbeFrames);
  EXPECT_EQ(ProbeRequests(app), before) << "no probe";
}

// --- Download and open ---------------------------------------------------------------------------

TEST_F(ZoneMenu, ADownloadShowsARisingPercentageThenStoresFlagsAndOpensInLandscape) {
  Start();
  std::vector<std::string> languageAtLoad;
  // The preferences are read inside the scene-loaded callback, so the test sees the values at the
  // moment of loading, whatever the scene writes later. The observer must be in place before the
  // download begins.
  app->ObserveSceneLoaded([&](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() == kElephantScene)
      languageAtLoad = {std::to_string(app->prefs().GetInt("lang_chosen")), app->prefs().GetString("language")};
  });
  Prompt(app, kElephant);
  Tap(app, "downloadingMessage/DownloadButton");
  EXPECT_TRUE(Shown(app, "downloadingScreen"));
  bool fileInPlaceAtHundred = false;
  // The file is looked for during the watch, in a frame that shows 100%. A check after the loop
  // would find it too, but could not tell whether it was there while the percentage was on screen.
  const auto shown = WatchProgress(app, [&] {
    if (!fileInPlaceAtHundred && Shown(app, "downloadingScreen") &&
        TextAt(app, "downloadingScreen/downloadProgress") == "100%")
      fileInPlaceAtHundred = std::filesystem::exists(CacheFile(app, "elephant"));
    return app.t->activeSceneName() == kElephantScene;
  });

  // Rising, never down, 99 at most until the file is in place, then 100.
  ASSERT_GE(shown.size(), 3u);
  // stoi stops at the percent sign, so "42%" gives 42; it throws on a text that has no number in
  // front.
  std::vector<int> percents;
  for (const auto& text : shown) percents.push_back(std::stoi(text));
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  // WatchProgress drops repeats, so in a sorted list these are distinct steps. At least two must
  // lie strictly between the ends: 0, 35, 70, 100 passes and 0, 50, 100 does not.
  EXPECT_GT(std::count_if(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }), 1);
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_TRUE(fileInPlaceAtHundred) << "100% only once the file is in place";

  const auto file = CacheFile(app, "elephant");
  // Comparing the whole list also proves that the bundle was requested once. The probe does not
  // appear, since ContentRequests keeps just the addresses in the two content folders.
  EXPECT_EQ(ContentRequests(app), std::vector<std::string>{ElephantUrl()});
  EXPECT_EQ(Bytes(file), Served(app, ElephantUrl()));
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
  EXPECT_TRUE(app.Logged(ElephantUrl()));
  EXPECT_TRUE(app.Logged("Saved Data to: " + zones::SceneBundleCache::ForLog(file)));
  EXPECT_TRUE(app.Logged("elephant"));
  EXPECT_TRUE(app.Logged(file.string()));
  EXPECT_EQ(languageAtLoad, (std::vector<std::string>{"1", "universe"}));
  EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
  ASSERT_TRUE(*ScrOrientation::loadedBundle);
  EXPECT_EQ((*ScrOrientation::loadedBundle)->name(), "elephant");
  EXPECT_NE(ObjectAt(app.run(), kElephantScene + "/ARCamera"), nullptr);

  // Back to the menu: the item is on disk, and opening it again asks the server for nothing.
  Tap(app, kElephantScene + "/BackButton");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kWild.menuScene; }));
  // The menu scene is active one frame before its start has run, and it is the start that hides
  // the buttons of stored items.
  app.t->Frames(1);
  EXPECT_FALSE(*ScrOrientation::loadedBundle);
  EXPECT_FALSE(Shown(app, DownloadButton(kElephant)));
  EXPECT_TRUE(Shown(app, DownloadButton(Item(kWild, "panda"))));
  Tap(app, OpenButton(kElephant));
  EXPECT_TRUE(Shown(app, "loadingScreen"));
  EXPECT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kElephantScene; }));
  EXPECT_EQ(ContentRequests(app).size(), 1u);
}

TEST_F(ZoneMenu, AnItemLeftWithoutItsExitOpensAgain) {
  Start();
  DownloadAndOpen(app, kElephant, kElephantScene);
  // Straight back to the menu as a deep link would: no exit of the item scene runs.
  OpenZone(app, kWild);
  // The back button of the previous test released the bundle; here it is still held while the menu
  // opens the same file again.
  ASSERT_TRUE(*ScrOrientation::loadedBundle) << "nothing has released the bundle yet";
  Tap(app, OpenButton(kElephant));
  EXPECT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kElephantScene; }));
  EXPECT_FALSE(app.t->Logged("Failed to load AssetBundle!"));
  ASSERT_TRUE(*ScrOrientation::loadedBundle);
  EXPECT_EQ((*ScrOrientation::loadedBundle)->name(), "elephant");
  EXPECT_EQ(app->LoadedBundles().size(), 1u) << "the bundle left behind was released";
}

TEST_F(ZoneMenu, ANonARDeviceAsksForTheNonARBuildAndStoresItUnderTheItemName) {
  Start(platform::ARSessionState::Unsupported);
  DownloadAndOpen(app, kElephant, kElephantSceneNonAR);
  // The NonAR address and the served bytes are compared together, because the cache file has the
  // same name for both builds and only its contents tell which one was stored.
  EXPECT_EQ(ContentRequests(app), std::vector<std::string>{ElephantUrl(false)});
  EXPECT_EQ(Bytes(CacheFile(app, "elephant")), Served(app, ElephantUrl(false)));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "elephantnonar")));
  EXPECT_EQ(ObjectAt(app.run(), kElephantSceneNonAR + "/ARCamera"), nullptr);
}

TEST_F(ZoneMenu, TheCohortPropertiesAreSetByTheFirstLandscapeOpenInTheAppsLifeOnly) {
  Start();
  // Counts property events whose first value is cohort2 or cohort8 set to True, so one complete
  // setting adds 2. The emptiness check must come before front().
  auto cohortsSet = [] {
    int set = 0;
    for (const auto& e : platform::ServiceEvents())
      if (e.kind == "property" && !e.values.empty() && e.values.front().second == "True" &&
          (e.values.front().first == "cohort2" || e.values.front().first == "cohort8"))
        ++set;
    return set;
  };
  DownloadAndOpen(app, kElephant, kElephantScene);
  EXPECT_EQ(cohortsSet(), 2);
  EXPECT_EQ(app->prefs().GetInt("Cohort2Key"), 1);
  EXPECT_EQ(app->prefs().GetInt("Cohort8Key"), 1);

  // Another zone, then another run: neither sets them again.
  OpenZone(app, Zone("BirdsManager"));
  DownloadAndOpen(app, Item(Zone("BirdsManager"), "eagle"), zones::ItemSceneName(Zone("BirdsManager"), Item(Zone("BirdsManager"), "eagle"), true));
  EXPECT_EQ(cohortsSet(), 2);
  // The preferences and the stored bundle survive the restart, so the elephant opens without a
  // download. The event record does not survive, so the expected count is 0 and no longer 2.
  app.Restart();
  BootToMainMenu(app);
  OpenZone(app, kWild);
  Tap(app, OpenButton(kElephant));
  EXPECT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kElephantScene; }));
  EXPECT_EQ(cohortsSet(), 0) << "the record starts anew with the run";
}

TEST_F(ZoneMenu, ThePortraitOpenWritesTheZonesPortraitLanguageWithoutPathLogOrCohorts) {
  BootToMainMenu(app);
  const auto& air = Zone("AirDefenceManager");
  const auto& quiz = Item(air, "airquiz");
  OpenZone(app, air);
  // A quiz item's bundle opens the zone's quiz.
  const std::string quizScene = quiz::MenuSceneOf(zones::QuizDigitOf(air));
  DownloadAndOpen(app, quiz, quizScene);
  EXPECT_EQ(app->prefs().GetString("language"), "universe") << "a download opens in landscape";
  Tap(app, "Canvas/buttons/home");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Menu"; }));
  OpenZone(app, air);
  app.t->Frames(1);

  // The landscape open after the download has already set this key. Once it is deleted, its return
  // would give away a portrait open that sets the cohorts.
  app->prefs().DeleteKey("Cohort2Key");
  // The landscape open logged this path already, so the portrait open is judged by the count
  // staying the same and not by the line being absent.
  const auto pathLogs = CountLogged(app, CacheFile(app, "airquiz").string());
  std::string languageAtLoad;
  app->ObserveSceneLoaded([&](engine::Scene&, engine::LoadSceneMode) { languageAtLoad = app->prefs().GetString("language"); });
  Tap(app, OpenButton(quiz));
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == quizScene; }));
  EXPECT_EQ(languageAtLoad, "airdefense");
  EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::Portrait);
  EXPECT_EQ(CountLogged(app, CacheFile(app, "airquiz").string()), pathLogs);
  EXPECT_FALSE(app->prefs().HasKey("Cohort2Key"));
}

// --- Download errors -------------------------------------------------------------------------------

TEST_F(ZoneMenu, AnItemTheServerDoesNotHaveShowsComingSoonAndWritesNothing) {
  Start();
  app.server.FailNext("/Android/elephant", 404);
  Prompt(app, kElephant);
  Tap(app, "downloadingMessage/DownloadButton");
  // No scene change follows a failed download, so there is nothing to wait for and a fixed stretch
  // of simulated time is run instead.
  app.Wait(0.5);

  EXPECT_TRUE(Shown(app, "comingSoonPanel"));
  EXPECT_FALSE(Shown(app, "downloadingScreen"));
  EXPECT_TRUE(app.Logged("404 Not Found"));
  EXPECT_TRUE(app.Logged("Routine failed: WWW download had an error:404 Not Found"));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "elephant")));
  EXPECT_FALSE(app->prefs().HasKey("ElephantKey"));
  EXPECT_EQ(app.t->activeSceneName(), kWild.menuScene);

  // A later tap prompts again, and this time the server has it.
  Tap(app, "comingSoonPanel/CloseButton");
  // The prompt is still open beneath the coming-soon panel, so both are closed before the item is
  // tapped again.
  Tap(app, "downloadingMessage/CloseButton");
  DownloadAndOpen(app, kElephant, kElephantScene);
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
}

TEST_F(ZoneMenu, AnyOtherErrorLeavesTheProgressScreenAtItsLastPercentage) {
  Start();
  app.server.FailNext("/Android/elephant", 503);
  Prompt(app, kElephant);
  Tap(app, "downloadingMessage/DownloadButton");
  // The set-up is that of the 404 case with another status: just the 404 swaps the progress screen
  // for the coming-soon panel, while both leave the file and the flag unwritten.
  app.Wait(0.5);
  EXPECT_TRUE(Shown(app, "downloadingScreen"));
  EXPECT_FALSE(Shown(app, "comingSoonPanel"));
  EXPECT_NE(TextAt(app, "downloadingScreen/downloadProgress"), "100%");
  EXPECT_TRUE(app.Logged("503 Service Unavailable"));
  EXPECT_TRUE(app.Logged("Routine failed: WWW download had an error:503 Service Unavailable"));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "elephant")));
  EXPECT_FALSE(app->prefs().HasKey("ElephantKey"));
}

// --- Colouring ----------------------------------------------------------------------------------------

TEST_F(ZoneMenu, TheColouringDownloadWithTheChooserTagOpensThePageChooser) {
  Start();
  const auto& colour = Item(kWild, "wildaniv1colour");
  Tap(app, DownloadButton(colour));
  EXPECT_TRUE(Shown(app, "downloadingUniverseMessage"));
  app.t->Frames(kProbeFrames);
  Tap(app, "downloadingUniverseMessage/DownloadButton");
  // The wild animal zone's colouring item is fetched from the WaterDefence folder, yet it is
  // cached under a name made from the wild zone, so address and file name cannot be derived from
  // each other.
  const auto url = ContentHost() + "/Corvane3/WaterDefence/Android/alien";
  EXPECT_TRUE(app.Logged(url));
  ASSERT_TRUE(RunUntil(app, [&] { return Shown(app, "universeSelectionPanel"); }));

  const auto file = CacheFile(app, zones::CacheFileOf(kWild, "Alien"));
  EXPECT_EQ(ContentRequests(app), std::vector<std::string>{url});
  EXPECT_EQ(Bytes(file), Served(app, url));
  EXPECT_TRUE(app.Logged(file.string()));
  EXPECT_TRUE(app.Logged("Saved Data to: " + zones::SceneBundleCache::ForLog(file)));
  // TextAt reads hidden objects as well, so the final percentage can be checked although the
  // progress screen has closed by now.
  EXPECT_EQ(TextAt(app, "downloadingScreen/downloadProgress"), "100%");
  EXPECT_EQ(app->prefs().GetInt("AnV1ColourKey"), 1);
  EXPECT_FALSE(Shown(app, "downloadingScreen"));
  EXPECT_FALSE(Shown(app, "loadingScreen"));
  EXPECT_TRUE(Shown(app, DownloadButton(colour))) << "the next menu start hides it";
  OpenZone(app, kWild);
  EXPECT_FALSE(Shown(app, DownloadButton(colour)));
  Tap(app, OpenButton(colour));
  EXPECT_TRUE(Shown(app, "universeSelectionPanel"));
}

TEST_F(ZoneMenu, AColouringDownloadUnderAnotherTagIsStoredButOpensNoChooser) {
  Start();
  // The content server keeps a colouring bundle under another tag too.
  const auto alien = Served(app, ContentHost() + "/Corvane3/WaterDefence/Android/alien");
  // From here on this handler answers for the server: the sun address gets the alien bundle, and
  // any other request, the probe included, an empty 200. The bytes are captured by value because
  // the handler stays with the app, which outlives this test's locals.
  app->web().UseInProcess([alien](const engine::HttpRequest& request) {
    return request.url.ends_with("/Android/sun") ? engine::HttpResponse{200, alien} : engine::HttpResponse{200, ""};
  });
  Call(*WildAnimalsV1::ins->Get(), "EnableDownloadScreenColor", {"sun"});
  Tap(app, "downloadingUniverseMessage/DownloadButton");
  ASSERT_TRUE(RunUntil(app, [&] { return TextAt(app, "downloadingScreen/downloadProgress") == "100%"; }));
  // The percentage is the one sign of completion here. Two more frames give a chooser the chance
  // to appear before the test claims that none does.
  app.t->Frames(2);
  EXPECT_EQ(Bytes(CacheFile(app, zones::CacheFileOf(kWild, "Alien"))), alien);
  EXPECT_FALSE(app->prefs().HasKey("AnV1ColourKey"));
  EXPECT_FALSE(Shown(app, "universeSelectionPanel"));
  EXPECT_TRUE(Shown(app, "downloadingScreen"));
}

TEST_F(ZoneMenu, APageOfTheChooserSetsThePageAndOpensThePaintingSceneWhichPlacesTheObject) {
  struct Case {
    const char* zone;
    int page;
    const char* pageKey;
    const char* scene;
    const char* object;
  };
  const Case cases[] = {
      {"UniverseManager", 3, "ColoringListAlien", "PaintingSceneUniverse", "AlienPage3"},
      {"JurassicManager", 2, "ColoringListDino", "PaintingSceneDino", "DinoColorPage2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    AppRun run(false);
    BootToMainMenu(run);
    const auto& zone = Zone(c.zone);
    OpenZone(run, zone);
    Tap(run, DownloadButton(Item(zone, "colour")));
    run.t->Frames(kProbeFrames);
    Tap(run, "downloadingUniverseMessage/DownloadButton");
    const std::string chooser(zone.colouring.chooserPanel);
    ASSERT_TRUE(RunUntil(run, [&] { return Shown(run, chooser); }));

    std::vector<std::string> atLoad;
    // For page 3 of the universe zone the three values are 3, ColoringListAlien3 and 3. They are
    // taken at loading because the painting scene needs them when it starts, so the page must be
    // set before the scene is opened.
    run->ObserveSceneLoaded([&](engine::Scene& scene, engine::LoadSceneMode) {
      if (scene.name() == c.scene)
        atLoad = {std::to_string(*ColoringBookManager::maskTexIndex), *ColoringBookManager::ID,
                  std::to_string(run->prefs().GetInt(c.pageKey))};
    });
    Tap(run, chooser + "/Page" + std::to_string(c.page));
    // The test waits for the placed object and not for the scene name, as the object appears under
    // touchController after the scene has loaded.
    ASSERT_TRUE(RunUntil(run, [&] { return ObjectAt(run.run(), std::string("touchController/") + c.object); }));
    const std::string id = c.pageKey + std::to_string(c.page);
    EXPECT_EQ(atLoad, (std::vector<std::string>{std::to_string(c.page), id, std::to_string(c.page)}));
    EXPECT_TRUE(run.Logged(id));
    EXPECT_TRUE(run.Logged(c.object)) << "the object's name, and the switch's LoadData";
    EXPECT_EQ(CountLogged(run, c.object), 2u);

    // The page survives an abrupt end of the run: it was flushed at once.
    run.Restart(false);
    EXPECT_EQ(run->prefs().GetInt(c.pageKey), c.page);
  }
}

TEST_F(ZoneMenu, LoadGameOnANonARDeviceOpensTheNonARPaintingScene) {
  Start(platform::ARSessionState::Unsupported);
  // The chooser is skipped and the page goes straight to the manager. The identifier checked below
  // shows that the wild zone shares the ColoringListAlien pages with the universe zone.
  Call(*WildAnimalsV1::ins->Get(), "LoadGame", {"1"});
  app.t->Frames(1);
  EXPECT_EQ(app.t->activeSceneName(), "PaintingSceneUniverseNonAR");
  EXPECT_EQ(*ColoringBookManager::ID, "ColoringListAlien1");
}

// --- Item report -----------------------------------------------------------------------------------------

TEST_F(ZoneMenu, SendDataReportsTheItemAndTheWayBackClosesItsTiming) {
  BootToMainMenu(app);
  const auto& heroes = Zone("CommunityHerosManager");
  const auto& doctor = Item(heroes, "doctor");
  OpenZone(app, heroes);
  const std::string doctorScene = zones::ItemSceneName(heroes, doctor, true);
  DownloadAndOpen(app, doctor, doctorScene);
  Tap(app, doctorScene + "/BackButton");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == heroes.menuScene; }));
  app.t->Frames(1);

  // The first visit above may have sent reports of its own, so both lists are measured here and
  // just the additions are checked.
  const auto eventsBefore = app.server.Events().size();
  const auto durationsBefore = app.server.Durations().size();
  Call(*CommunityHerosManager::ins->Get(), "SendData", {"7"});
  EXPECT_EQ((*StageManager::instance)->stageNo, 7);
  EXPECT_EQ(platform::ServiceEvents().back().name, "Vehicle_Clicked_KV_7");
  // LoadScene takes no argument and opens whichever item was named last, so SetSceneName has to
  // come first.
  Call(*CommunityHerosManager::ins->Get(), "SetSceneName", {"doctor"});
  Call(*CommunityHerosManager::ins->Get(), "LoadScene");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == doctorScene; }));
  Tap(app, doctorScene + "/BackButton");
  ASSERT_TRUE(RunUntil(app, [&] { return app.server.Durations().size() > durationsBefore; }));

  const auto events = app.server.Events();
  // The old size is the index of the first new event, so the list must have grown before that
  // index is read. That event carries the 7 given to SendData as its aid, and the duration sent on
  // the way back carries the same 7 under a different eid.
  ASSERT_GT(events.size(), eventsBefore);
  EXPECT_EQ(events[eventsBefore].aid, 7);
  EXPECT_EQ(events[eventsBefore].eid, 47);
  EXPECT_EQ(app.server.Durations().back().aid, 7);
  EXPECT_EQ(app.server.Durations().back().eid, 51);
}

}  // namespace
