// What the stage hubs do with bad input from outside: broken downloads, hostile names from the
// controls or the stored scene-name keys, a second download while one runs, a cache file removed
// or damaged behind its flag, and bundles without the scene they should open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/web/bundle_format.hpp"
#include "stage_hub_fixture.hpp"

namespace {

using namespace hubtest;

const HubStage& kElephant = StageOf(zones::kAnimalHub, "elephant");
const HubStage& kPanda = StageOf(zones::kAnimalHub, "panda");

std::string ElephantUrl() { return ContentHost() + "/Corvane3/JungleSafari/Android/elephant"; }

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return 0;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  return files;
}

std::string BundleBytes(std::string name, std::vector<std::string> scenes) {
  const auto bytes = engine::EncodeBundle({.name = std::move(name), .scenes = std::move(scenes), .assets = {}, .manifest = {}});
  return {bytes.begin(), bytes.end()};
}

class HubBadInput : public ::testing::Test {
 protected:
  void SetUp() override { BootToMainMenu(app); }
  void TearDown() override { platform::device() = {}; }

  StageHubCore& Animals() { return OpenHub(app, zones::kAnimalHub); }

  // Opens `hub`'s scene first when given one; taps the stage's download and the prompt's button.
  void StartDownload(StageHubCore&, const HubStage& stage) {
    Tap(app, StagePath(stage, "Download"));
    Tap(app, "downloadingMessage/DownloadButton");
  }

  void DownloadElephant() {
    StartDownload(Animals(), kElephant);
    ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Elephant"; }));
  }

  AppRun app{false};
};

TEST_F(HubBadInput, ABrokenDownloadLeavesTheOldFileAndFlagAndClaimsNoSuccess) {
  DownloadElephant();
  const auto file = CacheFile(app, "elephant");
  const std::string good = Bytes(file);
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"an error page with status 200", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto saved = CountLogged(app, "Saved Data to: " + zones::SceneBundleCache::ForLog(file));
    auto& hub = Animals();
    app.Answer(200, c.body);
    Call(hub, "JSSceneName", {"elephant"});
    Call(hub, "EnableDownloadScreen", {"elephant"});
    Call(hub, "DownloadBundle");
    app.Wait(0.5);
    player::UseEmbeddedBackend(app->web(), app.server);

    EXPECT_EQ(Bytes(file), good);
    EXPECT_EQ(FilesIn(file.parent_path()), 1u) << "no temporary left";
    EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
    EXPECT_EQ(CountLogged(app, "Saved Data to: " + zones::SceneBundleCache::ForLog(file)), saved);
    EXPECT_TRUE(LoggedStarting(app, "Failed To Save Data to: "));
    EXPECT_TRUE(Shown(app, "downloadingScreen"));
    EXPECT_NE(TextAt(app, "downloadingScreen/downloadProgress"), "100%");
    EXPECT_EQ(app.t->activeSceneName(), "AnimalMenu");
  }
  // A broken first download writes neither file nor flag.
  app.Answer(200, "<html>not found</html>");
  StartDownload(Animals(), kPanda);
  app.Wait(0.5);
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "panda")));
  EXPECT_FALSE(app->prefs().HasKey("PandaKey"));
  EXPECT_TRUE(Shown(app, StagePath(kPanda, "Download")));
}

// A name from a control, or one stored under a scene-name key by an older run or another app,
// never reaches a path or an address.
TEST_F(HubBadInput, AHostileNameIsRefusedFromTheControlsAndFromTheStoredKey) {
  const std::string names[] = {"", "..", "../elephant", "a/b", "/etc/passwd", "a b", std::string(65, 'a'), "line\nbreak"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    for (const auto* row : zones::kStageHubs) {
      auto& hub = OpenHub(app, *row);
      const std::string key(row->sceneNameKey);
      Call(hub, std::string(row->sceneNameOperation), {name});
      EXPECT_FALSE(app->prefs().HasKey(key));
      Call(hub, "EnableDownloadScreen", {name});
      Call(hub, "DownloadBundle");
      EXPECT_FALSE(Shown(app, "downloadingScreen"));
      app->prefs().SetString(key, name);
      Call(hub, "LoadScene");
      app.t->Frames(2);
      EXPECT_FALSE(Shown(app, "loadingScreen"));
      app->prefs().DeleteKey(key);
    }
    auto& activity = OpenActivityHub(app);
    Call(activity, "ActivityName", {name});
    EXPECT_FALSE(app->prefs().HasKey("ActivityNameKey"));
    app->prefs().SetString("ActivityNameKey", name);
    Call(activity, "LoadSceneLudo");
    Call(activity, "LoadObj");
    app.t->Frames(3);
    app->prefs().DeleteKey("ActivityNameKey");
  }
  EXPECT_TRUE(HubRequests(app, "/Corvane3/").empty());
  EXPECT_TRUE(HubRequests(app, "/Corvane4/").empty());
  EXPECT_EQ(FilesIn(app.t->dataFolder() / "AssetData"), 0u);
  EXPECT_FALSE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_TRUE(app.Logged("Refused to open \"../elephant\": an item name is 1 to 64 letters, digits, '_' or '-'"));
  EXPECT_TRUE(app.Logged("Refused to choose \"a/b\": an item name is 1 to 64 letters, digits, '_' or '-'"));
}

TEST_F(HubBadInput, WhileADownloadRunsASecondStageIsRefused) {
  auto& hub = Animals();
  StartDownload(hub, kElephant);
  app.t->Frames(3);
  ASSERT_TRUE(hub.downloading());

  Tap(app, StagePath(kPanda, "Download"));
  Call(hub, "DownloadBundle");
  EXPECT_EQ(app->prefs().GetString("JSSceneNameKey"), "elephant");
  EXPECT_TRUE(app.Logged("Refused to choose \"panda\": the download of \"elephant\" is still running"));
  EXPECT_TRUE(app.Logged("Refused to prompt for \"panda\": the download of \"elephant\" is still running"));
  EXPECT_TRUE(app.Logged("Refused to download \"elephant\": the download of \"elephant\" is still running"));

  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Elephant"; }));
  EXPECT_EQ(HubRequests(app, "/JungleSafari/"), std::vector<std::string>{ElephantUrl()});
  EXPECT_EQ(Bytes(CacheFile(app, "elephant")), Served(app, ElephantUrl()));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "panda")));
  EXPECT_FALSE(app->prefs().HasKey("PandaKey"));

  // The activity hub keeps its one download the same way.
  auto& activity = OpenActivityHub(app);
  Tap(app, "Activities/CatDownload");
  Tap(app, "downloadingMessage/DownloadButton");
  app.t->Frames(2);
  ASSERT_TRUE(activity.downloading());
  Call(activity, "ActivityName", {"Horse"});
  Call(activity, "GetAsset");
  EXPECT_EQ(app->prefs().GetString("ActivityNameKey"), "Cat");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "PaintingSceneExport"; }));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "Horse")));
  EXPECT_EQ(app->prefs().GetInt("CatKey"), 1);
  EXPECT_FALSE(app->prefs().HasKey("HorseKey"));
}

// A flag whose file is gone (another menu's delete removed a shared file) offers the download
// again at start; a file that does not open goes with its flag. The fighter jet's button keeps
// the scene's state at start.
TEST_F(HubBadInput, AFileGoneOrDamagedBehindItsFlagIsOfferedForDownloadAgain) {
  app->prefs().SetInt("ElephantKey", 1);
  app->prefs().SetInt("FighterJetKey", 1);
  app->prefs().SetInt("BoatKey", 1);
  Animals();
  EXPECT_TRUE(Shown(app, StagePath(kElephant, "Download")));
  OpenHub(app, zones::kVehicleHub);
  EXPECT_TRUE(Shown(app, "Stages/boatDownload"));
  EXPECT_TRUE(Shown(app, "Stages/fighterjetDownload"));

  DownloadElephant();
  const auto file = CacheFile(app, "elephant");
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  Animals();
  EXPECT_FALSE(Shown(app, StagePath(kElephant, "Download")));
  Tap(app, StagePath(kElephant, "Open"));
  EXPECT_TRUE(Shown(app, "loadingScreen"));
  ASSERT_TRUE(RunUntil(app, [&] { return app.Logged("Failed to load AssetBundle!"); }));
  app.t->Frames(1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 0);
  EXPECT_TRUE(Shown(app, StagePath(kElephant, "Download")));
  EXPECT_FALSE(Shown(app, "loadingScreen"));

  StartDownload(Animals(), kElephant);
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Elephant"; }));
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
}

// A bundle that holds no scene to open, or a Ludo bundle with one scene only: nothing opens, and
// the bundle is let go, so the same file can be opened again.
TEST_F(HubBadInput, ABundleWithoutItsSceneOpensNothingAndIsUnloaded) {
  app.Answer(200, BundleBytes("elephant", {}));
  StartDownload(Animals(), kElephant);
  app.Wait(0.5);
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
  EXPECT_EQ(app.t->activeSceneName(), "AnimalMenu");
  Tap(app, StagePath(kElephant, "Open"));
  app.Wait(0.3);
  EXPECT_EQ(app.t->activeSceneName(), "AnimalMenu");
  EXPECT_FALSE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_TRUE(std::filesystem::exists(CacheFile(app, "elephant")));

  app.Answer(200, BundleBytes("Ludo", {"MenuScene"}));
  OpenActivityHub(app);
  Call(*ObjectAt(app.run(), "ActivityUnlockManager")->GetComponent<ActivityUnlockManager>(), "ActivityName", {"Ludo"});
  auto& activity = *ObjectAt(app.run(), "ActivityUnlockManager")->GetComponent<ActivityUnlockManager>();
  activity.urlTag = "Ludo";
  Call(activity, "GetAssetLudo");
  app.Wait(0.5);
  EXPECT_TRUE(app.Logged("Loading Scene"));
  EXPECT_EQ(app->prefs().GetInt("LudoKey"), 1);
  EXPECT_EQ(app.t->activeSceneName(), "ActivityZoneMenu");
  Tap(app, "Activities/LudoOpen");
  app.Wait(0.3);
  EXPECT_EQ(app.t->activeSceneName(), "ActivityZoneMenu");
  EXPECT_FALSE(app.Logged("Failed to load AssetBundle!"));
}

// Without a colouring list in the scene the downloaded object is kept and no page opens.
TEST_F(HubBadInput, NoColouringListLeavesTheDownloadFlaggedAndWarns) {
  auto& activity = OpenActivityHub(app);
  engine::run().Destroy(*ObjectAt(app.run(), "ScrollListManager"));
  app.t->Frames(1);
  Tap(app, "Activities/HorseDownload");
  Tap(app, "downloadingMessage/DownloadButton");
  ASSERT_TRUE(RunUntil(app, [&] { return !activity.downloading(); }));
  app.t->Frames(1);
  EXPECT_EQ(app->prefs().GetInt("HorseKey"), 1);
  EXPECT_EQ(app.t->activeSceneName(), "ActivityZoneMenu");
  EXPECT_TRUE(app.Logged("No colouring list in this scene, so no page opens"));
}

}  // namespace
