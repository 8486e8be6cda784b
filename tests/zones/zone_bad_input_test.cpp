// What the zone menu does with bad input from outside: broken downloads, hostile item names, a
// second download while one runs, and a cache file damaged or removed behind its flag. Each case
// shows that nothing good is lost and nothing is reported as done that is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "embedded_backend.hpp"
#include "engine/web/asset_bundle.hpp"
#include "zone_menu_fixture.hpp"
#include "zones/animal_zones.hpp"

namespace {

using namespace zonetest;

// Namespace-scope objects in one file are initialised from top to bottom, so kWild has to stay
// above the three constants built from it. The lookups run before any test starts.
const ZoneData& kWild = Zone("WildAnimalsV1");
const ZoneItem& kElephant = Item(kWild, "elephant");
const ZoneItem& kPanda = Item(kWild, "panda");
const std::string kItemScene = zones::ItemSceneName(kWild, kElephant, true);

// A missing folder counts as empty, so a test can ask about a cache that was never created. Names
// come back relative to the folder and in no fixed order, which is enough for the comparisons
// below with one name or none; a longer expected list would need sorting first.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
  return files;
}

// Each test starts on the open menu of kWild with its own app, so files and flags written by one
// test are not there for the next.
class ZoneBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    BootToMainMenu(app);
    OpenZone(app, kWild);
  }
  // The device settings are reached through a global, not through app, so they are put back by
  // hand to keep one test's settings out of the next.
  void TearDown() override { platform::device() = {}; }

  // The menu is looked up anew at each call because scene changes replace it. The result is
  // dereferenced unchecked, so call this while the zone's menu is present.
  ZoneMenuCore& Menu() { return *ZoneMenuOf(app, kWild); }

  // Gives a test one good item to lose: the file is on disk, its flag is set and the menu is
  // active again. The ASSERT leaves only this helper when it fails, not the calling test.
  void DownloadElephant() {
    DownloadAndOpen(app, kElephant, kItemScene);
    Tap(app, kItemScene + "/BackButton");
    ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kWild.menuScene; }));
    app.t->Frames(1);
  }

  std::string ElephantUrl() const { return ContentHost() + "/Corvane5/WildAnimalsV1/Android/elephant"; }

  AppRun app{false};
};

// A good elephant is downloaded first, so every broken body that follows has a finished file and a
// set flag it could destroy.
TEST_F(ZoneBadInput, ABrokenDownloadLeavesTheOldFileAndFlagAndClaimsNoSuccess) {
  struct Case {
    std::string name;
    std::string body;
  };
  DownloadElephant();
  const auto file = CacheFile(app, "elephant");
  const std::string good = Bytes(file);
  // With an empty original, the shortened bodies below would all equal the "empty" case and prove
  // nothing more.
  ASSERT_FALSE(good.empty());
  // Every body arrives with status 200, so the status cannot give the failure away and the content
  // has to be checked. For a file of 1000 bytes the first two cases send 500 and 999 bytes.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"an error page with status 200", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log keeps growing over the loop, and the first good download already wrote a "Saved"
    // line. Counting before each case lets the checks below look at the difference.
    const auto saved = CountLogged(app, "Saved Data to: " + zones::SceneBundleCache::ForLog(file));
    const auto failed = CountLogged(app, "Failed To Save Data to: " + zones::SceneBundleCache::ForLog(file));
    app.Answer(200, c.body);
    // The item is on disk, so its own button is hidden; the scene could still prompt for it.
    Call(Menu(), "EnableDownloadScreen", {"elephant"});
    app.t->Frames(kProbeFrames);
    Tap(app, "downloadingMessage/DownloadButton");
    app.Wait(0.5);
    // The broken answer is replaced by the embedded backend again before the menu is reopened for
    // the next case.
    player::UseEmbeddedBackend(app->web(), app.server);

    EXPECT_EQ(Bytes(file), good);
    // Comparing the whole listing, not just the bundle's own path, also catches a temporary file
    // left beside it.
    EXPECT_EQ(FilesUnder(file.parent_path()), std::vector<std::string>{"elephant.bundle"}) << "no temporary left";
    EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
    EXPECT_EQ(CountLogged(app, "Saved Data to: " + zones::SceneBundleCache::ForLog(file)), saved);
    // Exactly one more failure line: the failure is neither swallowed nor reported twice.
    EXPECT_EQ(CountLogged(app, "Failed To Save Data to: " + zones::SceneBundleCache::ForLog(file)), failed + 1);
    EXPECT_TRUE(LoggedStarting(app, "Error: "));
    EXPECT_TRUE(Shown(app, "downloadingScreen"));
    EXPECT_NE(TextAt(app, "downloadingScreen/downloadProgress"), "100%");
    EXPECT_EQ(app.t->activeSceneName(), kWild.menuScene);

    // Nothing is stuck: the next prompt is taken.
    OpenZone(app, kWild);
  }
}

// The counterpart without an earlier file: here a failure must leave the item looking as if it had
// not been downloaded, with its download button still there to try again.
TEST_F(ZoneBadInput, ABrokenFirstDownloadWritesNoFileAndNoFlag) {
  app.Answer(200, "<html>not found</html>");
  Prompt(app, kPanda);
  Tap(app, "downloadingMessage/DownloadButton");
  app.Wait(0.5);
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "panda")));
  EXPECT_FALSE(app->prefs().HasKey("PandaKey"));
  EXPECT_TRUE(Shown(app, DownloadButton(kPanda)));
  EXPECT_TRUE(LoggedStarting(app, "Failed To Save Data to: "));
}

TEST_F(ZoneBadInput, ACacheFolderThatCannotBeMadeFailsTheSaveBeforeAnyRequest) {
  // A plain file takes the name the cache folder needs, so creating the folder fails. The unnamed
  // stream closes at the end of the statement, before the prompt starts.
  std::ofstream(app.t->dataFolder() / "AssetData") << "not a folder";
  Prompt(app, kPanda);
  Tap(app, "downloadingMessage/DownloadButton");
  app.Wait(0.5);
  EXPECT_TRUE(app.Logged("Error: cannot create the cache folder"));
  EXPECT_TRUE(LoggedStarting(app, "Failed To Save Data to: "));
  // The folder is prepared before the network is used, so a save that cannot succeed costs no
  // request.
  EXPECT_TRUE(ContentRequests(app).empty());
  EXPECT_FALSE(app->prefs().HasKey("PandaKey"));
  EXPECT_FALSE(Menu().downloading()) << "the next prompt is taken";
}

TEST_F(ZoneBadInput, AHostileItemNameIsRefusedAtThePromptTheDownloadAndTheOpen) {
  // The list mixes path tricks with plain format errors. 65 letters is one more than the limit of
  // 64, and the bytes \xc3\xa9 are a letter in UTF-8 but not one of the accepted characters.
  const std::string names[] = {
      "", "..", "../elephant", "a/b", "a\\b", "/etc/passwd", ".hidden", "a b", std::string(65, 'a'), "\xc3\xa9lan",
      "line\nbreak",
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    Call(Menu(), "EnableDownloadScreen", {name});
    Call(Menu(), "EnableDownloadScreenColor", {name});
    app.t->Frames(kProbeFrames);
    EXPECT_FALSE(Shown(app, "downloadingMessage"));
    EXPECT_FALSE(Shown(app, "downloadingUniverseMessage"));
    EXPECT_FALSE(app->prefs().HasKey("WildAnimalsV1SceneNameKey"));

    // The operations are called directly, without a prompt on screen, so the download has to
    // refuse by itself and cannot lean on the prompt's refusal.
    Call(Menu(), "DownloadBundle");
    Call(Menu(), "GetAssetUniverse");
    EXPECT_FALSE(Shown(app, "downloadingScreen"));

    // SetSceneName puts the bad name in place without a prompt, so each of the three load calls
    // has to check it for itself.
    Call(Menu(), "SetSceneName", {name});
    Call(Menu(), "LoadScene");
    Call(Menu(), "LoadScenePort");
    Call(Menu(), "LoadObj");
    app.t->Frames(3);
    EXPECT_FALSE(Shown(app, "loadingScreen"));
    EXPECT_FALSE(app->prefs().HasKey("Cohort2Key"));
    // Removes what SetSceneName may have stored. Left behind, it would fail the HasKey check at
    // the start of the next round.
    app->prefs().DeleteKey("WildAnimalsV1SceneNameKey");
  }
  EXPECT_TRUE(ContentRequests(app).empty());
  // Not even the connectivity probe was sent: the name is checked before any network use.
  EXPECT_EQ(ProbeRequests(app), 0u);
  EXPECT_TRUE(FilesUnder(app.t->dataFolder() / "AssetData").empty());
  EXPECT_FALSE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_TRUE(app.Logged("Refused to prompt for \"../elephant\": an item name is 1 to 64 letters, digits, '_' or '-'"));
  // The line break in the name is logged as '?', so a name cannot start a log line of its own.
  EXPECT_TRUE(app.Logged("Refused to open \"line?break\": an item name is 1 to 64 letters, digits, '_' or '-'"));
  EXPECT_TRUE(app.Logged("Refused to download \"\": an item name is 1 to 64 letters, digits, '_' or '-'"));
}

TEST_F(ZoneBadInput, WhileADownloadRunsASecondPromptOrDownloadIsRefused) {
  Prompt(app, kElephant);
  Tap(app, "downloadingMessage/DownloadButton");
  // Three frames start the download without finishing it. The two asserts that follow make sure of
  // that, since the refusals below mean nothing once it is over.
  app.t->Frames(3);
  ASSERT_TRUE(Menu().downloading());
  ASSERT_NE(TextAt(app, "downloadingScreen/downloadProgress"), "100%");

  Tap(app, DownloadButton(kPanda));
  Tap(app, "downloadingMessage/DownloadButton");
  Tap(app, DownloadButton(ColourItem(kWild)));
  Call(Menu(), "GetAssetUniverse");
  // The stored name must still be that of the running download; a second prompt that replaced it
  // would make the finished download open the wrong item.
  EXPECT_EQ(app->prefs().GetString("WildAnimalsV1SceneNameKey"), "elephant");
  EXPECT_TRUE(app.Logged("Refused to prompt for \"panda\": the download of \"elephant\" is still running"));
  EXPECT_TRUE(app.Logged("Refused to download \"elephant\": the download of \"elephant\" is still running"));
  EXPECT_TRUE(app.Logged("Refused to prompt for \"alien\": the download of \"elephant\" is still running"));

  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kItemScene; }));
  // One request in the whole list shows that the refused attempts did not reach the server, before
  // or after the first download ended.
  EXPECT_EQ(ContentRequests(app), std::vector<std::string>{ElephantUrl()});
  EXPECT_EQ(Bytes(CacheFile(app, "elephant")), Served(app, ElephantUrl()));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, "panda")));
  EXPECT_FALSE(std::filesystem::exists(CacheFile(app, zones::CacheFileOf(kWild, "Alien"))));
  EXPECT_FALSE(app->prefs().HasKey("PandaKey"));
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);

  // Once it is over, the next prompt is taken again.
  OpenZone(app, kWild);
  Prompt(app, kPanda);
  EXPECT_TRUE(Shown(app, "downloadingMessage"));
}

// A cached file that does not open would fail every later open too: the failure line, then the
// loading screen goes, the file and its flag go, and the download is offered again at once.
TEST_F(ZoneBadInput, ACachedFileThatDoesNotOpenIsRemovedAndOfferedForDownloadAgain) {
  struct Case {
    const char* damage;
    std::function<void(const std::filesystem::path&)> apply;
  };
  // "removed" leaves a flag without a file, "truncated" changes the size, and "overwritten"
  // damages the content while the file stays in place.
  const Case cases[] = {
      {"removed", [](const auto& file) { std::filesystem::remove(file); }},
      {"truncated", [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
      {"overwritten",
       [](const auto& file) {
         // Opening with both in and out keeps the existing content, where out alone would empty
         // the file. The 13 bytes written at offset 100 replace bytes 100 to 112, so a file of at
         // least 113 bytes keeps its length.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.seekp(100);
         out << "damaged bytes";
       }},
  };
  DownloadElephant();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    const auto file = CacheFile(app, "elephant");
    c.apply(file);
    const auto failures = CountLogged(app, "Failed to load AssetBundle!");

    Tap(app, OpenButton(kElephant));
    // The loading screen has to appear first, or its absence after the wait would not show that
    // the failure took it away.
    EXPECT_TRUE(Shown(app, "loadingScreen"));
    app.Wait(0.2);
    EXPECT_EQ(CountLogged(app, "Failed to load AssetBundle!"), failures + 1);
    EXPECT_TRUE(LoggedStarting(app, "The cached file " + zones::SceneBundleCache::ForLog(file) + " does not open ("));
    EXPECT_FALSE(Shown(app, "loadingScreen"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 0);
    EXPECT_TRUE(Shown(app, DownloadButton(kElephant)));
    EXPECT_EQ(app.t->activeSceneName(), kWild.menuScene);

    // Downloading again proves the recovery works in the same run, and gives the next kind of
    // damage a whole file to start from.
    DownloadAndOpen(app, kElephant, kItemScene);
    EXPECT_EQ(Bytes(file), Served(app, ElephantUrl()));
    EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
    Tap(app, kItemScene + "/BackButton");
    ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == kWild.menuScene; }));
    app.t->Frames(1);
  }
}

// The painting scene's object load follows the same rule for the colouring bundle.
TEST_F(ZoneBadInput, ADamagedColouringBundleIsRemovedAndOfferedForDownloadAgain) {
  const auto& universe = Zone("UniverseManager");
  const auto& colour = ColourItem(universe);
  OpenZone(app, universe);
  Prompt(app, colour);
  Tap(app, "downloadingUniverseMessage/DownloadButton");
  ASSERT_TRUE(RunUntil(app, [&] { return Shown(app, "universeSelectionPanel"); }));
  const auto file = CacheFile(app, zones::CacheFileOf(universe, "Alien"));
  // Cutting the file after the chooser has opened means the damage is first met by the painting
  // scene, not by the menu.
  std::filesystem::resize_file(file, 40);

  Tap(app, "universeSelectionPanel/Page0");
  ASSERT_TRUE(RunUntil(app, [&] { return app.Logged("Failed to load AssetBundle!"); }));
  app.t->Frames(1);
  // The failure does not throw the user out of the painting scene, so the test returns to the menu
  // itself to see the new offer.
  EXPECT_EQ(app.t->activeSceneName(), universe.colouring.paintingScene);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(app->prefs().GetInt(std::string(universe.colouring.flagKey)), 0);
  OpenZone(app, universe);
  EXPECT_TRUE(Shown(app, DownloadButton(colour)));
}

// A whole bundle that does not open because one of its name is already loaded is no damage.
TEST_F(ZoneBadInput, AWholeBundleThatDoesNotOpenIsKept) {
  DownloadElephant();
  const auto file = CacheFile(app, "elephant");
  // This bundle stays loaded for the rest of the test, so the menu's own load of the same file is
  // turned down although the bytes are whole.
  ASSERT_TRUE(engine::AssetBundle::LoadFromFile(file));

  Tap(app, OpenButton(kElephant));
  app.Wait(0.2);
  EXPECT_TRUE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_FALSE(Shown(app, "loadingScreen"));
  // File and flag both stay, because removing them would cost a new download that cures nothing.
  EXPECT_EQ(Bytes(file), Served(app, ElephantUrl()));
  EXPECT_EQ(app->prefs().GetInt("ElephantKey"), 1);
  EXPECT_FALSE(Shown(app, DownloadButton(kElephant)));
}

// A run killed mid-download leaves its partial files; the next start removes them before any menu
// runs, and keeps every finished file.
TEST_F(ZoneBadInput, PartialDownloadsOfAKilledRunAreSweptAtTheNextStart) {
  DownloadElephant();
  // What a kill -9 mid-download leaves; an abrupt end inside one process still closes its files.
  const auto folder = app.t->dataFolder() / "AssetData";
  // The two names cover both endings a partial file can have, ".download" and ".download.part".
  for (const char* name : {"panda.bundle.download", "bear.bundle.download.part"})
    std::ofstream(folder / name, std::ios::binary) << "cut short";

  app.Restart();
  EXPECT_EQ(FilesUnder(folder), std::vector<std::string>{"elephant.bundle"});
  EXPECT_TRUE(app.Logged("Removed the partial download " + zones::SceneBundleCache::ForLog(folder / "panda.bundle.download")));
  EXPECT_TRUE(app.Logged("Removed the partial download " +
                         zones::SceneBundleCache::ForLog(folder / "bear.bundle.download.part")));
  // The zone is opened only after the restarted app has reached its main menu.
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == "Menu"; }));
  OpenZone(app, kWild);
  EXPECT_FALSE(Shown(app, DownloadButton(kElephant)));
  EXPECT_TRUE(Shown(app, DownloadButton(kPanda)));
}

// The two wild animal zones share their quiz flag while each has its own file: the flag counts as
// on disk while either file is there.
TEST_F(ZoneBadInput, ASharedFlagCountsWhileAnyOfTheFilesItMarksIsThere) {
  const auto& quiz = Item(kWild, "wildaniv1quiz");
  const auto& otherZone = Zone("WildAnimalsV2");
  const auto& otherQuiz = Item(otherZone, "wildaniv2quiz");
  DownloadAndOpen(app, quiz, quiz::MenuSceneOf(zones::QuizDigitOf(kWild)));
  OpenZone(app, otherZone);
  // wildaniv2quiz itself was not downloaded. Its button is hidden because wildaniv1quiz, marked by
  // the same flag, is on disk.
  EXPECT_FALSE(Shown(app, DownloadButton(otherQuiz)));

  // With the one file behind the flag gone, the flag alone no longer hides the button, even in the
  // zone that did not own the file.
  std::filesystem::remove(CacheFile(app, "wildaniv1quiz"));
  OpenZone(app, otherZone);
  EXPECT_TRUE(Shown(app, DownloadButton(otherQuiz)));
}

}  // namespace
