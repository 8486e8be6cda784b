// Around the pipe levels: the progress keys and the lists built from them, the chain of level
// scenes with its keys set from the scene's name, the exit prompt, the sound switch, rate and
// share behind the parental gate, and the exits with their tracking.
#include "pipes_fixture.hpp"

#include <sstream>

#include "app_run.hpp"
#include "engine/media/audio.hpp"
#include "pipes/progress.hpp"
#include "pipes/sound.hpp"
#include "platform/services.hpp"
#include "platform/sharing.hpp"
#include "shell/parent_lock.hpp"
#include "shell/stage_manager.hpp"

namespace pipes_test {
namespace {

TEST(PipeProgressKeys, ASolveOpensTheNextLevelOrCompletesThePack) {
  struct Case {
    int pack, level;
    // An empty optional means that the solve writes no such key.
    std::optional<std::string> levelKey, completedKey, nextPackKey;
  };
  // Level 40 is the last of its pack, so it completes the pack and opens the next one, except in
  // pack 3, which has none after it. A lower level only opens its successor: level 5 of pack 2
  // gives "LP2_level-6".
  const Case cases[] = {
      {1, 40, std::nullopt, "LP_level_pack_1completed", "LP_level_pack_2"},
      {3, 40, std::nullopt, "LP_level_pack_3completed", std::nullopt},
      {2, 5, "LP2_level-6", std::nullopt, std::nullopt},
      {1, 1, "LP1_level-2", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.level));
    // The last two arguments are the levels per pack and the number of packs.
    const auto keys = pipes::KeysOfSolve("LP", c.pack, c.level, 40, 3);
    EXPECT_EQ(keys.levelKey, c.levelKey);
    EXPECT_EQ(keys.completedKey, c.completedKey);
    EXPECT_EQ(keys.nextPackKey, c.nextPackKey);
  }
}

TEST(PipeProgressKeys, ALevelScenesNameGivesItsPackAndLevel) {
  struct Case {
    const char* scene;
    std::optional<std::pair<int, int>> place;
  };
  // A plain "Level" name belongs to pack 1, and the longer form carries its own pack number. A
  // name gives no place if the level or pack number is absent, is not a number, or is zero as in
  // "Level0".
  const Case cases[] = {
      {"Level1", std::pair{1, 1}},         {"Level10", std::pair{1, 10}},  {"LP3_level-40", std::pair{3, 40}},
      {"LP2_level-5", std::pair{2, 5}},    {"HomeScene", std::nullopt},    {"Level", std::nullopt},
      {"LP_level-3", std::nullopt},        {"LP2_level-x", std::nullopt},  {"Level0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const auto place = pipes::PlaceOf(c.scene);
    // Stops if only one side has a value, so the expected place can be dereferenced below.
    ASSERT_EQ(place.has_value(), c.place.has_value());
    if (place) {
      EXPECT_EQ(std::pair(place->pack, place->level), *c.place);
    }
  }
}

class PipeMenus : public PipesScene {};

TEST_F(PipeMenus, TheChainFromHomeRecordsTheRightKeysAndTitle) {
  // The first visit to the home scene stores the sound as on.
  EXPECT_EQ(engine::prefs().GetInt("SoundSettings"), 1);
  Press("Canvas/PlayButton");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "Level1");
  EXPECT_EQ(t->Find("Canvas/LevelText")->GetComponent<engine::Text>()->text, "Level 1");
  t.Wait(1);
  Solve(pipes::GenerateLayout(1, 1));
  EXPECT_EQ(engine::prefs().GetInt("LP1_level-2"), 1);
  // This key would appear if the level had counted as pack 0, level 0, that is, if its place had
  // not been set from the scene's name before the solve.
  EXPECT_FALSE(engine::prefs().HasKey("LP0_level-1"));
  // The next button is part of the dialog, which comes 1.5 s after the solve, and Press fails on
  // an object it cannot find.
  t.Wait(2);
  Press("Canvas/LevelCompletedDialog/NextButton");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "Level2");
  EXPECT_EQ(t->Find("Canvas/LevelText")->GetComponent<engine::Text>()->text, "Level 2");
}

TEST_F(PipeMenus, ARestartRightAfterASolveDoesNotShowTheOldDialog) {
  Open("Level1");
  t.Wait(1);
  Solve(pipes::GenerateLayout(1, 1));
  // Pressed while the dialog's 1.5 s are still running; the two seconds that follow outlast them.
  // The delayed call must end with the old level, or the dialog would open over the restarted one.
  Press("Canvas/RestartButton");
  t.Wait(2);
  EXPECT_EQ(t.activeSceneName(), "Level1");
  EXPECT_FALSE(Showing("Canvas/LevelCompletedDialog"));
}

TEST_F(PipeMenus, TheListsCreateTheirKeysAtTheFirstVisitAndOpenOnlyWhatIsOpen) {
  Press("Canvas/PacksButton");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "SelectPackScene");
  // Each pair is a pack and the value its key should get at the first visit: the first pack open,
  // the others locked.
  for (auto [pack, open] : {std::pair{1, 1}, {2, 0}, {3, 0}}) {
    const auto key = pipes::PackKey("LP", pack);
    EXPECT_EQ(engine::prefs().GetInt(key), open) << key;
    // The completed key is the pack's key with "completed" added.
    EXPECT_EQ(engine::prefs().GetInt(key + "completed"), 0);
    const auto button = "Canvas/ButtonsPanel/PackButton" + std::to_string(pack);
    EXPECT_EQ(Showing(button + "/Locked"), open == 0);
    EXPECT_FALSE(Showing(button + "/PackCompleted"));
    EXPECT_EQ(t->Find(button + "/PackName")->GetComponent<engine::Text>()->text, "Level Pack " + std::to_string(pack));
  }
  Press("Canvas/ButtonsPanel/PackButton2");
  EXPECT_EQ(t.activeSceneName(), "SelectPackScene") << "a locked pack does nothing";

  // Set before the level list opens, so that the list finds the key already there and does not
  // create it.
  engine::prefs().SetInt("LP1_level-2", 7);  // a value the list does not know
  Press("Canvas/ButtonsPanel/PackButton1");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "SelectLevel");
  // The first level is created open and the third locked. Level 2 keeps the 7, and since only 1
  // counts as open it shows its lock and ignores the press.
  EXPECT_EQ(engine::prefs().GetInt("LP1_level-1"), 1);
  EXPECT_EQ(engine::prefs().GetInt("LP1_level-3"), 0);
  EXPECT_FALSE(Showing("Canvas/Buttons-Panel/LevelButton1/LockImage"));
  EXPECT_TRUE(Showing("Canvas/Buttons-Panel/LevelButton2/LockImage"));
  Press("Canvas/Buttons-Panel/LevelButton2");
  EXPECT_EQ(t.activeSceneName(), "SelectLevel");
  Press("Canvas/Buttons-Panel/LevelButton1");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "LP1_level-1");
  // The level's number is taken from the scene that was opened, not from the button.
  EXPECT_EQ(*GameManager::currentLevel, 1);
}

TEST_F(PipeMenus, APackKeyTheListDoesNotKnowLooksLockedAndDoesNothing) {
  // Stored before the first visit, when the list would otherwise create this key with 0.
  engine::prefs().SetInt("LP_level_pack_2", 7);
  Press("Canvas/PacksButton");
  t.Frames(2);
  EXPECT_TRUE(Showing("Canvas/ButtonsPanel/PackButton2/Locked"));
  Press("Canvas/ButtonsPanel/PackButton2");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "SelectPackScene");
  EXPECT_EQ(engine::prefs().GetInt("LP_level_pack_2"), 7) << "the list reads the key, never rewrites it";
}

TEST_F(PipeMenus, TheBackKeyOpensTheExitPromptAtHomeOnly) {
  // Showing asks whether Find returns the object, so a dialog that is present but inactive counts
  // as not showing.
  EXPECT_FALSE(Showing("Canvas/GenericDialog"));
  t->input().Tap(engine::KeyCode::Escape);
  t.Frames(2);
  EXPECT_TRUE(Showing("Canvas/GenericDialog/ExitDialog"));
  Press("Canvas/GenericDialog/ExitDialog/NoButton");
  EXPECT_FALSE(Showing("Canvas/GenericDialog"));
  // The same key in a level must leave the prompt closed.
  Open("Level3");
  t->input().Tap(engine::KeyCode::Escape);
  t.Frames(2);
  EXPECT_FALSE(Showing("Canvas/GenericDialog"));
}

TEST_F(PipeMenus, SoundOffIsKeptForTheNextVisit) {
  // This reference belongs to the current run and must not be used after the restart below, which
  // is why the later check goes through the instance again.
  auto& music = *(*pipes::SoundManager::instance)->music;
  EXPECT_TRUE(music.isPlaying());
  Press("Canvas/SoundButton");
  // The choice is stored at the press, not on leaving, so it is there for the next run to read.
  EXPECT_EQ(engine::prefs().GetInt("SoundSettings"), 0);
  EXPECT_FALSE(music.isPlaying());
  t.Restart();
  t.Frames(2);
  EXPECT_FALSE((*pipes::SoundManager::instance)->music->isPlaying());
  // The button has to start from the stored setting too, or it would offer the wrong switch.
  EXPECT_EQ(t->Find("Canvas/SoundButton")->GetComponent<engine::Image>()->sprite, "soundOff");
}

TEST_F(PipeMenus, PausingALevelAndLeavingItStartsTimeAgain) {
  Open("Level2");
  Press("Canvas/PauseButton");
  // Pausing sets the time scale to 0, and the scale belongs to the run's clock and not to the
  // level. Whoever leaves the level has to set it back, or the next scene would stand still.
  EXPECT_EQ(t->clock().timeScale, 0);
  Press("Canvas/RestartButton");
  EXPECT_EQ(t->clock().timeScale, 1);
  Press("Canvas/PauseButton");
  t->LoadScene(0);  // torn down by other means
  t.Frames(2);
  EXPECT_EQ(t->clock().timeScale, 1);
}

// The gate's question answered right, read from its words.
void AnswerTheGate(engine::testing::TestRun& t) {
  auto* gate = t->FindObjectOfType<ParentLock>();
  // A failed assertion returns from this helper only, not from the test that called it, so the
  // tests check the outcome themselves afterwards.
  ASSERT_NE(gate, nullptr);
  std::istringstream question(gate->QuestionText->text);
  std::string a, op, b;
  question >> a >> op >> b;
  // The gate's word list starts at one, so a word's value is its index plus one; a word that is
  // not in the list gives 0.
  auto number = [&](const std::string& word) {
    for (std::size_t i = 0; i < gate->Numbers.size(); ++i)
      if (gate->Numbers[i] == word) return static_cast<int>(i) + 1;
    return 0;
  };
  const int answer = op == "+" ? number(a) + number(b) : number(a) - number(b);
  // Buttons count from zero: the answer 7 is the button at index 6. The answer must be at least 1.
  gate->Buttons[static_cast<std::size_t>(answer - 1)]->Press();
  t.Frames(1);
}

TEST_F(PipeMenus, RateAndShareLeaveOnlyPastTheParentalGate) {
  // Counted first because the record may already hold events; the test looks only at what the
  // presses add.
  const auto opened = platform::ServiceEvents().size();
  Press("Canvas/RateButton");
  EXPECT_TRUE(Showing("ParentLock/ParentLockObj"));
  // Opening the gate must not open the link yet.
  EXPECT_EQ(platform::ServiceEvents().size(), opened);
  AnswerTheGate(t);
  // Exactly one new event, checked before the last one is read.
  ASSERT_EQ(platform::ServiceEvents().size(), opened + 1);
  EXPECT_EQ(platform::ServiceEvents().back().name, "open-url");

  const auto shared = platform::ShareRecords().size();
  Press("Canvas/ShareButton");
  // The earlier right answer does not carry over: sharing asks again.
  EXPECT_EQ(platform::ShareRecords().size(), shared);
  AnswerTheGate(t);
  ASSERT_EQ(platform::ShareRecords().size(), shared + 1);
  const auto& record = platform::ShareRecords().back();
  EXPECT_EQ(record.kind, "send");
  bool plain = false, subject = false;
  // Fields are found by key, so their order in the record does not matter.
  for (const auto& [key, value] : record.fields) {
    plain |= key == "type" && value == "text/plain";
    subject |= key == "subject" && value == "New Android Game";
  }
  EXPECT_TRUE(plain);
  EXPECT_TRUE(subject);
}

class PipeExits : public ::testing::Test {
 protected:
  // The whole app rather than the puzzle alone, since these tests need its real build list, its
  // stage manager and its tracking.
  AppRun app;
};

TEST_F(PipeExits, ExitTracksByStageAndTheNextVisitStartsFresh) {
  struct Case {
    int stageNo;
    const char* eid;
  };
  // The tracked id depends on the stage the child came from. Both cases run in the same app, so
  // the second also shows that a visit works after an earlier exit.
  for (const Case c : {Case{11, "34"}, Case{10, "17"}}) {
    SCOPED_TRACE(c.stageNo);
    app.Wait(0.1);
    app->LoadScene(pipes::kHomeIndex);
    app.t->Frames(2);
    EXPECT_EQ(app.t->activeSceneName(), "HomeScene");
    EXPECT_NE(app->Find("UIManager"), nullptr) << "the mini-game shell stays beside the puzzle";
    (*StageManager::instance)->stageNo = c.stageNo;
    // Pausing first makes the exit start from a time scale of 0, which gives the check for 1 below
    // its meaning.
    app->FindObjectOfType<GameManager>()->Pause();
    app->FindObjectOfType<GameManager>()->Exit();
    app.Wait(1);
    EXPECT_EQ(app.t->activeSceneName(), "Menu");
    EXPECT_EQ(app.LastField("duration_events", "eid"), c.eid);
    EXPECT_EQ(app->clock().timeScale, 1);
    // Both static handles must be empty after the exit, or the next visit would find managers of
    // scenes that are gone.
    EXPECT_FALSE(*GameManager::instance);
    EXPECT_FALSE(*pipes::SoundManager::instance);
  }
}

TEST_F(PipeExits, TheScenesSitAtTheirBuildIndices) {
  // The chain takes ten places in a row, 8 to 17. The packs follow one another in blocks of forty
  // from 100: pack 2 starts at 100 + 40 = 140, and the last level of pack 3 is at 180 + 39 = 219.
  const auto& build = app->build();
  EXPECT_EQ(build.IndexOf("HomeScene"), 7);
  EXPECT_EQ(build.IndexOf("Level1"), 8);
  EXPECT_EQ(build.IndexOf("Level10"), 17);
  EXPECT_EQ(build.IndexOf("SelectPackScene"), 91);
  EXPECT_EQ(build.IndexOf("SelectLevel"), 92);
  EXPECT_EQ(build.IndexOf("LP1_level-1"), 100);
  EXPECT_EQ(build.IndexOf("LP2_level-1"), 140);
  EXPECT_EQ(build.IndexOf("LP3_level-40"), 219);
  // A name that is not in the list gives an empty optional, not an index.
  EXPECT_FALSE(build.IndexOf("MiniGame").has_value());
}

}  // namespace
}  // namespace pipes_test
