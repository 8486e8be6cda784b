/*
 * Runs the quiz inside a whole application and checks how it loads, fails, reloads, saves and
 * quits. A test chooses built-in or host content through AppSettings, arranges network faults if
 * it needs them, and then opens a quiz by its digit. Loading works through its steps and queues
 * the pictures, after which the controller holds the categories, coins and save data. The checks
 * read the live controller and loading objects, the log, the web record and the files mirrored in
 * the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "quiz_visit.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/content_generator.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/quiz_scenes.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"

using namespace PictureQuiz;

namespace {

class QuizRun : public QuizVisit {
 protected:
  // Returns "METHOD url" for recorded requests whose URL contains the given part, in the order
  // they were made. The record spans the whole run, so a count taken after a reload includes the
  // requests made before it.
  std::vector<std::string> Requests(AppRun& app, std::string_view part) {
    std::vector<std::string> urls;
    for (auto& e : app->web().record().entries())
      if (e.kind == engine::WebRecordEntry::Kind::Request && e.url.find(part) != std::string::npos) urls.push_back(e.method + " " + e.url);
    return urls;
  }
};

}  // namespace

TEST_F(QuizRun, BuiltInQuizLoadsInStepsWithoutAnyRequest) {
  // The content source has to be chosen before Open, because loading starts there and its number
  // of steps depends on the source.
  AppSettings::Current().quizContentOnHost = "false";
  AppRun app;
  Open(app, 0);
  ASSERT_TRUE(GameController::Instance->Get());
  // Read straight after opening, before the pictures add their own steps to the count.
  EXPECT_EQ(Loading().stepsCount, 2) << "settings and content before the pictures";
  EXPECT_TRUE(app->Find("*/DinoLoadingScreen"));
  WaitLoaded(app);
  EXPECT_TRUE(Controller().IsDataReady());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "english");
  ASSERT_TRUE(Controller().Categories);
  EXPECT_EQ(Controller().Categories->size(), 9u);
  EXPECT_EQ(Controller().Coins, 1000);
  EXPECT_TRUE(app.Logged("Categories Updated"));
  EXPECT_TRUE(Requests(app, "/Downloads").empty());
  EXPECT_EQ(Controller().GetLocalizedValue(LocalizationItemType::select_category), "Select a category of english")
      << "the first text of a key wins";
  app.Wait(1);
  EXPECT_FALSE(app->Find("*/DinoLoadingScreen")) << "the screen goes half a second after loading";
}

// The loading texts in the order the steps run, and where the bar heads meanwhile.
TEST_F(QuizRun, TextsFollowTheStepsAndTheBarHalfwayThenToTheEnd) {
  struct Case {
    const char* host;
    int digit;
    int stepsBeforePictures;
    std::vector<std::string> texts;
    std::vector<float> targetsBeforePictures;  // one per text before the pictures
  };
  // Before the pictures the bar covers its first half in proportion to the finished steps. With
  // two steps the second text heads for 1/2 * 0.5 = 0.25; with four, the later texts stand at 2/4
  // and 3/4 of that half, 0.25 and 0.375.
  const Case cases[] = {
      {"false", 0, 2, {"Loading Settings...", "Loading Game Data...", "Loading Your Quiz..."}, {0.f, 0.25f}},
      {"true", 1, 4,
       {"Establishing Host Connection...", "Loading Settings...", "Loading Game Data...", "Loading Your Quiz..."},
       {0.f, 0.25f, 0.375f}},
  };
  for (const auto& c : cases) {
    AppSettings::Current().quizContentOnHost = c.host;
    AppRun app;
    Open(app, c.digit);
    EXPECT_EQ(Loading().stepsCount, c.stepsBeforePictures) << c.host;
    auto* text = Loading().loadingText.Get();
    ASSERT_TRUE(text) << c.host;
    EXPECT_EQ(text->text, "Loading...") << "the default message until a step runs";
    std::vector<std::string> texts;
    std::vector<float> targets;
    float lastTarget = 0;
    // The frame limit turns a load that hangs into a failed comparison instead of an endless loop.
    for (int frame = 0; frame < 2000 && !Loading().IsReady(); ++frame) {
      app->Frames(1);
      ASSERT_FALSE(Loading().IsError()) << c.host;
      const float target = Loading().BarTarget();
      EXPECT_GE(target, lastTarget) << "the bar never heads back";
      lastTarget = target;
      // A text is noted once, when it changes, together with the target at that moment. Targets
      // stop once the pictures are queued, which is why the expected list has one fewer than the
      // texts.
      if (texts.empty() || texts.back() != text->text) {
        texts.push_back(text->text);
        if (!Loading().isResourcesEnqueued) targets.push_back(target);
      }
    }
    EXPECT_EQ(texts, c.texts) << c.host;
    EXPECT_EQ(targets, c.targetsBeforePictures) << c.host;
    EXPECT_GE(Loading().BarTarget(), 1.f) << "the bar heads for the end once loading is done";
    EXPECT_GT(Loading().stepsCount, c.stepsBeforePictures);
    auto* bar = Loading().loadingBar.Get();
    ASSERT_TRUE(bar);
    // The target jumps to the end at once but the drawn bar follows over several frames, so its
    // scale is compared before and after ten of them.
    const float before = bar->transform().localScale().x;
    app->Frames(10);
    EXPECT_GT(bar->transform().localScale().x, before) << "the bar eases on towards full";
    EXPECT_FALSE(Controller().LoadingScreenClosed());
    app.Wait(0.6);
    EXPECT_TRUE(Controller().LoadingScreenClosed()) << "the screen goes half a second after loading";
  }
}

// Hints take their current price from the coins; a level's save stores the progress once per
// save, however often the quiz was initialised, and writes the balance with it.
TEST_F(QuizRun, HintsSpendCoinsAndLevelSavesReachTheStore) {
  AppSettings::Current().quizContentOnHost = "false";
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  ASSERT_TRUE(Controller().IsDataReady());
  // The reload initialises the quiz a second time. A save handler left over from the first time
  // would show up below as two stores for one save.
  Controller().Reload();
  // The pause lets the reload get under way, so that WaitLoaded waits for the new load and does
  // not meet the finished old one.
  app.Wait(0.5);
  WaitLoaded(app);
  ASSERT_TRUE(Controller().IsDataReady());
  // Taken after the reload, so the reference is to the controller that is now in place.
  auto& controller = Controller();
  (*LevelStateController::hintsCost)[Hint::one_letter] = 30;
  const bool debug = controller.gameSettings->debugButton;
  // A fresh SaveManager shows what has been stored, apart from the balance held by the running
  // controller.
  const int stored = SaveManager(debug, 0).GetCoins();
  // The price comes from hintsCost: 1000 - 30 = 970. The save manager in memory follows at once,
  // while the stored balance stays as it was.
  controller.SpendCoins(Hint::one_letter);
  EXPECT_EQ(controller.Coins, 970);
  EXPECT_EQ(controller.saveManager->GetCoins(), 970);
  EXPECT_EQ(SaveManager(debug, 0).GetCoins(), stored) << "spending writes no file";
  // 970 - 1000 = -30, and the balance is not clamped at zero.
  controller.EarnCoins(-1000, false);
  EXPECT_EQ(controller.Coins, -30) << "a balance may go below zero";

  // The log line marks a store of the progress, so the difference between two counts gives the
  // number of stores.
  const auto updates = [&] {
    int n = 0;
    for (const auto& e : app->log().Entries()) n += e.text == "Categories Updated";
    return n;
  };
  const int before = updates();
  // The edited progress goes into the shared infoTosave, which SaveCurrentGameState passes on to
  // be stored.
  LevelInfo info = controller.saveManager->GetDirectoryState("universe_default");
  info.currentLevel = 3;
  *LevelStateController::infoTosave = info;
  LevelStateController::SaveCurrentGameState();
  EXPECT_EQ(updates(), before + 1) << "one store per save after a reload";
  EXPECT_EQ(controller.GetCategoryByName("universe_default").currentLevel.index, 3);
  // Reading through a new manager proves that the level and the balance, including its negative
  // value, reached the store and not just memory.
  SaveManager reread(debug, 0);
  EXPECT_EQ(reread.GetCoins(), -30);
  EXPECT_EQ(reread.GetDirectoryState("universe_default").currentLevel, 3);
}

TEST_F(QuizRun, HostQuizProbesDownloadsAndMirrors) {
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  ASSERT_TRUE(Controller().IsDataReady());
  const auto heads = Requests(app, "HEAD");
  const auto details = Requests(app, "/Downloads/Android/details/");
  const auto pictures = Requests(app, "/Downloads/content/");
  EXPECT_EQ(Requests(app, "/Downloads/index.html").size(), 1u);
  EXPECT_EQ(details.size(), 3u);
  ASSERT_FALSE(pictures.empty());
  // The picture's address carries a version query, while the mirrored file below is stored under
  // its plain name.
  EXPECT_NE(pictures.front().find(".png?v="), std::string::npos) << pictures.front();
  EXPECT_TRUE(std::filesystem::exists(app.t->dataFolder() / "Downloads/Android/details/settings"));
  EXPECT_TRUE(std::filesystem::exists(app.t->dataFolder() / "Downloads/content/universe_pictures/universe_default/1.png"));
  EXPECT_TRUE(std::filesystem::exists(app.t->dataFolder() / "Downloads/content/universe_words/universe_text/icon.png"))
      << "a category without pictures preloads its icon";
  EXPECT_FALSE(std::filesystem::exists(app.t->dataFolder() / "Downloads/content/universe_more/universe_short/2.png"))
      << "a level without a picture is never asked for";
  (void)heads;

  // Again from the mirror: only the details are fetched.
  const std::size_t before = Requests(app, "/Downloads/content/").size();
  Controller().Reload();
  app.Wait(0.5);
  WaitLoaded(app);
  EXPECT_TRUE(Controller().IsDataReady());
  // The count has not grown, so the pictures came from the mirror; the details went from 3
  // requests to 6 because they are fetched at each load.
  EXPECT_EQ(Requests(app, "/Downloads/content/").size(), before);
  EXPECT_EQ(Requests(app, "/Downloads/Android/details/").size(), 6u);
  // The reload comes back to the start menu and language of the quiz that was opened.
  EXPECT_EQ(app->activeScene()->name(), "PictureQuizStartMenu1");
  EXPECT_EQ(app->prefs().GetString("language"), "universe");
}

TEST_F(QuizRun, FailedStepsStopLoadingWithTheirMessage) {
  struct Case {
    const char* what;
    std::function<void(AppRun&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"no network", [](AppRun& app) { app->web().SetNetworkOn(false); },
       "Please check your internet connection and press Reload!"},
      {"host probe 404", [](AppRun& app) { app.server.FailNext("/Downloads/index.html", 404); },
       "Something went wrong while establishing connection with the game host. Please try again later!"},
      {"a picture 404", [](AppRun& app) { app.server.FailNext("universe_default/1.png", 404); },
       "Something went wrong while loading resources. Please try again later!"},
  };
  for (const auto& c : cases) {
    AppRun app;
    // The fault must be in place before Open, since loading sends its first requests from there.
    c.arrange(app);
    Open(app, 1);
    // A fixed wait, because a load that stops with an error does not become ready.
    app.Wait(5);
    EXPECT_TRUE(Loading().IsError()) << c.what;
    EXPECT_FALSE(Controller().IsDataReady()) << c.what;
    // The error popup, with reload and quit only.
    auto* message = app->Find("*/ErrorPopup/message");
    ASSERT_TRUE(message) << c.what;
    EXPECT_EQ(message->GetComponent<engine::Text>()->text, c.message) << c.what;
    EXPECT_EQ(app->Find("*/GenericPopupContainer/wrapper/title")->GetComponent<engine::Text>()->text, "Unable to continue");
    // Without a loaded quiz there is nothing to go back to, so the popup offers reload and quit
    // but no way to dismiss it.
    EXPECT_FALSE(Controller().popup->CanBeClosed()) << c.what;
    EXPECT_FALSE(app->Find("*/GenericPopupContainer/wrapper/closeButton")) << c.what;
    EXPECT_TRUE(app->Find("*/ErrorPopup/reload") && app->Find("*/ErrorPopup/quit")) << c.what;
  }
}

TEST_F(QuizRun, QuitDestroysTheControllerAndLeavesWithoutADuration) {
  AppSettings::Current().quizContentOnHost = "false";
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  app->Find("*/home")->GetComponent<engine::Button>()->Press();
  // Leaving changes the scene over some frames, so the menu and the empty controller instance are
  // checked after a pause.
  app.Wait(1);
  EXPECT_EQ(app->activeScene()->name(), "Menu");
  EXPECT_FALSE(GameController::Instance->Get());
  EXPECT_TRUE(app.Sent("duration_events").empty());
}

TEST_F(QuizRun, BadContentNamesAndFilesFailTheirStep) {
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  auto& controller = Controller();
  auto manager = std::make_shared<RemoteResourcesManager>(controller.HttpStorageUrl(), app.t->dataFolder());
  Level outside(1);
  // A name with ".." would lead out of the content folder once joined into a path, so it has to be
  // turned down before a request or a file is made from it.
  outside.parents = {"universe_pictures", "../x"};
  auto refused = GetResourceAsync<LevelImagesResource>(controller, manager, &outside, true);
  app.Wait(0.5);
  // Refusal still completes the process, with an empty result, so a caller waiting on it is
  // released and has to check the result.
  EXPECT_EQ(refused.state(), ProcessingState::complete);
  EXPECT_FALSE(refused.result());
  EXPECT_TRUE(app.Logged("Refused the content name \"../x\": a name is one path segment"));
  EXPECT_FALSE(std::filesystem::exists(app.t->dataFolder() / "x"));

  // A details file that is no bundle.
  std::ofstream(app.t->dataFolder() / "Downloads/Android/details/flags", std::ios::binary) << "not a bundle";
  // The temporary stream above closes at the end of its statement, so the bad bytes are on disk
  // before the manager reads them. An unreadable bundle leaves the resource empty.
  LocalizationIconResource flag;
  manager->LoadSync(flag);
  EXPECT_EQ(flag.Count(), 0u);

  // HTML where a picture should be.
  app.Answer(200, "<html><body>Not here</body></html>");
  Level html(2);
  html.parents = {"universe_pictures", "universe_pixel"};
  auto broken = GetResourceAsync<LevelImagesResource>(controller, std::make_shared<RemoteResourcesManager>(controller.HttpStorageUrl(), app.t->dataFolder()), &html, false);
  app.Wait(0.5);
  EXPECT_FALSE(broken.result());
  EXPECT_TRUE(app.Logged("Reading File Error"));
}

TEST_F(QuizRun, LoadingLeavesTheZonesBundleAndScenesAlone) {
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  ASSERT_TRUE(Controller().IsDataReady());
  // The set is built afresh at each call, so the same lambda shows the bundles before and after
  // the reload.
  auto names = [&] {
    std::set<std::string> loaded;
    for (auto* bundle : app->LoadedBundles()) loaded.insert(bundle->name());
    return loaded;
  };
  EXPECT_TRUE(names().count("quiz")) << "the bundle the zone opened stays loaded";
  EXPECT_TRUE(names().count("quiz-settings"));
  Controller().Reload();
  app.Wait(0.5);
  WaitLoaded(app);
  ASSERT_TRUE(Controller().IsDataReady());
  EXPECT_TRUE(names().count("quiz"));
  // Opening a bundle that is already loaded would log this error, so its absence shows that the
  // second load met no such clash.
  EXPECT_FALSE(app.Logged("Failed to load AssetBundle!"));
  EXPECT_EQ(app->activeScene()->name(), "PictureQuizStartMenu1");
}

TEST_F(QuizRun, AQuizWithNothingToPreloadStillFinishesLoading) {
  AppSettings::Current().quizContentOnHost = "false";
  RegisterBuiltinQuizContent();  // before the test's own content takes its place
  // An empty JSON object yields no categories and so no pictures. Loading must then finish without
  // waiting for a picture step to report.
  engine::Resources::Register<LocalizationData>("details/localizations/universe", [] { return LocalizationData::FromJson("{}"); });
  AppRun app;
  Open(app, 1);
  WaitLoaded(app, 5);
  EXPECT_TRUE(Controller().IsDataReady());
  EXPECT_TRUE(Controller().Categories && Controller().Categories->empty());
  // The registration is shared by the whole process, so the real content is put back for later
  // tests. The checks above are non-fatal, which means this line runs even when one of them fails.
  engine::Resources::Register<LocalizationData>("details/localizations/universe",
                                                [] { return LocalizationData::FromJson(*Content::LocalizationJson("universe")); });
}

TEST_F(QuizRun, ReloadAfterAFailureWithoutAStoreLoadsTheSameQuizAgain) {
  AppRun app;
  app->web().SetNetworkOn(false);
  Open(app, 2);
  app.Wait(2);
  ASSERT_TRUE(Loading().IsError());
  // The save manager depends on the downloaded settings, so a reload at this point has to work
  // with a null one.
  EXPECT_FALSE(Controller().saveManager) << "the settings never arrived";
  app->web().SetNetworkOn(true);
  Controller().Reload();
  app.Wait(0.5);
  WaitLoaded(app);
  EXPECT_TRUE(Controller().IsDataReady());
  // The quiz chosen by digit 2 is kept through the failed load, so the reload returns to it and
  // not to a default.
  EXPECT_EQ(Controller().CurrentLocalization.filename, "community");
  EXPECT_EQ(app->activeScene()->name(), "PictureQuizStartMenu2");
}

TEST_F(QuizRun, PicturesAheadAreTriedFiveTimesAtEachLevel) {
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  auto& controller = Controller();
  *GameController::LevelReady = [] { return true; };
  controller.CurrentCategory = controller.GetCategoryByName("universe_default");
  ASSERT_EQ(controller.CurrentCategory.currentLevel.index, 1);
  // With the network off the attempts fail, yet they still appear in the web record and can be
  // counted.
  app->web().SetNetworkOn(false);
  // At level 1 this asks for the picture of level 2, the one ahead of the player.
  controller.StartCoroutine(controller.prepareNextLevelData());
  // Long enough for the retries to run out, so a sixth request would have been seen.
  app.Wait(40);
  EXPECT_EQ(Requests(app, "universe_default/2.png").size(), 5u);

  // The next level counts afresh, also after many starts in this visit.
  controller.CurrentCategory.currentLevel = controller.CurrentCategory.Levels[1];
  // Levels[1] is the second level, so the picture ahead is now 3.png, and it gets its own five
  // tries.
  controller.StartCoroutine(controller.prepareNextLevelData());
  app.Wait(40);
  EXPECT_EQ(Requests(app, "universe_default/3.png").size(), 5u);
  // The counter runs on across levels and reaches 12 although ten requests went out, so the limit
  // of five has to be measured per level and not from this total.
  EXPECT_EQ(controller.attemptsToLoadNextLevelResource, 12);
}
