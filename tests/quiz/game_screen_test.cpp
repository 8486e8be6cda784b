// The game screen as a quiz visit runs it: the universe quiz's built-in content, a category
// chosen, its game scene loaded, and the screen driven through its buttons and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/media/animator.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/education.hpp"
#include "quiz/game/four_images.hpp"
#include "quiz/game/game_scene_canvas.hpp"
#include "quiz/game/hint_popup.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz_visit.hpp"

using namespace PictureQuiz;
using State = LevelStateController;

namespace {

using Adjust = std::function<void(GameSettings&, Category&)>;

// Drives a whole quiz visit up to the game scene and gives the tests short ways to press buttons,
// type words and read the hint buttons.
class GameScreen : public QuizVisit {
 protected:
  // The order matters. The quiz is opened with its built-in content and has to finish loading
  // before a category can be looked up. The adjustment then changes the settings and the chosen
  // category while no game scene exists yet, so the screen finds them in place when it starts. The
  // last wait lets the opening of the level run.
  void Play(AppRun& app, const std::string& category, const Adjust& adjust = {}) {
    AppSettings::Current().quizContentOnHost = "false";
    Open(app, 1);
    WaitLoaded(app);
    app.Wait(1);
    auto& controller = Controller();
    controller.CurrentCategory = controller.GetCategoryByName(category);
    if (adjust) adjust(*controller.gameSettings, controller.CurrentCategory);
    app->LoadScene(quiz::GameSceneOf(1));
    app.Wait(2);
  }
  // Usable only while a game scene is loaded. Loading the scene again replaces the screen, so a
  // reference kept from before must not be used afterwards.
  static LevelFrontendController& Screen() { return *LevelFrontendController::Instance->Get(); }
  // Calls the button directly, without a pointer. When the path is not found, the assertion leaves
  // this helper only and the test itself goes on.
  static void Press(AppRun& app, const std::string& path) {
    auto* object = app->Find(path);
    ASSERT_TRUE(object) << path;
    object->GetComponent<engine::Button>()->Press();
    app->Frames(1);
  }
  // A button that does not exist counts as not usable, so a popup that failed to open reads as
  // three times false.
  static std::vector<bool> Usable(AppRun& app) {
    std::vector<bool> usable;
    for (int i = 0; i < 3; ++i) {
      auto* button = app->Find("Canvas/Popups/HintsPopup/Buttons/Button" + std::to_string(i));
      usable.push_back(button && button->GetComponent<engine::Button>()->interactable);
    }
    return usable;
  }
  // Taps the tiles whose letters spell `word`, in order.
  static void Type(AppRun& app, const std::string& word) {
    // Tile letters are capitals, so each character is raised before comparing. The break takes one
    // tile per character, and tiles that are no longer interactable are passed over, so a repeated
    // letter needs a tile of its own. A character without a matching tile is skipped silently. The
    // frame between taps lets the screen take in each letter before the next.
    for (char c : word) {
      for (auto& ref : Screen().letterList) {
        auto* tile = ref.Get();
        const auto* button = tile ? tile->gameObject().GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable || tile->letter() != std::string(1, static_cast<char>(std::toupper(c)))) continue;
        tile->OnClick();
        break;
      }
      app->Frames(1);
    }
  }
};

// The name of the animation state, or an empty string when the row or its animator is missing.
std::string Current(const engine::Ref<engine::GameObject>& row) {
  auto* animator = row ? row->GetComponent<engine::Animator>() : nullptr;
  return animator ? animator->currentState() : "";
}

}  // namespace

TEST_F(GameScreen, AWrongFullEntryShakesOnceUntilAFieldIsEmptiedAgain) {
  AppRun app;
  Play(app, "universe_default");
  ASSERT_EQ(*State::rightAnswer, "saturn");
  EXPECT_FALSE(*State::isPaused);
  auto& screen = Screen();
  // The letters of the answer in another order: all six fields are filled, but wrongly.
  Type(app, "natsur");
  EXPECT_EQ(Current(screen.lettersFields), "lettersFieldShake");
  // Put back to idle by hand, so that a second shake for the same entry would be seen half a
  // second later.
  screen.lettersFields->GetComponent<engine::Animator>()->Play("idle");
  app.Wait(0.5);
  EXPECT_EQ(Current(screen.lettersFields), "idle") << "one shake per wrong entry";
  // Emptying one field and typing the same letter brings back "NATSUR". The word is no different,
  // but the entry counts as new because a field was empty in between.
  Press(app, "Canvas/main/inputActions/letterDeleteButton");
  Type(app, "r");
  EXPECT_EQ(Current(screen.lettersFields), "lettersFieldShake") << "a new wrong entry shakes again";
  Press(app, "Canvas/main/inputActions/letterClearButton");
  Type(app, "saturn");
  EXPECT_TRUE(app.Logged("Wincount inside keypad =>1"));
  EXPECT_TRUE(*LevelFrontendController::levelCompleted);
}

TEST_F(GameScreen, DeleteClearsBackToARevealedLetter) {
  AppRun app;
  // One letter opened in the saved data means that the level starts with S already shown in a
  // locked field.
  Play(app, "universe_default", [](GameSettings&, Category& c) { c.savedData.lettersOppened = 1; });
  auto& fields = Screen().letterFieldsList;
  ASSERT_TRUE(fields[0]->isLocked);
  EXPECT_EQ(fields[0]->text->text, "S");
  Type(app, "at");
  // Three deletes for two typed letters: the third one reaches the locked field and has to leave
  // its letter alone.
  for (int i = 0; i < 3; ++i) Press(app, "Canvas/main/inputActions/letterDeleteButton");
  EXPECT_EQ(fields[0]->text->text, "S");
  EXPECT_TRUE(fields[1]->isEmpty);
  Type(app, "at");
  Press(app, "Canvas/main/inputActions/letterClearButton");
  EXPECT_EQ(fields[0]->text->text, "S");
  EXPECT_TRUE(fields[1]->isEmpty && fields[2]->isEmpty);
}

TEST_F(GameScreen, ChoiceHintsFollowTheDisclosedCountWithAndWithoutAStake) {
  struct Case {
    const char* what;
    bool bets;
    int stake;
    bool chance;
    std::vector<std::string> disclosed;
    std::vector<bool> usable;
  };
  // The flags stand for Button0 to Button2. One disclosed answer leaves only Button0 usable and
  // two leave none. A bought chance closes all three, and so does a missing stake when stakes are
  // in use.
  const Case cases[] = {
      {"staked, before the stake", true, 0, false, {}, {false, false, false}},
      {"staked, nothing disclosed", true, 50, false, {}, {true, true, true}},
      {"staked, one hidden", true, 50, false, {"DRONE"}, {true, false, false}},
      {"staked, two hidden", true, 50, false, {"DRONE", "METEOR"}, {false, false, false}},
      {"staked, chance bought", true, 50, true, {}, {false, false, false}},
      {"no stake, nothing disclosed", false, 0, false, {}, {true, true, true}},
      {"no stake, one hidden", false, 0, false, {"DRONE"}, {true, false, false}},
      {"no stake, two hidden", false, 0, false, {"DRONE", "METEOR"}, {false, false, false}},
      {"no stake, chance bought", false, 0, true, {}, {false, false, false}},
  };
  for (const auto& c : cases) {
    AppRun app;
    Play(app, "universe_choice", [&c](GameSettings& s, Category& category) {
      // The state goes into the saved data before the scene loads, so each case comes up like a
      // level that is being resumed. Every case also has its own run, so nothing carries over.
      s.useBets = c.bets;
      category.savedData.levelBet = c.stake;
      category.savedData.chanseUsed = c.chance;
      if (!c.disclosed.empty()) category.savedData.SetDisclosedAnswers(c.disclosed);
    });
    Press(app, "Canvas/main/topMenu/hintsButton");
    app->Frames(1);
    EXPECT_EQ(Usable(app), c.usable) << c.what;
  }
}

TEST_F(GameScreen, AHintThatHidesNothingIsNotCharged) {
  AppRun app;
  // Level 3's options are four different answers.
  Play(app, "universe_choice", [](GameSettings& s, Category& c) {
    s.useBets = false;
    c.currentLevel = c.Levels[2];
  });
  app.Wait(1);
  ASSERT_EQ(ChoseAnAnswerManager::wrongAnswers->size(), 3u);
  const int coins = Controller().Coins;
  // A reference to the list that the hints themselves work on, so emptying it here changes what
  // UseHint finds.
  auto& wrong = *ChoseAnAnswerManager::wrongAnswers;
  const std::vector<engine::Ref<engine::Button>> all = wrong;
  // Two of the three wrong answers are dropped, so a hint that normally hides two finds a single
  // one.
  wrong.erase(wrong.begin(), wrong.begin() + 2);
  EXPECT_EQ(Utils::RemoveTwoWrongAnswers(wrong).size(), 1u) << "one left: that one is hidden";
  // With no wrong answer left, neither hint can hide anything: the coins have to stay as they were
  // and no disclosed answer may be saved.
  wrong.clear();
  Screen().UseHint(Hint::one_option);
  Screen().UseHint(Hint::two_options);
  EXPECT_EQ(Controller().Coins, coins);
  EXPECT_FALSE(State::infoTosave->HasDisclosedAnswers() && !State::infoTosave->disclosedAnswers().empty());
}

TEST_F(GameScreen, AStakeIsChargedOnceAndALeftLevelResumesWithoutTheStakeBox) {
  AppRun app;
  Play(app, "universe_choice");
  EXPECT_TRUE(app->Find("Canvas/main/betBox"));
  // Pressed before a stake is picked, so the balance has to stay at 1000. With Bet0 chosen, the
  // same button takes 50 and leaves 950.
  Press(app, "Canvas/main/betBox/betBut");
  EXPECT_EQ(Controller().Coins, 1000) << "no stake chosen";
  Press(app, "Canvas/main/betBox/Bet0");
  Press(app, "Canvas/main/betBox/betBut");
  app.Wait(2);
  EXPECT_EQ(Controller().Coins, 950);
  EXPECT_EQ(State::infoTosave->levelBet, 50);
  // Loading the same scene again stands for leaving the level and coming back. The saved stake of
  // 50 has to keep the box away, show the options at once and charge nothing more.
  app->LoadScene(quiz::GameSceneOf(1));
  app.Wait(3);
  EXPECT_FALSE(app->Find("Canvas/main/betBox"));
  EXPECT_TRUE(*ChoseAnAnswerManager::optionsShowed);
  EXPECT_EQ(Controller().Coins, 950);
  EXPECT_EQ(State::GetHintPrice(Hint::one_option), 25);
}

TEST_F(GameScreen, ThePromptOfALeftSceneDoesNotHoldBackLaterPrompts) {
  AppRun app;
  Play(app, "universe_default");
  Type(app, "s");
  EXPECT_TRUE(*Education::showing);
  // The scene is left while the prompt is still up. The flag is shared by all scenes, so if it
  // stayed set, no later prompt would appear.
  app->LoadScene(quiz::GameSceneOf(1));
  app.Wait(2);
  EXPECT_FALSE(*Education::showing);
  // The cut-off prompt was not recorded as seen, so it may come again; only after it has run for
  // its time does the stored value become 1.
  EXPECT_EQ(app->prefs().GetInt("education_clear"), 0);
  Type(app, "s");
  app.Wait(1.2);
  EXPECT_EQ(app->prefs().GetInt("education_clear"), 1);
}

TEST_F(GameScreen, WithoutLevelColoursTheScreenFailsWithItsLine) {
  AppRun app;
  // The failure inside Awake ends up as a log line and does not end the run, which is why the test
  // can wait as usual and read the log.
  Play(app, "universe_default", [](GameSettings& s, Category&) { s.levelColors.clear(); });
  EXPECT_TRUE(app.Logged("LevelFrontendController.Awake failed: LevelColors not specified"));
}

TEST_F(GameScreen, AGameSceneWithoutTheQuizSaysSoAndRuns) {
  AppRun app;
  // The scene is loaded directly, without opening the quiz, so a bundle that lists it has to be
  // added by hand first. Two objects report the missing quiz in their own words, and the scene
  // stays active all the same.
  std::vector<std::string> scenes{quiz::GameSceneOf(2)};
  app->AddBundle(std::make_unique<engine::AssetBundle>("quiz", scenes));
  app->LoadScene(quiz::GameSceneOf(2));
  app.Wait(1);
  EXPECT_TRUE(app.Logged("Start the game from 'StartMenu' scene. Or some references are broken"));
  EXPECT_TRUE(app.Logged("You should start the game from 'StartMenu' scene. Or some references are broken"));
  EXPECT_EQ(app->activeScene()->name(), quiz::GameSceneOf(2));
}

TEST_F(GameScreen, AStoredScreenshotOutsideTheDataFolderIsNotDeleted) {
  AppRun app;
  Play(app, "universe_default");
  const auto outside = app->folders().data.parent_path() / "outside.png";
  std::ofstream(outside) << "keep";
  // Seen from the data folder, this stored name leads to the file created above. Taking a new
  // screenshot would normally remove the earlier one, but this one has to survive.
  app->prefs().SetString("scr", "../outside.png");
  Controller().IsSharing = true;
  Screen().CheckForSharing();
  app.Wait(1);
  EXPECT_TRUE(std::filesystem::exists(outside));
  // The stored name now belongs to the new picture, which lies in the data folder.
  const std::string stored = app->prefs().GetString("scr");
  EXPECT_TRUE(stored.starts_with("screen") && stored.ends_with(".png")) << stored;
  EXPECT_TRUE(std::filesystem::exists(app->folders().data / stored));
  EXPECT_FALSE(*State::isPaused);
  std::filesystem::remove(outside);
}

TEST_F(GameScreen, TheNextPictureNotAtHandIsFetchedBehindTheSpinner) {
  AppRun app;
  // Play is not used here because the content has to come from the host and the test has to step
  // in one second after the scene loads.
  AppSettings::Current().quizContentOnHost = "true";
  Open(app, 1);
  WaitLoaded(app);
  app.Wait(1);
  auto& controller = Controller();
  controller.CurrentCategory = controller.GetCategoryByName("universe_pixel");
  app->LoadScene(quiz::GameSceneOf(1));
  app.Wait(1);  // before the level state fetches the next picture ahead
  std::error_code ignored;
  // Removes what was downloaded, so the next picture has to be fetched anew. With the error code
  // passed in, a folder that is not there does not throw.
  std::filesystem::remove_all(app->folders().data / "Downloads", ignored);
  // Sets up the moment after the first level: progress at 1, the level state renewed from it, and
  // then the call that moves on. The visit has to end on level 2 although its picture was missing.
  State::infoTosave->currentLevel = 1;
  State::SetNewGameState();
  Utils::OnLevelComplete();
  app.Wait(3);
  EXPECT_TRUE(app.Logged("Scene loaded -need to change number to name"));
  EXPECT_EQ(controller.CurrentLevel().index, 2);
}

TEST_F(GameScreen, FourPicturesZoomUntilTheBackKeyAndTheMenuPausesTheLevel) {
  AppRun app;
  Play(app, "universe_four");
  ASSERT_TRUE(app->Find("Canvas/main/task/Image/FourPictures"));
  for (int i = 1; i <= 4; ++i) {
    auto* slot = app->Find("Canvas/main/task/Image/FourPictures/Image" + std::to_string(i));
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->GetComponent<engine::Image>()->sprite.empty()) << i;
    EXPECT_TRUE(slot->GetComponent<ImageToZoom>()) << i;
  }
  auto* slot = app->Find("Canvas/main/task/Image/FourPictures/Image2");
  const std::string picture = slot->GetComponent<engine::Image>()->sprite;
  // A press and a release of pointer 1 on the same object make a tap, sent through the event
  // system because the slot reacts to pointer events and not as a button.
  app->eventSystem().Press(1, *slot);
  app->eventSystem().Release(1, slot);
  app->Frames(1);
  auto* zoom = app->Find("Canvas/ZoomImage/Image");
  ASSERT_TRUE(zoom);
  EXPECT_EQ(zoom->GetComponent<engine::Image>()->sprite, picture);
  app->input().Tap(engine::KeyCode::Escape);
  app->Frames(2);
  EXPECT_FALSE(app->Find("Canvas/ZoomImage"));

  Press(app, "Canvas/main/topMenu/menuButton");
  EXPECT_TRUE(app->Find("Canvas/Popups/MenuPopup"));
  EXPECT_TRUE(*State::isPaused);
  // The same tap as before, but with the menu open; the level is paused, so it must have no
  // effect.
  app->eventSystem().Press(1, *slot);
  app->eventSystem().Release(1, slot);
  app->Frames(1);
  EXPECT_FALSE(app->Find("Canvas/ZoomImage")) << "no zoom while paused";
  // With no zoom open, the back key closes the menu, and closing it resumes the level.
  app->input().Tap(engine::KeyCode::Escape);
  app->Frames(2);
  EXPECT_FALSE(app->Find("Canvas/Popups/MenuPopup"));
  EXPECT_FALSE(*State::isPaused);
  Press(app, "Canvas/main/topMenu/menuButton");
  app->Frames(1);
  Press(app, "Canvas/Popups/MenuPopup/backToMainMenu");
  app.Wait(1);
  EXPECT_EQ(app->activeScene()->name(), quiz::MenuSceneOf(1));
}

TEST_F(GameScreen, ThePictureBoxSitsWhereScriptsAimAtIt) {
  AppRun app;
  Play(app, "universe_default");
  const auto* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  // A size of 5 makes the view 10 units high, and at 192 pixels a unit that is 1920 pixels.
  EXPECT_FLOAT_EQ(app->Find("Canvas")->transform().localScale().x, 1.f / 192);
  const auto box = engine::ScreenRect(*app->Find("Canvas/main/task"));
  ASSERT_TRUE(box);
  // The box is 4.85 units wide, which is 931.2 pixels. The edges given here are whole numbers, 74
  // to 1006 or 932 pixels, so they need the half-pixel tolerance, while the width in units is
  // checked closely.
  EXPECT_NEAR(box->x, 74, 0.5);
  EXPECT_NEAR(box->xMax(), 1006, 0.5);
  EXPECT_NEAR(box->y, 686, 0.5);
  EXPECT_NEAR(box->yMax(), 1618, 0.5);
  EXPECT_NEAR(box->width / 192, 4.85, 1e-4);
  EXPECT_TRUE(Screen().IsImageReady()) << "the picture has moved in";
}

// The options are dealt from the run's seeded generator alone: another time of day deals them alike.
TEST_F(GameScreen, TheOptionsKeepTheRunsSeedWhateverTheClock) {
  std::vector<std::vector<std::string>> dealt;
  for (const char* clock : {"2026-12-28 09:00:00", "2027-03-01 17:45:31"}) {
    AppRun app;
    ASSERT_FALSE(app->wallClock().Set(clock));
    // Seeded before the visit begins, so each draw made while the quiz opens and deals its options
    // comes from the same sequence in both runs.
    app->random().Seed(11);
    Play(app, "universe_choice", [](GameSettings& s, Category& c) {
      s.useBets = false;
      c.currentLevel = c.Levels[2];
    });
    app.Wait(1);
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) labels.push_back(app->Find("Canvas/main/choseAnAnswerBox/Option" + std::to_string(i) + "/Text")->GetComponent<engine::Text>()->text);
    // One more number is drawn after the labels. It matches only if both runs have used the
    // generator equally often, so a draw that depends on the clock shows even when the options
    // agree.
    labels.push_back(std::to_string(app->random().Range(0, 1000000)));
    dealt.push_back(labels);
  }
  EXPECT_EQ(dealt[0], dealt[1]);
}

// The balance a solved level leaves is the one the progress file holds: the hint's price and the
// level's pay both reach the file with the level's save.
TEST_F(GameScreen, TheSolvingHintAndThePayReachTheProgressFile) {
  AppRun app;
  Play(app, "universe_default");
  Press(app, "Canvas/main/topMenu/hintsButton");
  Press(app, "Canvas/Popups/HintsPopup/Buttons/Button2");
  app->Frames(2);
  EXPECT_TRUE(app.Logged("Wincount inside keypad =>1"));
  // The visit starts with 1000 coins; the hint's price less the level's pay comes to 140.
  EXPECT_EQ(Controller().Coins, 860);
  // A second manager loads the progress anew, so the checks see what was written and not the
  // balance that the controller holds in memory.
  const SaveManager reread(Controller().gameSettings->debugButton, 0);
  EXPECT_EQ(reread.GetCoins(), 860);
  EXPECT_EQ(reread.GetDirectoryState("universe_default").currentLevel, 2);
}

// The banner layout and the way back: every move and size is undone, and the way back without a
// banner layout before it changes nothing.
TEST_F(GameScreen, TheBannerLayoutIsUndoneWholeAndTheWayBackAloneDoesNothing) {
  AppRun app;
  Play(app, "universe_default");
  auto& layout = *app->Find("Canvas/main")->GetComponent<GameSceneCanvasBehavior>();
  ASSERT_TRUE(layout.init);
  // Takes seven heights and then three sizes: index 0 is the picture, 7 the cell height of the
  // letter board, 8 the height of the stake box and 9 that of the answer box. The checks on the
  // banner layout below rely on this order.
  const auto placed = [&] {
    std::vector<float> values;
    for (const auto* part : {&layout.task, &layout.betBox, &layout.choseAnAnswerBox, &layout.lettersFields1Row,
                             &layout.lettersFields2Row, &layout.letters, &layout.hintButtons})
      values.push_back((*part)->transform().localPosition().y);
    values.push_back(layout.lettersGroup->cellSize.y);
    values.push_back(layout.betBoxrect->sizeDelta.y);
    values.push_back(layout.choseBoxRect->sizeDelta.y);
    return values;
  };
  const auto before = placed();
  // Called before any banner layout. If it undid a shift that never happened, the parts would move
  // away from their places here.
  layout.DefaultSize();
  EXPECT_EQ(placed(), before) << "no banner layout to undo";
  layout.ReduceSizeForBanner();
  app->Frames(2);
  ASSERT_TRUE(layout.shifted);
  const auto banner = placed();
  EXPECT_FLOAT_EQ(banner[0], before[0] - 35) << "the picture, without the simple menu";
  EXPECT_FLOAT_EQ(banner[7], 100) << "two-row board cells";
  EXPECT_FLOAT_EQ(banner[8], before[8] - 30);
  layout.DefaultSize();
  // The lists are compared for exact equality, so even a small rounding drift left over from
  // moving the parts back would fail.
  EXPECT_EQ(placed(), before);
}
