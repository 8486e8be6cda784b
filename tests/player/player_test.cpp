// The player driven with script text, as `jubble` runs a script file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/web/bundle_format.hpp"
#include "play.hpp"

namespace {

using playtest::Has;
using playtest::Play;
using playtest::Result;

// A data folder of the test's own, removed afterwards.
struct DataFolder {
  std::filesystem::path path;
  // Clears what an interrupted earlier run may have left under the same name, so each test starts
  // from an empty folder.
  explicit DataFolder(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~DataFolder() { std::filesystem::remove_all(path); }
  // Sets only the folder and leaves the rest at its defaults. Because this object owns the folder,
  // the files outlast the player and can be read after Play returns.
  player::Options options() const {
    player::Options o;
    o.data = path;
    return o;
  }
};

// Status 0 means every expectation held, 1 that an expectation or a timed wait failed, and 2 that
// a line could not be run at all, such as an unknown command or one used at the wrong moment.
TEST(Player, ExitStatusTellsPassedFailedAndUnrunnableScripts) {
  struct Case {
    std::string script;
    int status;
    std::string printed;
  };
  // The wait for Login ends with 1 because the command itself is valid and only its time ran out,
  // while `wait 3` ends with 2 because a duration needs a unit.
  const std::vector<Case> cases = {
      {"boot\nwait 1s\nexpect scene Intro\n", 0, "expect ok scene Intro"},
      {"boot\nexpect scene Menu\nframes 1\n", 1, "line 2: expect scene Menu: expected scene 'Menu', found 'Intro'"},
      {"boot\nfly away\n", 2, "line 2: unknown command 'fly'"},
      {"boot\nwait 3\n", 2, "line 2: wait: '3' is not a duration"},
      {"frames 1\n", 2, "the app is not running"},
      {"boot\nboot\n", 2, "already running"},
      {"boot\nwipe\n", 2, "wipe only works between runs"},
      {"boot\nopen Nowhere\n", 2, "there is no scene Nowhere in the build"},
      {"boot\nopen 99\n", 2, "there is no scene 99 in the build"},
      {"boot\ninvoke Nobody.Nothing\n", 2, "line 2: invoke: unknown class 'Nobody'"},
      {"boot\ninvoke SceneController.GetAnimal Bull\n", 2, "no live SceneController"},
      {"boot\nwait until scene Login within 1s\n", 1, "no scene 'Login' within 1s"},
      {"say \"unclosed\n", 2, "unclosed quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Play(c.script);
    EXPECT_EQ(r.status, c.status) << r.output;
    // A substring search, so a case may give just the telling part of the message.
    EXPECT_TRUE(Has(r, c.printed)) << r.output;
  }
}

TEST(Player, AScriptWithABadLineRunsNothing) {
  auto r = Play("boot\nwait 5s\nexpect pref\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(Has(r, "scene  Intro"));
}

TEST(Player, EventLinesCarryTheSimulatedTimeAndQuietKeepsOnlyShowAndFailures) {
  auto loud = Play("boot\nwait 4s\n");
  // The stamps are simulated time, not wall time, so they can be compared to the millisecond.
  EXPECT_TRUE(Has(loud, "[   0.000] scene  Intro (0) loaded single"));
  EXPECT_TRUE(Has(loud, "[   3.017] scene  Menu (1) loaded single"));

  player::Options quiet;
  quiet.quiet = true;
  auto r = Play("boot\nwait 4s\nexpect scene Menu\nshow prefs\nexpect pref ARSupportCheck 2\n", quiet);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(Has(r, "scene  Menu"));
  EXPECT_FALSE(Has(r, "expect ok"));
  EXPECT_TRUE(Has(r, "show   ARSupportCheck = 1"));
  EXPECT_TRUE(Has(r, "fail   line 5"));
}

TEST(Player, ExpectLogMatchesInOrderAndRestartsAtEachBoot) {
  auto r = Play(
      "boot\nwait 4s\n"
      "expect log 1\nexpect log^ 2\nexpect log~ ported\nexpect no-log Supported\n"
      "quit\nboot\nwait 4s\nexpect log~ Ready\nexpect log 1\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, "line 11: expect log 1: no log line '1' after 'SupportedReady'")) << r.output;
}

TEST(Player, PreferencesPersistAcrossQuitButNotAcrossKill) {
  // The quit stores firstLaunch for the second boot. After the wipe, ARSupportCheck is present
  // while the app runs, but the kill drops it, so the last boot finds it missing.
  auto r = Play(
      "boot\nwait 4s\nquit\n"
      "boot\nexpect pref firstLaunch 1\nkill\n"
      "wipe\nboot\nexpect pref firstLaunch missing\nexpect pref ARSupportCheck missing\n"
      "wait 4s\nexpect pref ARSupportCheck present\nkill\nboot\nexpect pref ARSupportCheck missing\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Player, PausedAppRunsNoFramesWhileTheClocksMove) {
  // Ten seconds is far more than the four that bring up Menu, yet the scene is still Intro because
  // no frame ran. Only the wait after `resume` gets the app there.
  auto r = Play("boot\npause\nwait 10s\nexpect scene Intro\nresume\nwait 4s\nexpect scene Menu\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Player, KeepsTheDataFolderItWasGivenAndFilesCanBeChecked) {
  DataFolder dir("jubble-player-test-data");
  // `expect file` comes after `quit`, so it works without a running app. The path that climbs out
  // of the folder counts as a line that cannot be run, hence 2 and not 1.
  auto r = Play("boot\nwait 4s\nquit\nexpect file prefs.json\nexpect no-file nothing.txt\nexpect file ../x\n",
                dir.options());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_TRUE(Has(r, "'../x' is not a path inside the data folder"));
  // The folder started empty, so this file shows that the lines before the refused one did run.
  EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.json"));
}

TEST(Player, BundlePutsAWholeBundleListingItsAssetsIntoTheDataFolder) {
  DataFolder dir("jubble-player-test-bundle");
  // The first word is the path inside the data folder and the rest are asset names. The bundle
  // takes its own name from the file name, without folder or extension: "Toys".
  auto r = Play("bundle AssetData/Toys.bundle Kite Boat\nexpect file AssetData/Toys.bundle\n", dir.options());
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream file(dir.path / "AssetData" / "Toys.bundle", std::ios::binary);
  // The extra parentheses around the first iterator keep the compiler from reading this line as a
  // function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto contents = engine::DecodeBundle(bytes);
  // Fatal, since everything below looks inside the decoded contents.
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->name, "Toys");
  ASSERT_EQ(contents->assets.size(), 2u);
  EXPECT_EQ(contents->assets[0].name, "Kite");
  EXPECT_EQ(contents->assets[1].name, "Boat");
}

TEST(Player, BundleRefusesPathsOutsideTheDataFolderARunningAppAndUnreadableContents) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The last case names Cat twice; duplicate asset names are refused before a file is written.
  const Case cases[] = {
      {"bundle ../Cat.bundle Cat\n", "'../Cat.bundle' is not a path inside the data folder"},
      {"boot\nbundle AssetData/Cat.bundle Cat\n", "bundle only works between runs"},
      {"bundle AssetData/Cat.bundle Cat Cat\n", "bundle: "},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the check that no bundle exists cannot be upset by the case
    // before.
    DataFolder dir("jubble-player-test-bundle");
    auto r = Play(c.script, dir.options());
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_TRUE(Has(r, c.message)) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "AssetData" / "Cat.bundle")) << c.script;
  }
}

TEST(Player, DamagedPreferencesFileIsSetAsideAndTheAppStartsFresh) {
  DataFolder dir("jubble-player-test-damaged");
  { std::ofstream(dir.path / "prefs.json") << "{ not json"; }
  // The bad content is already on disk, because the temporary stream above closes at the end of
  // its statement. The app must then behave as on a first launch and name the set-aside file in
  // its log.
  auto r = Play("boot\nwait 4s\nexpect log~ prefs.json.damaged\nexpect pref firstLaunch 1\nquit\n", dir.options());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "warn"));
  std::ifstream kept(dir.path / "prefs.json.damaged");
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  // The damaged text is kept unchanged under the new name and not thrown away.
  EXPECT_EQ(content, "{ not json");
}

TEST(Player, DeviceArAnswerDecidesTheModeAndInvokeReachesBoundMethods) {
  // The first invoke repeats the check under the same answer and must leave 2 in place. After
  // `device ar ready` the next invoke turns it into 1, without a new boot.
  auto r = Play(
      "device ar unsupported\nboot\nwait 4s\nexpect pref ARSupportCheck 2\n"
      "expect log \"Not SupportedUnsupported\"\n"
      "invoke FirstLaunch.CheckARCore\nwait 1s\nexpect pref ARSupportCheck 2\n"
      "device ar ready\ninvoke FirstLaunch.CheckARCore\nwait 1s\n"
      "expect log SupportedReady\nexpect pref ARSupportCheck 1\n");
  // The answer changed during the run: the next probe finds it.
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
