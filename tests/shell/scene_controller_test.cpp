// The main menu's controller, driven as its controls call it, in the whole app.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "engine/input/input.hpp"
#include "identity/user_manager.hpp"
#include "platform/device.hpp"
#include "platform/permissions.hpp"
#include "platform/services.hpp"
#include "shell/scene_controller.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"
#include "shell/stage_tables.hpp"

namespace {

// Calls the menu controller's operations by their bound names and checks the scene, the stage
// number, the preferences, the log and the events that follow. MenuTest first runs frames until
// the menu and its controller are there; Press then finds an operation in the controller's class
// and returns its result as text. The stage number and preferences are shared by all presses in a
// test, so the loops set what they depend on before a press, and BackToMenu gives the next case a
// fresh controller. Attribution events are read right after a press, posted entry events after a
// short wait.
constexpr const char* kCamera = "android.permission.CAMERA";

// Keeps the order of the service event list, so back() is the latest attribution event.
std::vector<std::string> AttributionEvents() {
  std::vector<std::string> names;
  for (const auto& event : platform::ServiceEvents())
    if (event.service == "attribution") names.push_back(event.name);
  return names;
}

// Returns the first value under the name. A missing field gives "", the same as an empty one.
std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return {};
}

// (aid, eid) of every entry event posted so far.
std::vector<std::pair<std::string, std::string>> EntryEvents(AppRun& app) {
  std::vector<std::pair<std::string, std::string>> events;
  // Only these two fields are kept, in this order: opening "Bull" is expected as {"19", "2"}.
  for (const auto& form : app.Sent("capture_events")) events.emplace_back(Field(form, "aid"), Field(form, "eid"));
  return events;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ReachMenu(); }

  // The limit of 600 frames turns a menu that never comes into a failed assert instead of an
  // endless loop.
  void ReachMenu() {
    for (int frame = 0; frame < 600 && !InMenu(); ++frame) app.t->Frames(1);
    ASSERT_TRUE(InMenu());
    app.t->Frames(1);  // the controller has started
  }
  // Both parts are needed: the scene's name says nothing about the controller, whose static handle
  // is empty while no controller is alive.
  bool InMenu() { return app.t->activeSceneName() == "Menu" && *SceneController::ins; }
  // Loads the main menu again, as a fresh scene with a controller of its own.
  void BackToMenu() {
    // "Menu" may be the active scene both before and after the load, so the name cannot show that
    // it happened. The loop therefore waits until the old controller is gone and a new one has
    // taken its place.
    const engine::Ref<SceneController> old = *SceneController::ins;
    app->LoadScene(1);
    for (int frame = 0; frame < 60 && (old || !*SceneController::ins); ++frame) app.t->Frames(1);
    ASSERT_FALSE(old);
    ASSERT_TRUE(InMenu());
  }

  // The first star reaches the static handle, the second the live controller, so this may be
  // called only while the menu is up.
  SceneController& Controller() { return **SceneController::ins; }
  StageManager& Stage() { return **StageManager::instance; }

  // Calls a bound operation as a control does; the returned value's text, if any.
  std::optional<std::string> Press(const std::string& operation, std::vector<std::string> args = {}) {
    const auto* binding = Controller().Class().FindMethod(operation);
    // EXPECT with an explicit return stands here because ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_NE(binding, nullptr) << operation << " is not bound";
    if (!binding) return std::nullopt;
    const auto result = binding->Call(Controller(), std::move(args));
    EXPECT_TRUE(result.ok) << operation << ": " << result.error;
    return result.value;
  }

  int ActiveIndex() { return app->activeScene()->buildIndex(); }

  AppRun app;
};

TEST_F(MenuTest, GetAnimalAndGetBrakkoGiveEveryStageItsNumberAndSetStageNo) {
  struct Table {
    const char* operation;
    std::vector<std::pair<std::string, int>> stages;
  };
  const Table tables[] = {
      {"GetAnimal", {{"Parrot", 1},   {"Elephant", 2}, {"Panda", 3},   {"Penguin", 4},  {"Monkey", 5},
                     {"Bear", 6},     {"Vulture", 7},  {"Snake", 8},   {"Lion", 9},     {"Camel", 10},
                     {"Deer", 11},    {"Tiger", 12},   {"Wolf", 13},   {"Shark", 14},   {"Turtle", 15},
                     {"Zebra", 16},   {"Giraffe", 17}, {"Croc", 18},   {"Bull", 19}}},
      {"GetBrakko", {{"Group", 1},    {"Taj", 2},      {"Gateway", 3}, {"Lotus", 4},    {"Charminar", 5},
                     {"Hawa", 6},     {"Samvela", 7},  {"Qutubminar", 8}, {"Oradhin", 9}, {"Jatayu", 10},
                     {"Eiffel", 11},  {"Giza", 12},    {"Colosseum", 13}, {"Opera", 14}, {"Rushmore", 15},
                     {"Pagoda", 16},  {"Trevi", 17},   {"Liberty", 18}, {"Pisa", 19},   {"Cathedral", 20}}},
  };
  for (const auto& table : tables) {
    for (const auto& [name, number] : table.stages) {
      // -1 is in neither table, so a press that leaves the number alone cannot pass for one that
      // sets it.
      Stage().stageNo = -1;
      // The operation hands its number back as text: "Parrot" gives "1", and stageNo becomes 1.
      EXPECT_EQ(Press(table.operation, {name}), std::to_string(number)) << table.operation << " " << name;
      EXPECT_EQ(Stage().stageNo, number) << table.operation << " " << name;
    }
  }
  // The size checks tie the lists above to the real tables: a stage added there without a case
  // here fails the test.
  EXPECT_EQ(kAnimalStages.size(), tables[0].stages.size());
  EXPECT_EQ(kMonumentStages.size(), tables[1].stages.size());
}

TEST_F(MenuTest, NamesOutsideATableGiveZeroAndLeaveStageNoAlone) {
  // A name has to match exactly and in the operation's own table. "bull" differs in case, "Taj "
  // has a space too many, and "Taj" for GetAnimal and "Bull" for GetBrakko belong to the other
  // table.
  const std::pair<const char*, const char*> misses[] = {
      {"GetAnimal", "bull"}, {"GetAnimal", "Crocodile"}, {"GetAnimal", "Taj"}, {"GetAnimal", ""},
      {"GetBrakko", "taj"},  {"GetBrakko", "Bull"},      {"GetBrakko", "Taj "}, {"GetBrakko", "FighterJet"},
  };
  for (const auto& [operation, name] : misses) {
    // 7 is not the returned 0, so writing the failed lookup's result into stageNo would show.
    Stage().stageNo = 7;
    EXPECT_EQ(Press(operation, {name}), "0") << operation << " '" << name << "'";
    EXPECT_EQ(Stage().stageNo, 7) << operation << " '" << name << "'";
  }
}

TEST_F(MenuTest, EveryZoneMenuOpensThroughTheOneSecondFade) {
  const std::pair<const char*, int> openers[] = {
      {"LoadAnimalScene", 3},          {"LoadBrakkoScene", 18},          {"LoadActivityZoneScene", 22},
      {"LoadKestovarScene", 24},       {"LoadUniverseScene", 29},        {"LoadJurassicScene", 30},
      {"LoadCommunityHeroScene", 33},  {"LoadAirDefenceScene", 34},      {"LoadWaterDefenceScene", 35},
      {"LoadLandDefenceScene", 36},    {"LoadMonumentV1Scene", 37},      {"LoadMonumentV2Scene", 38},
      {"LoadWorldMonumentV1Scene", 39}, {"LoadWorldMonumentV2Scene", 40}, {"LoadBirdsScene", 41},
      {"LoadReptilesScene", 42},       {"LoadWildAnimalV1Scene", 43},    {"LoadWildAnimalV2Scene", 44},
      {"LoadCommonAnimalsScene", 45},  {"LoadMenuSceneFade", 1},
  };
  for (const auto& [operation, index] : openers) {
    Press(operation);
    // 0.9 s is still inside the fade, so the menu's index 1 must be active; 0.2 s more makes 1.1
    // s, past its end.
    app.Wait(0.9);
    EXPECT_EQ(ActiveIndex(), 1) << operation << " opened before its fade ended";
    app.Wait(0.2);
    EXPECT_EQ(ActiveIndex(), index) << operation;
    BackToMenu();
  }
}

TEST_F(MenuTest, OpenLoginGoesToLoginWithoutAStoredUserAndToTheMenuWithOne) {
  Press("OpenLogin");
  app.Wait(0.2);
  EXPECT_EQ(app.t->activeSceneName(), "Login");
  EXPECT_TRUE(app.Logged("Login Page"));

  (*UserManager::instance)->SetID("u-12");
  // The stored user ID has to survive the restart, as it is what sends the second OpenLogin to the
  // menu.
  app.Restart();
  ReachMenu();
  // The child is on "Menu" before and after the press, so only the end of this controller shows
  // that the scene was loaded again.
  const engine::Ref<SceneController> before = *SceneController::ins;
  Press("OpenLogin");
  app.Wait(0.2);
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
  // The first half of the test wrote the same line; this holds because a restart begins a new log.
  EXPECT_FALSE(app.Logged("Login Page"));
  EXPECT_FALSE(before) << "the menu was not loaded again";
  EXPECT_TRUE(*SceneController::ins);
}

TEST_F(MenuTest, TheBackKeyShowsTheQuitPromptOncePerPress) {
  auto& prompt = *Controller().quitPop;
  ASSERT_FALSE(prompt.activeSelf());
  // Press keeps the key down until Release, so the frames up to there see one long press. The
  // prompt is closed in the middle of it and must stay closed for five frames: the controller has
  // to react to the key going down, not to its being down.
  app->input().Press(engine::KeyCode::Escape);
  app.t->Frames(2);
  EXPECT_TRUE(prompt.activeSelf());
  prompt.SetActive(false);  // its "no" control
  app.t->Frames(5);
  EXPECT_FALSE(prompt.activeSelf()) << "a held key reopened the prompt";
  app->input().Release(engine::KeyCode::Escape);
  app.t->Frames(2);
  // A new press after the release opens the prompt again, so closing it once does not switch the
  // back key off.
  app->input().Tap(engine::KeyCode::Escape);
  app.t->Frames(2);
  EXPECT_TRUE(prompt.activeSelf());
}

TEST_F(MenuTest, QuitAppStopsTheMusicAndAsksToQuit) {
  auto& music = *(*ScrOrientation::instance)->bg;
  // The music is started first, so that its silence afterwards comes from the press.
  music.Play();
  Press("QuitApp");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(app->quitRequested);
}

TEST_F(MenuTest, StageOpenersSendTheirEventsShowTheScreenAndAskTheLoader) {
  struct Case {
    const char* operation;
    const char* name;
    int stageNoBefore;
    int stageNoAfter;
    const char* attribution;
    std::pair<std::string, std::string> entry;
  };
  // A known name gives its number to stageNo and to both events: "Bull" is 19. An unknown one such
  // as "Crocodile" puts 0 into the events while stageNo keeps its 5. The second entry field
  // follows the operation, not the name: "2" for DownloadingScreen, "29" for
  // DownloadingBrakkoScreen.
  const Case cases[] = {
      {"DownloadingScreen", "Bull", 5, 19, "Level_Played_19", {"19", "2"}},
      {"DownloadingScreen", "Crocodile", 5, 5, "Level_Played_0", {"0", "2"}},
      {"DownloadingBrakkoScreen", "Cathedral", 5, 20, "Monument_Clicked_20", {"20", "29"}},
      {"DownloadingBrakkoScreen", "Bull", 5, 5, "Monument_Clicked_0", {"0", "29"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.name);
    // The mode is fixed so that the cases do not depend on what an earlier step stored.
    app->prefs().SetInt("ARSupportCheck", 1);
    // Hidden first, so that finding it active below proves the press showed it.
    Controller().localScreen->SetActive(false);
    Stage().stageNo = c.stageNoBefore;
    // Taken before the press: the count must grow by exactly one, which a look at the last event
    // alone would not prove.
    const auto sentBefore = EntryEvents(app).size();
    Press(c.operation, {c.name});
    EXPECT_EQ(Stage().currentStage, c.name);
    EXPECT_EQ(Stage().stageNo, c.stageNoAfter);
    // The attribution event is there as soon as the press returns; the entry event is posted to
    // the server and gets 0.1 s first.
    EXPECT_EQ(AttributionEvents().back(), c.attribution);
    EXPECT_TRUE(Controller().localScreen->activeSelf());
    // The loader is asked for the stage even when the name is in neither table.
    EXPECT_TRUE(app.Logged(StageBundleName(c.name)));
    app.Wait(0.1);
    const auto sent = EntryEvents(app);
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back(), c.entry);
    BackToMenu();
  }
}

TEST_F(MenuTest, OpenAnimalTracksStageOneOnlyForIndexFour) {
  struct Case {
    int index;
    int tracked;
    std::optional<int> landsOn;  // index 4 is not in this build, so nothing opens there yet
  };
  const Case cases[] = {{4, 1, std::nullopt}, {3, 9, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // 9 is what the tracking reports when the index does not override it: index 3 gives
    // "Level_Played_9", index 4 gives "Level_Played_1" although stageNo is still set to 9.
    Stage().stageNo = 9;
    Press("OpenAnimal", {std::to_string(c.index)});
    EXPECT_TRUE(Controller().localScreen->activeSelf());
    EXPECT_EQ(AttributionEvents().back(), "Level_Played_" + std::to_string(c.tracked));
    app.Wait(0.1);
    EXPECT_EQ(EntryEvents(app).back(), (std::pair<std::string, std::string>{std::to_string(c.tracked), "2"}));
    if (c.landsOn) {
      EXPECT_EQ(ActiveIndex(), *c.landsOn);
    }
    BackToMenu();
  }
}

TEST_F(MenuTest, CheckUserAndCheckUserKVRecordHowTheStageWasReached) {
  struct Case {
    const char* operation;
    int number;
    std::string currentStage;  // "" stays as it was
    int stageNo;               // 9 before
    std::optional<std::string> attribution;
    std::pair<std::string, std::string> entry;
  };
  // Number 1 posts the entry event and leaves the stage alone; number 2 also picks a stage and
  // adds an attribution event. The operations differ in stageNo: CheckUser with 2 moves it from 9
  // to 2, CheckUserKV with 2 keeps the 9. The first entry field is "2" in all four cases, even for
  // number 1.
  const Case cases[] = {
      {"CheckUser", 1, "", 9, std::nullopt, {"2", "29"}},
      {"CheckUser", 2, "Taj", 2, "Monument_Clicked_2", {"2", "29"}},
      {"CheckUserKV", 1, "", 9, std::nullopt, {"2", "47"}},
      {"CheckUserKV", 2, "FighterJet", 9, "Vehicle_Clicked_KV_2", {"2", "47"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.number));
    Stage().currentStage = "Before";
    Stage().stageNo = 9;
    // For number 1 the last attribution event belongs to an earlier case, so only an unchanged
    // count shows that none was added.
    const auto attributionsBefore = AttributionEvents().size();
    Press(c.operation, {std::to_string(c.number)});
    EXPECT_EQ(Stage().currentStage, c.currentStage.empty() ? "Before" : c.currentStage);
    EXPECT_EQ(Stage().stageNo, c.stageNo);
    if (c.attribution) {
      ASSERT_EQ(AttributionEvents().size(), attributionsBefore + 1);
      EXPECT_EQ(AttributionEvents().back(), *c.attribution);
    } else {
      EXPECT_EQ(AttributionEvents().size(), attributionsBefore);
    }
    // Both operations store their number under the same "CheckUser" key, so the later press
    // overwrites the earlier one.
    EXPECT_EQ(app->prefs().GetInt("CheckUser"), c.number);
    app.Wait(0.1);
    EXPECT_EQ(EntryEvents(app).back(), c.entry);
  }
}

TEST_F(MenuTest, TajAndFighterJetOpenTheStageSceneAtIndex19ByTheARMode) {
  Press("LoadTajScene");
  // The number is set during the press, well before the scene changes.
  EXPECT_EQ(Stage().stageNo, 2);
  app.Wait(1.1);
  EXPECT_EQ(ActiveIndex(), 19);

  struct Case {
    std::optional<int> mode;
    int index;  // where the child is 1.1 s later
  };
  // Without a stored mode the child is still on the menu, index 1, after 1.1 s; with mode 1 the
  // stage scene at 19 is open. stageNo becomes 2 either way.
  const Case cases[] = {{std::nullopt, 1}, {1, 19}};
  for (const auto& c : cases) {
    BackToMenu();
    // Preferences outlast a scene load, so the case without a mode has to delete the key; leaving
    // it alone could keep an earlier value.
    if (c.mode) app->prefs().SetInt("ARSupportCheck", *c.mode);
    else app->prefs().DeleteKey("ARSupportCheck");
    Stage().stageNo = 9;
    Press("LoadFighterJetScene");
    EXPECT_EQ(Stage().stageNo, 2);
    app.Wait(1.1);
    EXPECT_EQ(ActiveIndex(), c.index);
  }
}

TEST_F(MenuTest, WithoutARTheFighterJetOpensItsNonARSceneInLandscape) {
  app->prefs().SetInt("ARSupportCheck", 2);
  Press("LoadFighterJetScene");
  // Landscape is set during the press itself, and the scene follows one frame later, without the
  // wait of about a second that the AR path needs.
  EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
  app.t->Frames(1);
  EXPECT_EQ(app.t->activeSceneName(), "FighterJetNonAR");
}

TEST_F(MenuTest, MusicControlsPauseAndPlayTheBackgroundMusic) {
  auto& music = *(*ScrOrientation::instance)->bg;
  music.Play();
  Press("PAUSEBG");
  EXPECT_FALSE(music.isPlaying());
  Press("PLAYBG");
  EXPECT_TRUE(music.isPlaying());
}

// The device state is shared by the whole process. Resetting it here keeps a camera grant from
// leaking into later tests.
class CameraPermission : public ::testing::Test {
 protected:
  void TearDown() override { platform::device() = {}; }
};

TEST_F(CameraPermission, AGrantedCameraIsOnlyLogged) {
  // The boot is held back until the permission is granted, so the app's check cannot run before
  // it.
  AppRun app(false);
  platform::device().permissions[kCamera] = true;
  app.Boot();
  app.Wait(3.2);
  EXPECT_TRUE(app.Logged("HAS PERMISSION"));
  EXPECT_FALSE(app.Logged("NO PERMISSION"));
  EXPECT_TRUE(platform::Permission::Requests().empty());
}

TEST_F(CameraPermission, AMissingCameraIsLoggedAndAskedForWithoutWaitingForTheAnswer) {
  AppRun app;
  app.Wait(3.2);
  EXPECT_TRUE(app.Logged("NO PERMISSION"));
  EXPECT_FALSE(app.Logged("HAS PERMISSION"));
  // Comparing the whole list shows that the camera was asked for exactly once and nothing else
  // was.
  EXPECT_EQ(platform::Permission::Requests(), std::vector<std::string>{kCamera});
  // No answer to the request is given in this test, yet the child has reached the menu.
  EXPECT_EQ(app.t->activeSceneName(), "Menu");
}

}  // namespace
