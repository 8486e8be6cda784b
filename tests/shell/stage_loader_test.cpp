// The stage-scene bundle loader end to end: the whole app, its requests answered by the stand-in
// content server, a stage opened from the main menu as its controls open it.
#include <gtest/gtest.h>

#include "engine/ui/ui.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "backend/http.hpp"
#include "engine/web/bundle_format.hpp"
#include "platform/ar.hpp"
#include "platform/device.hpp"
#include "shell/asset_bundle_manager.hpp"
#include "shell/bundle_test.hpp"
#include "shell/scene_changer.hpp"
#include "shell/scene_controller.hpp"
#include "shell/stage_manager.hpp"

namespace {

// Which of the two folders is used follows from the stored AR mode. Tests that leave the device at
// its default expect the kARFolder addresses, so that default has to keep answering as AR-ready.
constexpr const char* kARFolder = "https://content.corvane.local/Corvane3/Brakko/Android/";
constexpr const char* kNonARFolder = "https://content.corvane.local/Corvane3/Brakko/AndroidNonAR/";

// Asks a backend directly, without the app's web layer, so the call leaves no entry in the app's
// request record. SplitTarget drops the host from a full address and also takes a bare path, which
// the broken-bundle test passes.
backend::Response Served(backend::Backend& server, const std::string& url) {
  backend::Request request;
  request.method = "GET";
  request.path = backend::SplitTarget(url).path;
  return server.Handle(request);
}

// Binary mode keeps the bytes untranslated for an exact comparison. A file that cannot be opened
// gives an empty string, so comparing it with a served body that has content fails instead of
// throwing.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Shared steps for the tests below: ToMenu, then Open, then Settle, then checks on scene,
// preferences, log and request record. A test that restarts the app goes through the same steps
// again, because every run begins before the menu.
class StageLoader : public ::testing::Test {
 protected:
  // The device is global to the process. Without this reset the Unsupported answer of the first
  // test would carry over into later tests, which expect AR addresses without setting a mode
  // themselves.
  void TearDown() override { platform::device() = {}; }

  // Boots (or restarts) into the main menu with the AR probe answered.
  void ToMenu(AppRun& app) {
    // Waits for two things at most 600 frames: the menu scene and a nonzero ARSupportCheck, since
    // zero means the mode is not known yet and the loader then requests nothing. After a restart
    // the key is already stored, so the scene alone decides.
    for (int frame = 0;
         frame < 600 && !(app.t->activeSceneName() == "Menu" && app->prefs().GetInt("ARSupportCheck") != 0); ++frame)
      app.t->Frames(1);
    ASSERT_EQ(app.t->activeSceneName(), "Menu");
    // One frame beyond the scene change, so the menu's objects have run a frame before a test
    // presses anything.
    app.t->Frames(1);
  }

  // What a monument or animal button of the menu does.
  void Open(const std::string& operation, const std::string& stage) {
    // The operation is found by its name at run time, so a misspelt name in a test compiles and
    // shows up only when it runs. The stage name is passed as the sole argument.
    auto& controller = **SceneController::ins;
    const auto result = controller.Class().FindMethod(operation)->Call(controller, {stage});
    ASSERT_TRUE(result.ok) << result.error;
  }

  // Gives the downloads and the scene load the few frames they take, with room to spare.
  void Settle(AppRun& app) { app.Wait(1); }

  // Lists content addresses in the order they were requested, leaving out other traffic by the
  // /Corvane3/ part. The record covers the current run: a restart begins an empty one, while
  // loading another scene keeps it, and the expected lists below count on both.
  static std::vector<std::string> ContentRequests(AppRun& app) {
    std::vector<std::string> urls;
    for (const auto& e : app->web().record().entries())
      if (e.kind == engine::WebRecordEntry::Kind::Request && e.url.find("/Corvane3/") != std::string::npos)
        urls.push_back(e.url);
    return urls;
  }

  // For lines that end in a value the test cannot know beforehand, such as the load time after
  // "Finished loading scene Taj in ".
  static bool LoggedPrefix(AppRun& app, const std::string& prefix) {
    for (const auto& line : app.t->LogLines())
      if (line.starts_with(prefix)) return true;
    return false;
  }

  // Serves the stand-in backend, except that the stage bundle at `path` answers `body`.
  static void ServeStageBundleAs(AppRun& app, const std::string& path, std::string body) {
    // The path and body are copied into the handler because it outlives this call, while the
    // server is held by reference and belongs to the app. Tests count on a restart to bring back
    // the ordinary answers.
    app->web().UseInProcess([&server = app.server, path, body](const engine::HttpRequest& request) {
      backend::Request converted;
      converted.method = request.method;
      converted.path = backend::SplitTarget(request.url).path;
      converted.fields = request.fields;
      // The whole path must match, so the manifest at .../newtaj still comes from the backend
      // while .../newtajnewtaj is replaced. Status 200 means a refusal has to come from checking
      // the content, not from the HTTP status.
      if (converted.path == path) return engine::HttpResponse{200, body};
      const auto reply = server.Handle(converted);
      return engine::HttpResponse{reply.status, reply.body};
    });
  }
};

// An address is the folder, the manifest name and, for a bundle, the bundle name straight after
// it. In AR mode that gives newtaj and then newtajnewtaj; in the other mode newtajNonAR and then
// newtajNonARnewtaj, so the suffix belongs to the manifest name alone.
TEST_F(StageLoader, FirstRunFetchesTheManifestAndTheStageBundleByTheARMode) {
  struct Case {
    platform::ARSessionState ar;
    std::string manifestUrl;
    std::string bundleUrl;
  };
  const Case cases[] = {
      {platform::ARSessionState::Ready, std::string(kARFolder) + "newtaj", std::string(kARFolder) + "newtajnewtaj"},
      {platform::ARSessionState::Unsupported, std::string(kNonARFolder) + "newtajNonAR",
       std::string(kNonARFolder) + "newtajNonARnewtaj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manifestUrl);
    // Created without booting, because the device's answer has to be in place before the probe
    // asks for it.
    AppRun app(false);
    platform::device().arAnswer = c.ar;
    app.Boot();
    ToMenu(app);
    Open("DownloadingBrakkoScreen", "Taj");
    // Two frames are enough for the download screen to appear but leave the load unfinished, so
    // the text can still be read before the scene changes.
    app.t->Frames(2);
    // The menu's download screen counts its percentage on the loader's steps.
    auto* screen = app->Find("localScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<engine::Text>()->text, "0%") << "the download percentage is not moved on";
    Settle(app);

    // Comparing whole lists checks order and number as well: the manifest comes first, the bundle
    // second, and nothing is asked for twice.
    EXPECT_EQ(ContentRequests(app), (std::vector<std::string>{c.manifestUrl, c.bundleUrl}));
    ASSERT_EQ(app.t->activeSceneName(), "Taj");
    EXPECT_EQ(app->loadedScenes().size(), 1u) << "a stage scene opens in single mode";
    EXPECT_NE(app->Find("Taj")->GetComponent<SceneChanger>(), nullptr);
    EXPECT_TRUE(LoggedPrefix(app, "Finished loading scene Taj in "));
    EXPECT_EQ(app->prefs().GetInt("Brakko2"), 1);
    EXPECT_EQ(app->prefs().GetInt("Brakko_Lock"), 2);
    EXPECT_EQ(app->prefs().GetInt("SavedManifest"), 1);
    EXPECT_EQ((*BundleTest::instance)->loadedSceneAssetBundle, "newtaj");

    // The kept file is the manifest bundle exactly as served.
    EXPECT_EQ(Bytes(app.t->dataFolder() / "iOS.bytes"), Served(app.server, c.manifestUrl).body);
  }
}

// Three runs of one installation. The first fills the saved manifest and the cache, the second
// opens Taj from them and fetches just the bundle of a new stage, and the third opens that stage
// without any request.
TEST_F(StageLoader, LaterRunsTakeTheSavedManifestAndTheCachedBundles) {
  AppRun app;
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  ASSERT_EQ(app.t->activeSceneName(), "Taj");

  // Preferences, the data folder and the bundle cache survive a restart; the request record does
  // not. That is why an empty list below proves the stage came from disk.
  app.Restart();
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Taj");
  EXPECT_TRUE(ContentRequests(app).empty()) << "neither the manifest nor the cached bundle is fetched again";
  EXPECT_TRUE(app.Logged("[AssetBundleManager] Loading Asset Bundle Manifest: "));

  // The manifest kept from Taj serves every other stage: its bundle is fetched once, then cached.
  app->LoadScene(1);
  // Build index 1 is the menu scene, so this goes back to it inside the same run, with the
  // manifest already loaded.
  ToMenu(app);
  Open("DownloadingScreen", "Elephant");
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Elephant");
  // The list still spans the whole second run, so a single entry also shows that the Taj opened
  // earlier in it needed no request. The manifest name in the address is that of the stage being
  // opened, even though the manifest in use was kept from Taj.
  EXPECT_EQ(ContentRequests(app), std::vector<std::string>{std::string(kARFolder) + "newelephantnewelephant"});
  EXPECT_EQ(app->prefs().GetInt("Animal2"), 1);
  EXPECT_EQ(app->prefs().GetInt("Brakko_Lock"), 2) << "an animal stage leaves the monument lock alone";

  app.Restart();
  ToMenu(app);
  Open("DownloadingScreen", "Elephant");
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Elephant");
  EXPECT_TRUE(ContentRequests(app).empty());
}

// A failed bundle is remembered for the rest of the run, so a second try fails without asking the
// server. The restart forgets the error, and the same stage then loads.
TEST_F(StageLoader, AStageThatAnswers404IsReportedNotRecordedAndFailsAtOnceUntilTheNextRun) {
  AppRun app;
  ToMenu(app);
  int panels = 0;
  // The callback refers to the local counter, so it is emptied again on the test's last line,
  // before the counter goes away.
  AssetBundleManager::brakkoNoBundlePanel = [&panels] { ++panels; };
  // The doubled name matches the bundle's address but not the manifest's, which ends in a single
  // newtaj. The failure is spent on one request, so the run after the restart gets the real
  // bundle.
  app.server.FailNext("newtajnewtaj", 404);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);

  const std::string error = "[AssetBundleManager] Failed downloading bundle newtaj from " + std::string(kARFolder) +
                            "newtajnewtaj: 404 Not Found";
  EXPECT_TRUE(app.Logged(error));
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
  EXPECT_EQ(app->prefs().GetInt("Brakko2"), 0);
  EXPECT_FALSE(app->prefs().HasKey("Brakko_Lock"));
  EXPECT_FALSE(LoggedPrefix(app, "Finished loading scene"));

  // Tried again in the same run: the remembered error ends the load in its first step.
  const auto linesBefore = app.t->LogLines().size();
  Open("DownloadingBrakkoScreen", "Taj");
  app.t->Frames(2);
  // Taken once, so that both iterators of the search belong to the same list.
  const auto lines = app.t->LogLines();
  EXPECT_NE(std::find(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(), error), lines.end());
  EXPECT_EQ(panels, 2);
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Menu");

  app.Restart();
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Taj");
  EXPECT_EQ(app->prefs().GetInt("Brakko2"), 1);
  *AssetBundleManager::brakkoNoBundlePanel = nullptr;
}

TEST_F(StageLoader, AStageNotOnTheServerIsAskedForButNotRecorded) {
  AppRun app;
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");  // keeps the manifest, which lists no such stage
  Settle(app);
  app->LoadScene(1);
  ToMenu(app);
  (*StageManager::instance)->stageNo = 5;
  Open("DownloadingScreen", "Crocodile");
  Settle(app);
  // The record also holds the manifest and Taj requests from earlier in this run, so only the last
  // entry is of interest. A stage missing from the manifest is still requested, and the server's
  // 404 is what ends the load.
  EXPECT_EQ(ContentRequests(app).back(), std::string(kARFolder) + "newcrocodilenewcrocodile");
  EXPECT_TRUE(app.Logged("[AssetBundleManager] Failed downloading bundle newcrocodile from " + std::string(kARFolder) +
                         "newcrocodilenewcrocodile: 404 Not Found"));
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
  // GetInt gives 0 for a key that was never stored, so this passes when nothing was written for
  // stage 5, the number set before the open.
  EXPECT_EQ(app->prefs().GetInt("Animal5"), 0);
}

// Each reply arrives with status 200 and a body that is no complete bundle. It must be refused
// before anything is recorded or cached, which the restarted run proves by having to fetch the
// bundle again.
TEST_F(StageLoader, ABundleThatIsNotWholeIsRefusedNotCachedAndFetchedAgainNextRun) {
  const std::string path = "/Corvane3/Brakko/Android/newtajnewtaj";
  // A separate backend, used just to read the real bundle so that half of it can serve as the
  // truncated reply.
  backend::Backend server;
  const std::string whole = Served(server, path).body;
  const std::pair<const char*, std::string> replies[] = {
      {"empty", ""}, {"truncated", whole.substr(0, whole.size() / 2)}, {"not a bundle", "<html>Not here</html>"}};
  for (const auto& [what, body] : replies) {
    SCOPED_TRACE(what);
    // A new app for each reply, so no saved manifest or cached bundle from the previous round can
    // hide a failure.
    AppRun app;
    ToMenu(app);
    ServeStageBundleAs(app, path, body);
    Open("DownloadingBrakkoScreen", "Taj");
    Settle(app);
    EXPECT_TRUE(app.Logged("[AssetBundleManager] Failed downloading bundle newtaj from " + std::string(kARFolder) +
                           "newtajnewtaj: newtaj is not a valid asset bundle."));
    EXPECT_EQ(app.t->activeSceneName(), "Menu");
    EXPECT_EQ(app->prefs().GetInt("Brakko2"), 0);
    EXPECT_FALSE(app->prefs().HasKey("Brakko_Lock"));
    EXPECT_EQ(app->prefs().GetInt("SavedManifest"), 1) << "the manifest itself was good";

    app.Restart();
    ToMenu(app);
    Open("DownloadingBrakkoScreen", "Taj");
    Settle(app);
    // One request, for the bundle: the manifest saved in the first run is reused, and the refused
    // body was not kept in the cache.
    EXPECT_EQ(ContentRequests(app), std::vector<std::string>{std::string(kARFolder) + "newtajnewtaj"});
    EXPECT_EQ(app.t->activeSceneName(), "Taj");
    EXPECT_EQ(app->prefs().GetInt("Brakko2"), 1);
  }
}

TEST_F(StageLoader, AManifestThatCannotBeHadSavesNothingAndEndsTheLoad) {
  AppRun app;
  ToMenu(app);
  // This text occurs in the bundle's address too, but the manifest is requested first and uses up
  // the failure.
  app.server.FailNext("Android/newtaj", 500);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  // The two spaces are where other failures name the bundle; the manifest download has no bundle
  // name to print.
  EXPECT_TRUE(app.Logged("[AssetBundleManager] Failed downloading bundle  from " + std::string(kARFolder) +
                         "newtaj: 500 Internal Server Error"));
  EXPECT_TRUE(app.Logged(
      "[AssetBundleManager] Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
  // Without a manifest the load stops before the bundle is requested, so the failed manifest
  // request stays the only one.
  EXPECT_EQ(ContentRequests(app).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(app.t->dataFolder() / "iOS.bytes"));
  EXPECT_FALSE(app->prefs().HasKey("SavedManifest"));
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
  EXPECT_EQ(app->prefs().GetInt("Brakko2"), 0);
}

// SavedManifest still says 1 while the file itself is gone. The loader must notice the failed read
// and download again instead of trusting the key.
TEST_F(StageLoader, ASavedManifestThatCannotBeReadIsFetchedAgain) {
  AppRun app;
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  app.t->Restart();  // stopped between runs: the file goes missing before the next start
  std::filesystem::remove(app.t->dataFolder() / "iOS.bytes");
  app.Restart();
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Gateway");
  Settle(app);
  EXPECT_TRUE(app.Logged("[AssetBundleManager] The saved manifest could not be read; downloading it again"));
  // The replacement is the manifest of the stage being opened, newgateway, not the newtaj one that
  // was lost.
  EXPECT_EQ(ContentRequests(app), (std::vector<std::string>{std::string(kARFolder) + "newgateway",
                                                            std::string(kARFolder) + "newgatewaynewgateway"}));
  EXPECT_EQ(app.t->activeSceneName(), "Gateway");
  EXPECT_TRUE(std::filesystem::exists(app.t->dataFolder() / "iOS.bytes"));
}

TEST_F(StageLoader, BeforeTheARModeIsKnownNothingIsRequestedAndALaterTryWorks) {
  AppRun app;
  ToMenu(app);
  // Puts the app back into the state before the probe has answered, where no folder can be chosen.
  app->prefs().DeleteKey("ARSupportCheck");
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  EXPECT_TRUE(ContentRequests(app).empty());
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
  EXPECT_EQ(app->prefs().GetInt("Brakko2"), 0);

  // 1 is the value the probe stores for a device that is ready for AR. The blocked attempt must
  // leave nothing behind that would stop this second one in the same run.
  app->prefs().SetInt("ARSupportCheck", 1);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  EXPECT_EQ(app.t->activeSceneName(), "Taj");
}

// DeleteBundle while the stage bundle is loaded changes nothing but logs a warning; after
// UnloadPath it clears the cache. The order of the two calls is therefore what this test is about.
TEST_F(StageLoader, TheCacheIsClearedOnlyOnceTheStageBundleIsUnloaded) {
  AppRun app;
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  auto& loader = **BundleTest::instance;
  loader.DeleteBundle();
  EXPECT_TRUE(app.Logged("The download cache is in use and was not cleared"));

  loader.UnloadPath();
  EXPECT_TRUE(app.Logged("[AssetBundleManager] newtaj has been unloaded successfully"));
  EXPECT_FALSE(AssetBundleManager::IsAssetBundleDownloaded("newtaj"));
  EXPECT_NE(app->Find("Taj"), nullptr) << "the open stage keeps its objects";
  // Counts every log line so far. An unchanged count after the next DeleteBundle means the in-use
  // warning was not repeated.
  const auto warnings = app.t->LogLines().size();
  loader.DeleteBundle();
  EXPECT_EQ(app.t->LogLines().size(), warnings);

  // The manifest stays loaded; the stage bundle has to come from the server again.
  app->LoadScene(1);
  ToMenu(app);
  Open("DownloadingBrakkoScreen", "Taj");
  Settle(app);
  // All three requests are from one run: the manifest once, then the bundle for the first open and
  // again after the cache was cleared.
  EXPECT_EQ(ContentRequests(app),
            (std::vector<std::string>{std::string(kARFolder) + "newtaj", std::string(kARFolder) + "newtajnewtaj",
                                      std::string(kARFolder) + "newtajnewtaj"}));
  EXPECT_EQ(app.t->activeSceneName(), "Taj");
}

// A second BundleTest has to remove the whole object it sits on, not just its component, and leave
// the first one registered as the instance.
TEST_F(StageLoader, ADuplicateLoaderDestroysItsWholeObject) {
  AppRun app;
  ToMenu(app);
  auto& extra = app->CreateObject("SecondManager");
  extra.AddComponent<BundleTest>();
  // The reference turns false once the object is destroyed, so it can be tested afterwards, when
  // the plain C++ reference may no longer be used.
  const engine::Ref<engine::GameObject> duplicate = &extra;
  app.t->Frames(2);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(*BundleTest::instance);
  EXPECT_EQ(app->screen().sleepTimeout, engine::SleepTimeout::NeverSleep);
}

}  // namespace
