// Real boots of the app's build: first scene, main menu, welcome note and AR probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/build.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/ar.hpp"
#include "platform/device.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

using engine::testing::TestRun;
using platform::ARSessionState;

namespace {

// Hands each run its own copy of the app's build list, held by shared pointer.
std::shared_ptr<engine::BuildList> AppBuild() { return std::make_shared<engine::BuildList>(*app::Build()); }

// The limit is measured on the run's own clock, not the machine's. Running out of time gives false
// instead of a failure, so callers wrap the call in an ASSERT.
bool RunUntilScene(TestRun& t, const std::string& name, double limitSeconds = 10) {
  const double until = t->clock().realtimeSinceStartup + limitSeconds;
  while (t.activeSceneName() != name && t->clock().realtimeSinceStartup < until) t.Frames(1);
  return t.activeSceneName() == name;
}

// Picks up positive and negative verdicts alike, since "Not Supported..." contains the same word.
// The search is case-sensitive, so the lower-case part of "Unsupported" would not match by itself.
std::vector<std::string> ProbeLines(const TestRun& t) {
  std::vector<std::string> lines;
  for (auto& line : t.LogLines())
    if (line.find("Supported") != std::string::npos) lines.push_back(line);
  return lines;
}

// Returns the first match, or null. Inactive objects are found as well, which the welcome note
// test needs to check a hidden note.
engine::GameObject* Named(TestRun& t, const std::string& name) {
  for (auto* object : t->AllObjects())
    if (object->name == name) return object;
  return nullptr;
}

// Each comparison adds 0 or 1, so duplicates that survive a scene change show up as a count above
// one.
int CountNamed(TestRun& t, const std::string& name) {
  int count = 0;
  for (auto* object : t->AllObjects()) count += object->name == name;
  return count;
}

// The device is reset on both sides of a test: before, so that earlier tests in the process cannot
// influence the probe, and after, so that this one does not influence later ones.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { platform::device() = {}; }
  void TearDown() override { platform::device() = {}; }
};

// The two waits bracket the change: at 2.9 seconds the first scene must still be open, at 3.1 the
// menu must have replaced it.
TEST_F(StartUp, FirstSceneMovesOnToTheMainMenuAfterThreeSecondsKeepingTheManagers) {
  TestRun t(AppBuild());
  t.Wait(2.9);
  EXPECT_EQ(t.activeSceneName(), "Intro");
  t.Wait(0.2);
  ASSERT_EQ(t.activeSceneName(), "Menu");
  EXPECT_EQ(t->activeScene()->buildIndex(), 1);
  EXPECT_TRUE(*ScrOrientation::instance);
  EXPECT_TRUE(*StageManager::instance);
  EXPECT_EQ(CountNamed(t, "AppManager"), 1);
}

// The stored mode is 1 for Ready and 2 for the other answers listed. The line is compared in full,
// including the leading space that every negative verdict except Unsupported has.
struct ProbeCase {
  ARSessionState answer;
  int stored;
  std::string line;
};

TEST_F(StartUp, ARProbeStoresTheModeOnceTheFrameworkHasAnswered) {
  const ProbeCase cases[] = {
      {ARSessionState::Ready, 1, "SupportedReady"},
      {ARSessionState::Unsupported, 2, "Not SupportedUnsupported"},
      {ARSessionState::NeedsInstall, 2, " Not SupportedNeedsInstall"},
      {ARSessionState::Installing, 2, " Not SupportedInstalling"},
      {ARSessionState::SessionInitializing, 2, " Not SupportedSessionInitializing"},
      {ARSessionState::SessionTracking, 2, " Not SupportedSessionTracking"},
      {ARSessionState::None, 2, " Not SupportedNone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(platform::StateName(c.answer)));
    platform::device().arAnswer = c.answer;
    TestRun t(AppBuild());
    ASSERT_TRUE(RunUntilScene(t, "Menu"));
    t.Frames(1);  // FirstLaunch's first frame: the probe now waits for the framework's check
    // The key must be missing, not merely zero: nothing may be written until the framework has
    // answered.
    EXPECT_FALSE(t->prefs().HasKey("ARSupportCheck"));
    EXPECT_EQ(t->prefs().GetInt("ARSupportCheck"), 0);
    t.Wait(1);
    EXPECT_EQ(t->prefs().GetInt("ARSupportCheck"), c.stored);
    // Comparing the whole list also proves that the verdict is logged a single time.
    EXPECT_EQ(ProbeLines(t), std::vector<std::string>{c.line});
  }
}

TEST_F(StartUp, DeviceThatGetsARServicesSwitchesToARAtTheNextMainMenuStart) {
  platform::device().arAnswer = ARSessionState::NeedsInstall;
  TestRun t(AppBuild());
  ASSERT_TRUE(RunUntilScene(t, "Menu"));
  t.Wait(1);
  EXPECT_EQ(t->prefs().GetInt("ARSupportCheck"), 2);

  platform::device().arAnswer = ARSessionState::Ready;
  // The stored mode survives the restart but the log starts afresh, which is why the last check
  // finds one line and not the earlier NeedsInstall verdict too.
  t.Restart();
  ASSERT_TRUE(RunUntilScene(t, "Menu"));
  t.Frames(1);
  EXPECT_EQ(t->prefs().GetInt("ARSupportCheck"), 2);  // the old mode stands until the probe answers
  t.Wait(1);
  EXPECT_EQ(t->prefs().GetInt("ARSupportCheck"), 1);
  EXPECT_EQ(ProbeLines(t), std::vector<std::string>{"SupportedReady"});
}

// Three visits to the menu: the first run shows the note, a return in the same run hides it, and
// so does a later run.
TEST_F(StartUp, WelcomeNoteShowsOncePerInstallation) {
  TestRun t(AppBuild());
  ASSERT_TRUE(RunUntilScene(t, "Menu"));
  auto* holder = StageManager::instance->Get();
  ASSERT_NE(holder, nullptr);
  // The menu scene is active but has not had a frame yet, so the flag is still unset. The next
  // frame shows the note and stores the key.
  EXPECT_FALSE(holder->firstLaunch);
  t.Frames(1);
  ASSERT_NE(Named(t, "welcomeNote"), nullptr);
  EXPECT_TRUE(Named(t, "welcomeNote")->activeSelf());
  EXPECT_EQ(t->prefs().GetInt("firstLaunch"), 1);
  EXPECT_TRUE(holder->firstLaunch);

  t->LoadScene("Menu");
  t.Frames(2);
  ASSERT_NE(Named(t, "welcomeNote"), nullptr);
  EXPECT_FALSE(Named(t, "welcomeNote")->activeSelf()) << "a return to the menu in the same run";

  t.Restart();
  ASSERT_TRUE(RunUntilScene(t, "Menu"));
  // Already true before the menu's first frame, unlike in the first run, because the stored key
  // marks this as a later launch.
  EXPECT_TRUE(StageManager::instance->Get()->firstLaunch);
  t.Frames(1);
  ASSERT_NE(Named(t, "welcomeNote"), nullptr);
  EXPECT_FALSE(Named(t, "welcomeNote")->activeSelf()) << "a later run";
}

TEST_F(StartUp, ReloadedFirstSceneLeavesTheFirstManagersInCharge) {
  TestRun t(AppBuild());
  ASSERT_TRUE(RunUntilScene(t, "Menu"));
  auto* service = ScrOrientation::instance->Get();
  auto* holder = StageManager::instance->Get();
  // Marks the original holder with values a new one would not carry, so the checks after the
  // reload can tell that it was kept.
  holder->stageNo = 7;
  holder->currentStage = "Taj";
  const auto music = service->bg;

  // Opening the first scene again creates a second set of managers next to the ones that were
  // carried over.
  t->LoadScene(0);
  t.Frames(1);
  auto services = t->FindObjectsOfType<ScrOrientation>();
  ASSERT_EQ(services.size(), 2u);  // the duplicate's object goes at the end of the next frame
  // The search promises no order here, so the duplicate is picked by comparing with the known
  // original.
  auto* duplicate = services[0] == service ? services[1] : services[0];
  ASSERT_TRUE(duplicate->bg);
  EXPECT_TRUE(duplicate->bg->isPlaying()) << "the duplicate registered a rule, which paused its music";

  t.Frames(1);
  EXPECT_EQ(t->FindObjectsOfType<ScrOrientation>().size(), 1u);
  EXPECT_EQ(*ScrOrientation::instance, service);
  EXPECT_EQ(t->FindObjectsOfType<StageManager>().size(), 1u);
  EXPECT_EQ(*StageManager::instance, holder);
  EXPECT_EQ(holder->stageNo, 7);
  EXPECT_EQ(holder->currentStage, "Taj");
  EXPECT_EQ(CountNamed(t, "AppManager"), 1);

  service->PauseBG();
  // Read after the pause, so the difference below belongs to the scene change alone: the surviving
  // service starts the music exactly once.
  const int plays = music->playCount();
  t->LoadScene("UniverseMenu");
  t.Frames(1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->playCount(), plays + 1);
  EXPECT_EQ(t->screen().orientation, engine::ScreenOrientation::Portrait);
}

}  // namespace
