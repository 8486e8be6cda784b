// The stage hubs' rules, as tables of their cases: download addresses by AR mode, flag keys
// matched exactly, size lines, stage-choice and target-sheet events, badges by count and the
// loader flags' stage controls.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "shell/asset_bundle_manager.hpp"
#include "stage_hub_fixture.hpp"

namespace {

using namespace hubtest;

// The tests share one booted app per test, so preferences, events and cached files carry over from
// one table row to the next. TearDown resets platform::device() because it is reached through a
// function and outlives the fixture.
class StageHubs : public ::testing::Test {
 protected:
  void SetUp() override { BootToMainMenu(app); }
  void TearDown() override { platform::device() = {}; }

  // The tables below show the values at work: 1 selects the AR build's folder, 2 the non-AR
  // folder, and 0 is the state before the mode is known.
  void SetMode(int mode) { app->prefs().SetInt("ARSupportCheck", mode); }

  AppRun app{false};
};

// What the hub asks for, by AR mode: its folder, the non-AR suffix, the bare name before the mode
// is known; the monument hub ignores a name until then, so it asks for nothing.
TEST_F(StageHubs, EachHubAsksItsOwnFolderByARMode) {
  // The non-AR suffix belongs to the vehicle hub only: in mode 2 "policecar" becomes
  // "policecarnonar", while "elephant" and "hawamahal" keep their names and change folder alone.
  const struct {
    const HubData& hub;
    const char* bundle;
    int mode;
    std::optional<std::string> address;  // after the host; a bare name when it has no '/'
  } cases[] = {
      {zones::kAnimalHub, "elephant", 1, "/Corvane3/JungleSafari/Android/elephant"},
      {zones::kAnimalHub, "elephant", 2, "/Corvane3/JungleSafari/AndroidNonAR/elephant"},
      {zones::kAnimalHub, "crocodile", 0, "crocodile"},
      {zones::kMonumentHub, "taj", 1, "/Corvane4/Brakko/Android/taj"},
      {zones::kMonumentHub, "hawamahal", 2, "/Corvane4/Brakko/AndroidNonAR/hawamahal"},
      {zones::kMonumentHub, "taj", 0, std::nullopt},
      {zones::kVehicleHub, "policecar", 1, "/Corvane4/Kestovar/Android/policecar"},
      {zones::kVehicleHub, "policecar", 2, "/Corvane4/Kestovar/AndroidNonAR/policecarnonar"},
      {zones::kVehicleHub, "UAV", 0, "UAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hub.className) + " " + c.bundle + " mode " + std::to_string(c.mode));
    SetMode(c.mode);
    auto& hub = OpenHub(app, c.hub);
    // The web record grows through the whole test, so the loop below starts at this size and sees
    // only what this row asked for.
    const auto before = app->web().record().entries().size();
    // The operation that takes the stage name differs by hub, so its name comes from the hub's
    // data. It has to run first: the two calls after it build on the name it stored.
    Call(hub, std::string(c.hub.sceneNameOperation), {c.bundle});
    Call(hub, "EnableDownloadScreen", {c.bundle});
    Call(hub, "DownloadBundle");
    app.t->Frames(1);
    std::vector<std::string> asked;
    const auto& entries = app->web().record().entries();
    // The record holds entries of other kinds too; only requests count as something the hub asked
    // for.
    for (auto i = before; i < entries.size(); ++i)
      if (entries[i].kind == engine::WebRecordEntry::Kind::Request) asked.push_back(entries[i].url);
    // An ignored name must leave no trace: no request goes out and the downloading screen stays
    // hidden, even though DownloadBundle was called.
    if (!c.address) {
      EXPECT_TRUE(asked.empty());
      EXPECT_FALSE(Shown(app, "downloadingScreen"));
      continue;
    }
    // A leading '/' marks a path to put after the content host. "crocodile" has none, so both
    // urlTag and the single request must be the bare word.
    const std::string expected = c.address->front() == '/' ? ContentHost() + *c.address : *c.address;
    EXPECT_EQ(hub.urlTag, expected);
    EXPECT_EQ(asked, std::vector<std::string>{expected});
  }
}

// Cat changes both folder and name with the mode ("CatNonAR" in mode 2), while Ludo gives the same
// Android address in mode 2 and in mode 0.
TEST_F(StageHubs, TheActivityHubAsksTheColouringObjectsByModeAndLudoAlwaysInItsARBuild) {
  const struct {
    const char* name;
    int mode;
    std::string address;
  } cases[] = {
      {"Cat", 1, "/Corvane3/Activity/Android/Cat"},
      {"Cat", 2, "/Corvane3/Activity/AndroidNonAR/CatNonAR"},
      {"SuperCar", 0, "SuperCar"},
      {"Ludo", 2, "/Corvane3/Activity/Android/Ludo"},
      {"Ludo", 0, "/Corvane3/Activity/Android/Ludo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    SetMode(c.mode);
    auto& hub = OpenActivityHub(app);
    Call(hub, "ActivityName", {c.name});
    Call(hub, "EnableDownloadScreen", {c.name});
    // urlTag is preset to the bare name. The SuperCar row in mode 0 expects exactly that name
    // afterwards; the other rows expect a full address to have replaced it.
    hub.urlTag = c.name;
    // Ludo goes through an operation of its own, which is why its address can ignore the mode that
    // GetAsset follows.
    Call(hub, std::string(c.name) == "Ludo" ? "GetAssetLudo" : "GetAsset");
    app.t->Frames(1);
    EXPECT_EQ(hub.urlTag, c.address.front() == '/' ? ContentHost() + c.address : c.address);
  }
}

// A flag is set only for the exact bundle name of one of the hub's stages, and only that flag.
TEST_F(StageHubs, SetDownloadKeysMatchesTheBundleNameExactlyAndSetsThatStagesFlagOnly) {
  for (const auto* row : zones::kStageHubs) {
    const HubData& data = *row;
    SCOPED_TRACE(data.className);
    auto& hub = OpenHub(app, data);
    auto& prefs = app->prefs();
    for (std::size_t i = 0; i < data.stages.size(); ++i) {
      const auto& stage = data.stages[i];
      std::string otherCase(stage.bundle);
      // Swaps the case of each letter, so "parrot" becomes "PARROT" and "UAV" becomes "uav". A
      // comparison that ignored case would accept these and set the flag.
      for (auto& ch : otherCase) ch = static_cast<char>(std::isupper(ch) ? std::tolower(ch) : std::toupper(ch));
      // The wrong-case name has to be tried before the exact one: once the exact name has set the
      // flag it stays in the preferences, and the HasKey check could no longer tell the two apart.
      prefs.SetString(std::string(data.sceneNameKey), otherCase);
      Call(hub, "SetDownloadKeys");
      EXPECT_FALSE(prefs.HasKey(std::string(stage.flagKey))) << otherCase;

      prefs.SetString(std::string(data.sceneNameKey), std::string(stage.bundle));
      Call(hub, "SetDownloadKeys");
      EXPECT_EQ(prefs.GetInt(std::string(stage.flagKey)), 1) << stage.bundle;
      // The same call also hides the stage's download control, without the hub being opened again.
      EXPECT_FALSE(Shown(app, StagePath(stage, "Download")));
      // Flags pile up as the loop goes on, so after stage i exactly i + 1 of them are set. At the
      // third stage (i = 2) the sum must be 3; a call that also set a later stage's flag would
      // make it 4.
      int set = 0;
      for (const auto& any : data.stages) set += prefs.GetInt(std::string(any.flagKey));
      EXPECT_EQ(set, static_cast<int>(i) + 1) << "only " << stage.bundle << "'s flag";
    }
    // A name that belongs to no stage must not produce a key by simply adding "Key" to it.
    prefs.SetString(std::string(data.sceneNameKey), "notastage");
    Call(hub, "SetDownloadKeys");
    EXPECT_FALSE(prefs.HasKey("notastageKey"));
  }
}

// The keys that break the pattern of their neighbours.
TEST_F(StageHubs, TheIrregularFlagKeysAreTheHubsOwn) {
  // The keys are written out here instead of being read from the hub tables, so respelling one in
  // a table fails this test. Flags are stored under these exact strings: after a change from
  // "TerviKey", a flag saved earlier would no longer be found.
  const struct {
    const HubData& hub;
    const char* bundle;
    const char* flag;
  } cases[] = {
      {zones::kAnimalHub, "turtle", "Turtle"},         {zones::kAnimalHub, "crocodile", "CrocodileKey"},
      {zones::kMonumentHub, "group", "GroupBKKeyActivity"}, {zones::kMonumentHub, "hawamahal", "HawaMahalKey"},
      {zones::kMonumentHub, "qutubminar", "MinarKey"}, {zones::kMonumentHub, "oradhin", "OradhidKey"},
      {zones::kMonumentHub, "trevi", "TerviKey"},      {zones::kMonumentHub, "pisa", "PizaKey"},
      {zones::kMonumentHub, "cathedral", "SaintBasilsKey"}, {zones::kVehicleHub, "militarytank", "TankKey"},
      {zones::kVehicleHub, "UAV", "UAVKey"},           {zones::kVehicleHub, "helicopter", "HelicoptorKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bundle);
    auto& hub = OpenHub(app, c.hub);
    app->prefs().SetString(std::string(c.hub.sceneNameKey), c.bundle);
    Call(hub, "SetDownloadKeys");
    EXPECT_EQ(app->prefs().GetInt(c.flag), 1);
  }
  // The water-animal zone's turtle flag does not stand for the hub's turtle.
  app->prefs().SetInt("TurtleKey", 1);
  // A file under the turtle's cache name and a set "TurtleKey" are both in place, and "Turtle" is
  // deleted because the first row of the table set it. The reopened hub must still offer the
  // download, so neither the file nor the similar key is enough.
  std::filesystem::create_directories(CacheFile(app, "turtle").parent_path());
  std::ofstream(CacheFile(app, "turtle")) << "the water-animal zone's turtle";
  app->prefs().DeleteKey("Turtle");
  OpenHub(app, zones::kAnimalHub);
  EXPECT_TRUE(Shown(app, StagePath(StageOf(zones::kAnimalHub, "turtle"), "Download")));
}

TEST_F(StageHubs, TheLoaderPathPanelShowsTheStagesSizeLineAndNamesItsScene) {
  const struct {
    const HubData& hub;
    int index;
    // The two null fields go together. Index 19 and -1 for the animal hub, and 0 and 20 for the
    // monument hub, lie outside; the monument hub's index 0 is therefore not a loader stage,
    // unlike the animal hub's.
    const char* scene;  // nullptr: outside the loader path, nothing but the panel changes
    const char* line;
  } cases[] = {
      {zones::kAnimalHub, 0, "Parrot", "(DOWNLOAD SIZE: 9.9 MB)"},
      {zones::kAnimalHub, 5, "Bear", "(DOWNLOAD SIZE: 9.9 MB)"},
      {zones::kAnimalHub, 9, "Camel", "(DOWNLOAD SIZE: 21.1 MB)"},
      {zones::kAnimalHub, 18, "Bull", "(DOWNLOAD SIZE: 21.1 MB)"},
      {zones::kAnimalHub, 8, "Lion", "(DOWNLOAD SIZE: 15 MB)"},
      {zones::kAnimalHub, 17, "Croc", "(DOWNLOAD SIZE: 22.6 MB)"},
      {zones::kAnimalHub, 19, nullptr, nullptr},
      {zones::kAnimalHub, -1, nullptr, nullptr},
      {zones::kMonumentHub, 12, "Colosseum", "(DOWNLOAD SIZE: 29 MB)"},
      {zones::kMonumentHub, 15, "Pagoda", "(DOWNLOAD SIZE: 42 MB)"},
      {zones::kMonumentHub, 18, "Pisa", "(DOWNLOAD SIZE: 42 MB)"},
      {zones::kMonumentHub, 16, "Trevi", "(DOWNLOAD SIZE: 45 MB)"},
      {zones::kMonumentHub, 5, "Hawa", "(DOWNLOAD SIZE: 27 MB)"},
      {zones::kMonumentHub, 0, nullptr, nullptr},
      {zones::kMonumentHub, 20, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hub.className) + " " + std::to_string(c.index));
    auto& hub = OpenHub(app, c.hub);
    // "previous" is a marker put into both places the call may write, so a row outside the loader
    // path can prove that neither was touched. Without it, a value left by an earlier row could
    // pass for the right one.
    hub.downloadManual->text = "previous";
    Stage().currentStage = "previous";
    Call(hub, "SetUpDownloadMessage", {std::to_string(c.index)});
    EXPECT_TRUE(Shown(app, "downloadBundleManual"));
    EXPECT_EQ(TextAt(app, "downloadBundleManual/downloadManual"), c.line ? c.line : "previous");
    EXPECT_EQ(Stage().currentStage, c.scene ? c.scene : "previous");
    // Rows with a scene are done here. The rest go on to press the unlock button with an index
    // outside the loader path, which must send no event and start no download.
    if (c.scene) continue;
    // Lengths are compared before and after, not expected to be zero, so events sent earlier in
    // the run do not matter.
    const auto attributions = AttributionEvents().size();
    const auto tracked = TrackingEvents(app).size();
    Call(hub, "UnlockAnimalClick");
    // The frames give an event or a screen that would come later than the call the chance to show
    // up before it is ruled out.
    app.t->Frames(2);
    EXPECT_EQ(AttributionEvents().size(), attributions);
    EXPECT_EQ(TrackingEvents(app).size(), tracked);
    EXPECT_FALSE(Shown(app, "downloadingScreen"));
  }
}

TEST_F(StageHubs, TheVehiclePromptsSizeLineFollowsTheStageNumber) {
  const std::pair<int, const char*> cases[] = {
      {2, "(DOWNLOAD SIZE: 20.5 MB)"}, {3, "(DOWNLOAD SIZE: 11.7 MB)"}, {4, "(DOWNLOAD SIZE: 10 MB)"},
      {5, "(DOWNLOAD SIZE: 9.7 MB)"},  {6, "(DOWNLOAD SIZE: 11 MB)"},   {9, "(DOWNLOAD SIZE: 20 MB)"},
      {1, "(DOWNLOAD SIZE: 20 MB)"},
  };
  // One hub serves the whole table, so a line left from the number before, such as 20.5 MB once
  // stage 3 is chosen, fails the next row.
  auto& hub = OpenHub(app, zones::kVehicleHub);
  for (const auto& [stageNo, line] : cases) {
    Call(hub, "SetStageNo", {std::to_string(stageNo)});
    EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), line) << stageNo;
  }
}

TEST_F(StageHubs, StageChoiceLoaderPathAndTargetSheetSendTheirHubsEvents) {
  const struct {
    const HubData& hub;
    const char* operation;
    // SetStageNo takes the stage number itself, while the unlock path takes an index one lower: 17
    // gives "Level_Played_18" and stage number 18, and the monument hub's 1 gives stage 2.
    int arg;
    const char* attribution;
    // The first number is the stage number, or 0 for a target sheet; the second depends on the hub
    // and the action, as with 2 and 22 for the animal hub.
    std::pair<int, int> tracking;
    // -1 marks the target-sheet rows, for which the stored stage number is not checked.
    int stageNo;
  } cases[] = {
      {zones::kAnimalHub, "SetStageNo", 7, "Monument_Clicked_7", {7, 2}, 7},
      {zones::kAnimalHub, "UnlockAnimalClick", 17, "Level_Played_18", {18, 2}, 18},
      {zones::kAnimalHub, "SaveImage", 0, "Target_Sheet_Download", {0, 22}, -1},
      {zones::kMonumentHub, "SetStageNo", 11, "Monument_Clicked_11", {11, 29}, 11},
      {zones::kMonumentHub, "UnlockAnimalClick", 1, "Monument_Clicked_2", {2, 29}, 2},
      {zones::kMonumentHub, "SaveImage", 0, "Target_Sheet_Download", {0, 36}, -1},
      {zones::kVehicleHub, "SetStageNo", 9, "Vehicle_Clicked_KV_9", {9, 47}, 9},
      {zones::kVehicleHub, "SaveImage", 0, "Target_Sheet_Download", {0, 54}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hub.className) + "." + c.operation);
    auto& hub = OpenHub(app, c.hub);
    // Whether the folder exists is noted before the action and compared after it, so the check
    // holds even if something earlier had created it.
    const auto files = std::filesystem::exists(app.t->dataFolder() / "AssetData");
    if (std::string(c.operation) == "UnlockAnimalClick") {
      // UnlockAnimalClick takes no argument; it works on the index that SetUpDownloadMessage left
      // in the hub, so the order of these two calls matters.
      Call(hub, "SetUpDownloadMessage", {std::to_string(c.arg)});
      Call(hub, "UnlockAnimalClick");
      EXPECT_TRUE(Shown(app, "downloadingScreen"));
    } else if (std::string(c.operation) == "SaveImage") {
      Call(hub, "SaveImage");
      EXPECT_EQ(std::filesystem::exists(app.t->dataFolder() / "AssetData"), files) << "writes nothing";
    } else {
      Call(hub, c.operation, {std::to_string(c.arg)});
    }
    app.t->Frames(3);
    // The lists are asserted non-empty first because back() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(AttributionEvents().empty());
    EXPECT_EQ(AttributionEvents().back(), c.attribution);
    ASSERT_FALSE(TrackingEvents(app).empty());
    EXPECT_EQ(TrackingEvents(app).back(), c.tracking);
    if (c.stageNo >= 0) {
      EXPECT_EQ(Stage().stageNo, c.stageNo);
    }
  }
  // The activity hub has its own type and opener, so it cannot be a row of the HubData table; its
  // target sheet is checked here with its own second number, 43.
  ActivityUnlockManager& activity = OpenActivityHub(app);
  Call(activity, "SaveImage");
  app.t->Frames(3);
  EXPECT_EQ(AttributionEvents().back(), "Target_Sheet_Download");
  EXPECT_EQ(TrackingEvents(app).back(), (std::pair<int, int>{0, 43}));
}

// BadgeFor works from its arguments alone, so no app is started. Rows sit on both sides of each
// step: for the animal hub 5 gives no badge, 6 and 11 give badge 0, and 12 gives badge 1. Its gap
// is 18, which gives none although 17 gives 1 and 19 gives 2.
TEST(HubBadges, TheBadgeFollowsTheCountOfOpenStagesGapsIncluded) {
  const struct {
    const HubData& hub;
    int count;
    std::optional<int> badge;
  } cases[] = {
      {zones::kAnimalHub, 5, std::nullopt},   {zones::kAnimalHub, 6, 0},  {zones::kAnimalHub, 11, 0},
      {zones::kAnimalHub, 12, 1},             {zones::kAnimalHub, 17, 1}, {zones::kAnimalHub, 18, std::nullopt},
      {zones::kAnimalHub, 19, 2},             {zones::kMonumentHub, 6, std::nullopt}, {zones::kMonumentHub, 7, 0},
      {zones::kMonumentHub, 12, 0},           {zones::kMonumentHub, 13, 1}, {zones::kMonumentHub, 18, 1},
      {zones::kMonumentHub, 19, 2},           {zones::kMonumentHub, 20, 2}, {zones::kVehicleHub, 4, std::nullopt},
      {zones::kVehicleHub, 5, 0},             {zones::kVehicleHub, 9, 0},  {zones::kVehicleHub, 10, 1},
      {zones::kVehicleHub, 14, 1},            {zones::kVehicleHub, 15, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zones::BadgeFor(c.hub.badges, c.count), c.badge) << c.hub.className << " " << c.count;
}

TEST_F(StageHubs, EachHubShowsItsExpertBadgeOnItsFirstStartOnly) {
  for (const auto* row : zones::kStageHubs) {
    SCOPED_TRACE(row->className);
    OpenHub(app, *row);
    EXPECT_TRUE(Shown(app, "badgeHolder"));
    EXPECT_TRUE(Shown(app, "badgeHolder/Expert"));
    EXPECT_FALSE(Shown(app, "badgeHolder/Novice"));
    EXPECT_FALSE(Shown(app, "badgeHolder/Pro"));
    // Expert is kept under the third key and the first stays absent: the badge shown is recorded
    // alone, without the lower ones being filled in.
    EXPECT_EQ(app->prefs().GetInt(std::string(row->badges.keys[2])), 1);
    EXPECT_FALSE(app->prefs().HasKey(std::string(row->badges.keys[0])));
    // The second start runs on the same preferences, where the record from the first is still
    // present, so the holder must stay hidden.
    OpenHub(app, *row);
    EXPECT_FALSE(Shown(app, "badgeHolder"));
  }
}

TEST_F(StageHubs, UnlockStagesOpensTheStagesTheLoaderPlayedAndKeepsTheOthersDownloadable) {
  const struct {
    const HubData& hub;
    const char* played;
    // These are the loader's own flags, not the hub's download flags: playing parrot there is
    // recorded as "Animal1", and gateway as "Brakko3".
    const char* flag;
    const char* notPlayed;
  } cases[] = {
      {zones::kAnimalHub, "parrot", "Animal1", "elephant"},
      {zones::kMonumentHub, "gateway", "Brakko3", "lotus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hub.className);
    // The flag is stored before the hub opens, so it is already there when the hub starts and when
    // UnlockStages runs.
    app->prefs().SetInt(c.flag, 1);
    auto& hub = OpenHub(app, c.hub);
    // This is the part of the path that a stage's two controls share; "Open" or "Download" is
    // added to it below.
    const auto played = StagePath(StageOf(c.hub, c.played), "");
    const auto notPlayed = StagePath(StageOf(c.hub, c.notPlayed), "");
    for (const auto* path : {"Open", "Download"}) {
      // All four buttons are switched off first, so any that is on afterwards was switched on by
      // UnlockStages. Without this step, a button already on at the start would hide a call that
      // did nothing.
      ObjectAt(app.run(), played + path)->GetComponent<engine::Button>()->interactable = false;
      ObjectAt(app.run(), notPlayed + path)->GetComponent<engine::Button>()->interactable = false;
    }
    Call(hub, "UnlockStages");
    EXPECT_FALSE(Shown(app, played + "Download"));
    EXPECT_TRUE(Shown(app, played + "Open"));
    EXPECT_TRUE(ObjectAt(app.run(), played + "Open")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Shown(app, notPlayed + "Download"));
    EXPECT_TRUE(ObjectAt(app.run(), notPlayed + "Download")->GetComponent<engine::Button>()->interactable);
    // The stage not played gets only its download button back; its open button keeps the state set
    // above.
    EXPECT_FALSE(ObjectAt(app.run(), notPlayed + "Open")->GetComponent<engine::Button>()->interactable);
  }
}

// The monument hub's group stage has no open control of its own; the others show theirs once on disk.
TEST_F(StageHubs, TheMonumentHubShowsAnOpenControlOnlyForAStageOnDisk) {
  auto& hub = OpenHub(app, zones::kMonumentHub);
  Call(hub, "BKSceneName", {"taj"});
  Call(hub, "EnableDownloadScreen", {"taj"});
  Call(hub, "DownloadBundle");
  // The download counts as done once the stage's scene is active. This is an ASSERT because
  // reopening the hub proves nothing unless the bundle reached the disk.
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Taj"; }));
  // The hub is opened afresh so that its start works out the controls again with taj on disk.
  // gateway was never fetched and shows no open control.
  OpenHub(app, zones::kMonumentHub);
  EXPECT_TRUE(Shown(app, "Stages/tajOpen"));
  EXPECT_FALSE(Shown(app, "Stages/tajDownload"));
  EXPECT_FALSE(Shown(app, "Stages/gatewayOpen"));
  EXPECT_FALSE(Shown(app, "Stages/groupOpen"));
  EXPECT_TRUE(Shown(app, "Stages/groupDownload"));
}

}  // namespace

namespace {

using namespace hubtest;

TEST(StageHubHooks, TheLoadersNoBundlePanelIsTheMonumentHubsWhileItLives) {
  AppRun app;
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Menu"; }));
  // The outer dereference reaches the hook and its truth value tells whether one is installed.
  // With only the menu running there is none.
  EXPECT_FALSE(*AssetBundleManager::brakkoNoBundlePanel);
  OpenHub(app, zones::kMonumentHub);
  ASSERT_TRUE(*AssetBundleManager::brakkoNoBundlePanel);
  // The taps go through the stage and its download button first, so the hook is called in the
  // middle of a download request and has to end with the popup up and the downloading screen down.
  Tap(app, "Stages/tajStage");
  Tap(app, "downloadBundleManual/DownloadButton");
  (*AssetBundleManager::brakkoNoBundlePanel)();
  EXPECT_TRUE(Shown(app, "nobundle_popup"));
  EXPECT_FALSE(Shown(app, "downloadingScreen"));
  // Opening another hub ends the monument hub. A hook that stayed set would let the loader call
  // into an object that no longer exists.
  OpenHub(app, zones::kAnimalHub);
  EXPECT_FALSE(*AssetBundleManager::brakkoNoBundlePanel) << "a hub gone leaves no hook behind";
}

}  // namespace
