// The quiz menu as a visit runs it: built-in content of the universe quiz, the list shown once
// the loading screen has gone, popups through the controller's popup system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/media/audio_listener.hpp"
#include "engine/ui/ui.hpp"
#include "platform/services.hpp"
#include "quiz/menus/category_selection.hpp"
#include "quiz/menus/generic_popup.hpp"
#include "quiz/menus/main_menu_manager.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/menus/sounds_controller.hpp"
#include "quiz/menus/theme_color.hpp"
#include "quiz_visit.hpp"

using namespace PictureQuiz;

namespace {

// The helpers share no state of their own: each takes the running app or goes through the
// controller. A test first calls OpenMenu, or Open with its own steps, because Popups dereferences
// what QuizPopups() gives and so needs a quiz that has started.
class QuizMenu : public QuizVisit {
 protected:
  // The content setting is a string, not a bool, and is written before Open so that the loading
  // already sees it. A test that wants content from the host calls Open itself and leaves the
  // setting out, as the gallery failure test does. The extra second after WaitLoaded lets the
  // loading screen go.
  void OpenMenu(AppRun& app, int digit = 1) {
    AppSettings::Current().quizContentOnHost = "false";
    Open(app, digit);
    WaitLoaded(app);
    app.Wait(1);
  }
  static GenericPopupController& Popups() { return *QuizPopups(); }
  // The ASSERT ends only this helper: with a missing object the test is marked as failed, but its
  // caller carries on with the next line. The object found must carry a Button.
  static void Press(AppRun& app, const std::string& path) {
    auto* object = app->Find(path);
    ASSERT_TRUE(object) << path;
    object->GetComponent<engine::Button>()->Press();
  }
  // A missing object or text yields a marker with the path instead of a null access, so the
  // comparison in the test fails with a message that says where it looked.
  static std::string TextAt(AppRun& app, const std::string& path) {
    auto* object = app->Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  // Pass as `from` the number of one-shots counted before an action to get only the clips that
  // action played. With the default, everything since the start of the run is returned.
  static std::vector<std::string> Played(AppRun& app, std::size_t from = 0) {
    std::vector<std::string> clips;
    const auto& shots = app->audioListener().oneShots();
    for (std::size_t i = from; i < shots.size(); ++i) clips.push_back(shots[i].clip);
    return clips;
  }
  static std::string WindowTitle(AppRun& app) { return TextAt(app, "*/GenericPopupContainer/wrapper/title"); }
};

// Counts over the whole event list so far, so expectations add up within a test: the consent test
// expects 1 after its first link and 2 after its second.
int Events(const std::string& name) {
  int n = 0;
  for (const auto& e : platform::ServiceEvents()) n += e.name == name;
  return n;
}

// Answers the gate's question: "eight - one = " is 7.
void AnswerGate(AppRun& app) {
  // The order is the meaning: a word's index plus one is its number, so nothing may be inserted or
  // sorted here.
  static const std::vector<std::string> words = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  auto* question = app->Find("ParentLock/ParentLockObj/QuestionText");
  ASSERT_TRUE(question);
  // Extraction splits on blanks, so "eight - one = " gives "eight", "-" and "one"; the equals sign
  // stays unread.
  std::istringstream in(question->GetComponent<engine::Text>()->text);
  std::string a, op, b;
  in >> a >> op >> b;
  const auto number = [&](const std::string& w) { return static_cast<int>(std::find(words.begin(), words.end(), w) - words.begin()) + 1; };
  // Every operator other than "+" counts as a minus. For "eight - one" the indices 7 and 0 become
  // 8 and 1, the answer is 7 and the button pressed is Answer7.
  const int answer = op == "+" ? number(a) + number(b) : number(a) - number(b);
  app->Find("ParentLock/ParentLockObj/Answer" + std::to_string(answer))->GetComponent<engine::Button>()->Press();
}

}  // namespace

// ---- popup controller -----------------------------------------------------------------------

TEST_F(QuizMenu, QueuedPopupsFollowInOneWindowWithTheirColours) {
  AppRun app;
  OpenMenu(app);
  auto& popups = Popups();
  // Open shows its popup at once, while the two enqueued after it wait for a Close. The colours
  // differ so that the loop can tell that each popup brings its own to the shared window.
  ASSERT_TRUE(popups.Open<AboutPopup>(ThemeColorEnum::Primary));
  popups.EnqueuePopup<SettingsPopup>(ThemeColorEnum::Normal);
  popups.EnqueuePopup<ErrorPopup>(ThemeColorEnum::Negative);
  app->Frames(2);
  // Kept as a plain pointer to compare identity later: a window rebuilt for the next popup would
  // show the right title too, but at another address.
  const auto* window = popups.container.Get();
  ASSERT_TRUE(window);
  EXPECT_EQ(WindowTitle(app), "About");
  struct Step {
    const char* title;
    ThemeColorEnum color;
  };
  // The steps stand in the order of enqueueing, which is the order the popups must appear in.
  for (const Step& step : {Step{"Settings", ThemeColorEnum::Normal}, Step{"Unable to continue", ThemeColorEnum::Negative}}) {
    // With something still queued, Close moves on to the next popup instead of ending: isOpened
    // stays true and the border takes the new colour.
    popups.Close();
    app->Frames(2);
    EXPECT_EQ(popups.container.Get(), window) << "the same window goes on";
    EXPECT_EQ(WindowTitle(app), step.title);
    EXPECT_EQ(window->border->GetComponent<SpriteColor>()->key, step.color) << step.title;
    EXPECT_TRUE(popups.isOpened);
  }
  // The queue is empty now, so this Close ends the popup, and a frame later the window object is
  // gone as well.
  popups.Close();
  app->Frames(1);
  EXPECT_FALSE(popups.isOpened);
  EXPECT_FALSE(app->Find("*/GenericPopupContainer"));
}

TEST_F(QuizMenu, PagesStackWithABackButtonFromTheSecondOn) {
  AppRun app;
  OpenMenu(app);
  auto& popups = Popups();
  ASSERT_TRUE(popups.Open<SettingsPopup>(ThemeColorEnum::Normal));
  app->Frames(1);
  // Fetched once and used for both pages, since a further page opens in the same window and only
  // switches this button on or off.
  auto* back = popups.container->backButton.Get();
  EXPECT_FALSE(back->gameObject().activeSelf());
  ASSERT_TRUE(popups.OpenNextPage<LanguagesPopup>());
  app->Frames(1);
  EXPECT_TRUE(back->gameObject().activeSelf());
  EXPECT_EQ(WindowTitle(app), "Language");
  // Taken just before the press, so the check below sees the back button's sound alone and none
  // from opening the pages.
  const std::size_t before = app->audioListener().oneShots().size();
  back->Press();
  app->Frames(1);
  EXPECT_EQ(Played(app, before), std::vector<std::string>{"menus.wav"});
  EXPECT_EQ(WindowTitle(app), "Settings") << "the first page's title again";
  EXPECT_FALSE(back->gameObject().activeSelf());
  // Called on the controller because the first page has its back button hidden.
  popups.OpenPreviousPage();
  app->Frames(1);
  EXPECT_FALSE(popups.isOpened) << "no page left closes the popup";
}

TEST_F(QuizMenu, TitlesAndClosability) {
  AppRun app;
  OpenMenu(app);
  auto& popups = Popups();
  ASSERT_TRUE(popups.Open<AboutPopup>(PopupSettings{ThemeColorEnum::Primary, "Own title", false}));
  EXPECT_EQ(WindowTitle(app), "Own title") << "a given title replaces the localized one";
  popups.Close();
  app->Frames(1);
  ASSERT_TRUE(popups.Open<AboutPopup>(PopupSettings{ThemeColorEnum::Primary, "", false}));
  EXPECT_EQ(WindowTitle(app), "About") << "an empty one does not";
  (*Controller().LocalizedText).erase(LocalizationItemType::privacy);
  // With the privacy entry erased from the localized texts, the title falls back to a fixed word
  // and the page still opens.
  ASSERT_TRUE(popups.OpenNextPage<PrivacyPopup>());
  EXPECT_EQ(WindowTitle(app), "Undefined");
  EXPECT_EQ(Capitalize("about"), "About");
  // The empty string has no first letter to raise and must come back unchanged.
  EXPECT_EQ(Capitalize(""), "");

  // Closability can change while a popup is open. It governs both ways out together: the close
  // button's visibility and the back key, which the test taps as "escape".
  popups.SetCanBeClosed(false);
  auto* close = popups.container->closeButton.Get();
  EXPECT_FALSE(close->gameObject().activeSelf());
  app->input().Tap("escape");
  app->Frames(2);
  EXPECT_TRUE(popups.isOpened) << "the back key is ignored";
  popups.SetCanBeClosed(true);
  EXPECT_TRUE(close->gameObject().activeSelf());
  // The same key as before now closes the popup, which shows that the earlier tap was ignored
  // because of the flag and not because input failed to arrive.
  app->input().Tap("escape");
  app->Frames(2);
  EXPECT_FALSE(popups.isOpened);
}

TEST_F(QuizMenu, ANewWindowShowsFromTheFrameAfterItWasBuilt) {
  AppRun app;
  OpenMenu(app);
  Popups().Open<AboutPopup>();
  auto* window = Popups().container.Get();
  // Checked before any frame has run: the window exists but is fully transparent, so its
  // unfinished layout is never seen. One frame later the alpha is 1.
  EXPECT_FLOAT_EQ(window->canvasGroup->alpha, 0);
  app->Frames(1);
  EXPECT_FLOAT_EQ(window->canvasGroup->alpha, 1);
  // A tall viewport is capped and its children no longer sized by the layout.
  window->scrollRect->SetViewportHeight(900);
  app->Frames(1);
  EXPECT_FLOAT_EQ(window->scrollRect->viewportHeight(), GenericPopupContainer::kMaxViewportHeight);
  EXPECT_FALSE(window->scrollViewGroup->childControlHeight);
  // Back under the cap, the layout must take over the children's height again; the switch is not
  // one-way. 900 stands for a height above the cap and 500 for one below it.
  window->scrollRect->SetViewportHeight(500);
  app->Frames(1);
  EXPECT_TRUE(window->scrollViewGroup->childControlHeight);
}

TEST_F(QuizMenu, APopupWithoutItsTemplateOpensNothing) {
  AppRun app;
  OpenMenu(app);
  // A name without a template makes the call return false, and the log gives the full path that
  // was tried. The frame that follows lets anything already built disappear before the test looks
  // for a window.
  EXPECT_FALSE(Popups().OpenNamed("NoSuchPopup"));
  app->Frames(1);
  EXPECT_TRUE(app.Logged("The popup NoSuchPopup cannot open: no template Prefabs/GenericPopups/NoSuchPopup"));
  EXPECT_FALSE(app->Find("*/GenericPopupContainer")) << "no empty window is left";
  EXPECT_FALSE(Popups().isOpened);
}

// ---- consent, languages, links ----------------------------------------------------------------

TEST_F(QuizMenu, ConsentAtStartThenLanguagesInOneWindowAndLinksBehindTheGate) {
  AppRun app;
  // The steps of OpenMenu are spelled out here because the consent flag has to be set between the
  // end of loading and the wait in which the start popup appears.
  AppSettings::Current().quizContentOnHost = "false";
  Open(app, 1);
  app->Frames(1);
  // As a settings file asking for consent would have it.
  WaitLoaded(app);
  // The settings exist only once loading is done, and the flag must be there before the next wait,
  // so this line can move neither up nor down.
  Controller().gameSettings->GDPRconsent = true;
  app.Wait(1.5);
  auto& popups = Popups();
  ASSERT_TRUE(popups.isOpened);
  EXPECT_EQ(WindowTitle(app), "Privacy policy");
  EXPECT_FALSE(popups.CanBeClosed()) << "closable only once confirmed";
  // Reading the policy comes before confirming: the link asks the gate's question first, and the
  // popup stays open behind it for the confirm button.
  Press(app, "*/GdprConfirmPopup/more");
  AnswerGate(app);
  EXPECT_EQ(Events("open-url"), 1);
  Press(app, "*/GdprConfirmPopup/confirm");
  app->Frames(2);
  EXPECT_EQ(app->prefs().GetInt("confirmed"), 1);
  EXPECT_TRUE(popups.isOpened);
  EXPECT_EQ(WindowTitle(app), "Language") << "the languages page follows in the same window";
  EXPECT_TRUE(app->Find("*/LanguagesPopup/english"));
  // Choosing a language only writes the preference; the running quiz keeps the localization it was
  // loaded with, as the filename check shows.
  Press(app, "*/LanguagesPopup/community");
  EXPECT_EQ(app->prefs().GetString("language"), "community");
  EXPECT_EQ(Controller().CurrentLocalization.filename, "universe") << "the choice holds from the next start";
  popups.Close();

  ASSERT_TRUE(popups.Open<SettingsPopup>(ThemeColorEnum::Normal));
  app->Frames(1);
  Press(app, "*/SettingsPopup/gdpr");
  app->Frames(1);
  // This link is also behind the gate, which asks anew: the answer given earlier does not carry
  // over.
  Press(app, "*/PrivacyPopup/policy");
  AnswerGate(app);
  EXPECT_EQ(Events("open-url"), 2);
  Press(app, "*/PrivacyPopup/myData");
  app->Frames(1);
  EXPECT_TRUE(app->Find("*/LoadingCircle")) << "the spinner stays";
}

// ---- theme colours ---------------------------------------------------------------------------

TEST_F(QuizMenu, ThemeColoursApplyWithTransparencyOrRaiseTheirError) {
  AppRun app;
  OpenMenu(app);
  auto& canvas = *app->Find("Canvas");
  // Builds a themed text under the canvas. Active or inactive is decided before TextColor is
  // added, and key and transparency are set before the next frame, so the component finds its
  // final values when it first applies a colour.
  auto make = [&](ThemeColorEnum key, float transparency, bool active) -> TextColor& {
    auto& object = app->activeScene()->CreateObject("Themed", canvas);
    object.AddComponent<engine::Text>();
    object.SetActive(active);
    auto& color = object.AddComponent<TextColor>();
    color.key = key;
    color.applyTransparency = transparency;
    return color;
  };
  // Counts the applied events, so the test can tell a colour that was set from a change that
  // failed.
  int applied = 0;
  auto& half = make(ThemeColorEnum::Positive, 0.5f, true);
  half.AddColorApplied([&] { ++applied; });
  app->Frames(2);
  const engine::Color positive = Controller().GetColor(ThemeColorEnum::Positive);
  // Red, green and blue come from the theme and the alpha from the component's own 0.5. The text
  // next to it must end up with the very same colour.
  EXPECT_EQ(half.Color(), (engine::Color{positive.r, positive.g, positive.b, 0.5f}));
  EXPECT_EQ(half.gameObject().GetComponent<engine::Text>()->color, half.Color());
  EXPECT_EQ(applied, 1);

  Controller().gameSettings->colors.erase(Controller().gameSettings->colors.begin());  // Primary goes
  // The key now has no entry, so the change logs an error and raises no event: the count stays at
  // 1 from the first colour.
  half.ChangeColor(ThemeColorEnum::Primary);
  app->Frames(2);
  EXPECT_TRUE(app.Logged("No color found with key Primary"));
  EXPECT_EQ(applied, 1) << "no event without a colour";

  // The transparency of -1 leaves the theme's own alpha in place, which is why the last check
  // compares with the unmodified theme colour.
  auto& later = make(ThemeColorEnum::Negative, -1, false);
  // Replaces the key while the object is inactive. The colour stays at its zero default until
  // activation, and then Normal is applied, not the Negative it was made with.
  later.ChangeColor(ThemeColorEnum::Normal);
  app->Frames(2);
  EXPECT_EQ(later.Color(), (engine::Color{0, 0, 0, 0})) << "an inactive object only stores the key";
  later.gameObject().SetActive(true);
  app->Frames(2);
  EXPECT_EQ(later.Color(), Controller().GetColor(ThemeColorEnum::Normal));
}

// ---- sounds ----------------------------------------------------------------------------------

TEST_F(QuizMenu, ClipsByShortNameAndADuplicateStopsTheTable) {
  // The short name ends at the first dot, not the last, and a name without a dot is kept whole.
  EXPECT_EQ(SoundsController::ShortName("blup.wav"), "blup");
  EXPECT_EQ(SoundsController::ShortName("a.b.c"), "a");
  EXPECT_EQ(SoundsController::ShortName("plain"), "plain");
  AppRun app;
  AppSettings::Current().quizContentOnHost = "false";
  // OpenMenu would be too late here: the clip list has to be swapped while the quiz is still
  // loading, before the table of short names is built from it.
  Open(app, 1);
  auto* sounds = app->FindObjectOfType<SoundsController>();
  ASSERT_TRUE(sounds);
  // "blup.wav" and "blup.ogg" both shorten to "blup". Building stops at the second one, so the
  // first stays playable and "menus", which comes after the duplicate, never gets in.
  sounds->sounds = {engine::MakeClip("blup.wav", 1), engine::MakeClip("blup.ogg", 1), engine::MakeClip("menus.wav", 1)};
  WaitLoaded(app);
  app->Frames(2);
  EXPECT_TRUE(app.Logged("There are no sounds available"));
  sounds->PlaySound("blup");
  sounds->PlaySound("menus");
  EXPECT_EQ(Played(app), std::vector<std::string>{"blup.wav"});
  EXPECT_TRUE(app.Logged("no sound menus"));
}

TEST(QuizSounds, EveryEffectTheQuizPlaysHasItsClip) {
  // The test reads the source tree itself, so it needs this variable set to the source root and
  // fails at once without it.
  const char* root = std::getenv("JUBBLE_SOURCE_DIR");
  ASSERT_TRUE(root);
  // The set holds views, not copies, so the names must live as long as it does.
  const std::set<std::string_view> clips(QuizEffectNames().begin(), QuizEffectNames().end());
  // Finds only calls with a literal name made of letters; a name computed at run time does not
  // match. The raw string needs its own delimiter because the pattern contains a closing bracket
  // followed by a quote.
  const std::regex played(R"re(PlaySound\("([A-Za-z]+)")re");
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "quiz")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string code((std::istreambuf_iterator<char>(in)), {});
    for (std::sregex_iterator it(code.begin(), code.end(), played), end; it != end; ++it, ++found)
      EXPECT_TRUE(clips.count((*it)[1].str())) << (*it)[1] << " in " << entry.path();
  }
  // Guards against passing on nothing: with a wrong folder or a pattern that no longer matches,
  // the loop above would check no call at all.
  EXPECT_GT(found, 5);
  // These names are required whether or not the search came across them.
  for (std::string_view name : {"shot", "miss", "rain", "blup", "menus", "wrong", "coins"}) EXPECT_TRUE(clips.count(name)) << name;
}

TEST_F(QuizMenu, TheCombinedSwitchFollowsTheSeparateOnes) {
  AppRun app;
  OpenMenu(app);
  auto* combined = app->Find("Canvas")->GetComponent<MainMenuManager>()->sounds.Get();
  auto* image = combined->gameObject().GetComponent<engine::Image>();
  auto* sounds = SoundsController::instance->Get();
  struct Case {
    bool music, effects;
    float alphaBefore, alphaAfter;
  };
  // With either switch on the combined button is opaque, and with both off it is at half. The
  // third case starts at 0.5 and must stay there: dimming sets a value and does not halve the
  // current one again.
  const Case cases[] = {
      {true, false, 1, 1}, {false, false, 1, 0.5f}, {false, false, 0.5f, 0.5f}, {false, true, 0.5f, 1}, {true, true, 1, 1},
  };
  for (const auto& c : cases) {
    // The starting alpha is set by hand, so each case is independent of what the one before it
    // left on the image.
    image->color.a = c.alphaBefore;
    sounds->SetMusic(c.music);
    sounds->SetSound(c.effects);
    Utils::RefreshCombined(*combined);
    EXPECT_FLOAT_EQ(image->color.a, c.alphaAfter) << c.music << c.effects << c.alphaBefore;
  }
  // The last case left music and effects on, so one toggle must switch both off, mute both players
  // and dim the button.
  image->color.a = 1;
  Utils::ToggleSoundsAndMusic(*combined);
  EXPECT_FALSE(sounds->isMusic);
  EXPECT_FALSE(sounds->isSounds);
  EXPECT_TRUE(sounds->musicPlayer->mute && sounds->soundsPlayer->mute);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_TRUE(sounds->musicPlayer->isPlaying()) << "muted music plays on";
}

// ---- the category list -----------------------------------------------------------------------

TEST_F(QuizMenu, TheListShowsProgressLocksAndEmptyCategories) {
  AppRun app;
  OpenMenu(app);
  auto& list = *app->Find("Canvas/categories")->GetComponent<CategorySelection>();
  // A category without levels: nothing to divide by.
  auto empty = std::make_shared<Category>();
  empty->folderName = "universe_empty";
  empty->isUnlocked = true;
  // Adds a button straight to the list, past the controller's own categories. The folder name
  // becomes the object's name, by which the paths below find it.
  list.InstantiateSelectorButton({empty, 0});
  app->Frames(1);
  EXPECT_EQ(TextAt(app, "*/buttonsWrapper/universe_empty/Bar/Progress/Text"), "0/0");
  // The bar's place at no progress, used as the reference below: an empty category must stand
  // where one with 0 of 6 solved stands.
  const float start = app->Find("*/buttonsWrapper/universe_empty/Bar/ProgressBar")->transform().localPosition().x;

  auto& default_ = *app->Find("*/buttonsWrapper/universe_default");
  EXPECT_EQ(TextAt(app, "*/buttonsWrapper/universe_default/Bar/Progress/Text"), "0/6");
  EXPECT_FLOAT_EQ(app->Find("*/buttonsWrapper/universe_default/Bar/ProgressBar")->transform().localPosition().x, start);
  (void)default_;

  // Two of six solved: the bar moves a third of its width.
  auto half = std::make_shared<Category>(Controller().GetCategoryByName("universe_default"));
  for (int i = 0; i < 2; ++i) half->Levels[static_cast<std::size_t>(i)].isComplete = true;
  // A name of its own keeps this button apart from the one for universe_default, which is already
  // in the list.
  half->folderName = "universe_half";
  list.InstantiateSelectorButton({half, 0});
  app->Frames(1);
  EXPECT_EQ(TextAt(app, "*/buttonsWrapper/universe_half/Bar/Progress/Text"), "2/6");
  // A third of the way is 100 units, so the whole bar is 300 wide: 2 / 6 * 300 = 100.
  EXPECT_NEAR(app->Find("*/buttonsWrapper/universe_half/Bar/ProgressBar")->transform().localPosition().x, start + 100, 0.01);

  auto* locked = app->Find("*/buttonsWrapper/universe_four");
  ASSERT_TRUE(locked);
  EXPECT_EQ(TextAt(app, "*/buttonsWrapper/universe_four/Bar/Progress/Text"), "LOCKED");
  const engine::Color theme = Controller().GetColor(locked->GetComponent<SpriteColor>()->key);
  // A locked button is 0.4 more transparent than its theme colour. The reduction has to come after
  // the colour is applied, which would otherwise write the full alpha back.
  EXPECT_NEAR(locked->GetComponent<engine::Image>()->color.a, theme.a - 0.4f, 1e-5) << "after the theme colour";
  const std::size_t before = app->audioListener().oneShots().size();
  // The button still reacts when locked, but only with the "wrong" sound: the scene stays and no
  // gallery opens.
  locked->GetComponent<engine::Button>()->Press();
  app->Frames(1);
  EXPECT_EQ(Played(app, before), std::vector<std::string>{"wrong.wav"});
  EXPECT_EQ(app->activeScene()->name(), "PictureQuizStartMenu1");
  EXPECT_FALSE(app->Find("*/Gallery"));
}

// ---- the gallery -----------------------------------------------------------------------------

TEST_F(QuizMenu, GalleryPagesOverSavedProgress) {
  AppRun app;
  OpenMenu(app);
  auto& controller = Controller();
  // "universe_short" solved to its end, its first level lost with coins below zero; its second
  // level has no picture.
  LevelInfo info = controller.saveManager->GetDirectoryState("universe_short");
  // Levels count from 1, so with three of them a current level of 4 means that all are done.
  info.currentLevel = 4;
  info.failedLevels = {{1, -40}};
  controller.SaveGameState(info);
  // Read only after saving, because the category takes its progress from the stored state. The two
  // ASSERTs make sure the gallery is tested on a finished category of three pages.
  const Category done = controller.GetCategoryByName("universe_short");
  ASSERT_EQ(done.Length(), 3);
  ASSERT_TRUE(done.IsComplete());
  auto& pager = *app->Instantiate("Prefabs/Gallery", Utils::getRootTransform()).GetComponent<Gallery>();
  pager.OnStart(done);
  app.Wait(1);
  ASSERT_TRUE(app->Find("*/Gallery")) << "all pictures loaded";
  EXPECT_EQ(pager.number->text, "1");
  EXPECT_EQ(pager.directory->text, "SHORT");
  // A lost level shows the coins stored for it, here -40, and the Negative border, instead of the
  // reward a won level shows.
  EXPECT_EQ(pager.reward->text, "-40");
  EXPECT_EQ(pager.borderColor->key, ThemeColorEnum::Negative);
  // Wider than one pixel, so a real picture is shown and not a tiny placeholder.
  EXPECT_GT(pager.pagePicture->texture()->width(), 1);
  pager.OnArrowLeft();
  EXPECT_EQ(pager.pointer, 1) << "page 1 ignores the left arrow";

  // The picture-less level: the no-image background, the template's border again.
  pager.OnArrowRight();
  // Gives the border's colour component its frames to apply the key that the page change has set.
  app->Frames(2);
  EXPECT_EQ(pager.borderColor->key, pager.defaultBorderColor);
  EXPECT_EQ(pager.reward->text, "+100");
  EXPECT_EQ(pager.pagePicture, controller.gameSettings->backgroundIfWithoutImage);
  EXPECT_FALSE(pager.fullTextArea->gameObject().activeSelf()) << "no description to show";
  EXPECT_FALSE(pager.textArea->gameObject().activeSelf());

  pager.OnArrowRight();
  EXPECT_EQ(pager.reward->text, "+60") << "a reward of 0 pays the default";
  pager.OnArrowRight();
  EXPECT_EQ(pager.pointer, 3) << "the last page ignores the right arrow";
  app->input().Tap("escape");
  app->Frames(2);
  EXPECT_FALSE(app->Find("*/Gallery"));
}

// On the host a picture that cannot be fetched ends the gallery before it shows, with an error
// popup that, unlike a failed loading's, can be closed.
TEST_F(QuizMenu, AGalleryPictureThatFailsLeavesAClosableErrorAndNoGallery) {
  AppRun app;
  Open(app, 1);
  WaitLoaded(app);
  app.Wait(1);
  auto& controller = Controller();
  LevelInfo info = controller.saveManager->GetDirectoryState("universe_short");
  // Marks the category as finished, so that the gallery covers all three pictures, including the
  // one that is made to fail.
  info.currentLevel = 4;
  controller.SaveGameState(info);
  // Its first level was fetched with the quiz; the last never was.
  app.server.FailNext("universe_short/3.png", 404);
  auto& pager = *app->Instantiate("Prefabs/Gallery", Utils::getRootTransform()).GetComponent<Gallery>();
  pager.OnStart(controller.GetCategoryByName("universe_short"));
  // The gallery needs all its pictures before it shows; one 404 is enough to remove it and bring
  // up the error popup.
  app.Wait(1);
  EXPECT_FALSE(app->Find("*/Gallery"));
  EXPECT_EQ(TextAt(app, "*/ErrorPopup/message"), "One of the resources was not found.");
  EXPECT_EQ(WindowTitle(app), "Unable to continue");
  EXPECT_TRUE(Popups().CanBeClosed());
  EXPECT_TRUE(app->Find("*/GenericPopupContainer/wrapper/closeButton"));
}

// ---- four pictures in one --------------------------------------------------------------------

namespace {

// Makes a square sprite of one colour that covers its whole texture, with the pivot in the middle.
// The readable flag is set last, once the pixels are in.
std::shared_ptr<Picture> Solid(engine::Color color, int side, bool readable = true) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  texture->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(side * side), color));
  texture->isReadable = readable;
  return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(side), static_cast<float>(side)}, {0.5f, 0.5f});
}

}  // namespace

TEST(CombineFourPictures, QuartersInTheirCornersAtAnySize) {
  engine::testing::TestRun t;
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Picture>> sprites;
    engine::Color bottomLeft, bottomRight, topLeft, topRight;
  };
  // The sprites are listed bottom left, bottom right, top left, top right. Each quarter is 180
  // wide whatever the input's size, and a null sprite leaves its quarter white.
  const Case cases[] = {
      {"four solid", {Solid(red, 180), Solid(green, 180), Solid(blue, 180), Solid(white, 180)}, red, green, blue, white},
      {"a 240 input", {Solid(red, 240), Solid(green, 180), Solid(blue, 180), Solid(red, 180)}, red, green, blue, red},
      {"a missing sprite", {Solid(red, 180), nullptr, Solid(blue, 180), Solid(green, 180)}, red, white, blue, green},
  };
  for (const auto& c : cases) {
    const auto combined = Utils::CombineFourPictures(c.sprites);
    ASSERT_TRUE(combined && combined->texture()) << c.name;
    const auto& texture = *combined->texture();
    EXPECT_EQ(texture.width(), 360) << c.name;
    // Create takes the pivot as a fraction but pivot() gives pixels, so the middle of 360 is 180.
    EXPECT_EQ(combined->pivot().x, 180) << c.name;
    EXPECT_EQ(texture.GetPixel(10, 10), c.bottomLeft) << c.name;
    EXPECT_EQ(texture.GetPixel(350, 10), c.bottomRight) << c.name;
    EXPECT_EQ(texture.GetPixel(10, 350), c.topLeft) << c.name;
    EXPECT_EQ(texture.GetPixel(350, 350), c.topRight) << c.name;
    // The last pixel of the bottom left quarter and the first of the top right one. Together they
    // pin the seam to the middle, which an unscaled 240 input would push outwards.
    EXPECT_EQ(texture.GetPixel(179, 179), c.bottomLeft) << c.name;
    EXPECT_EQ(texture.GetPixel(180, 180), c.topRight) << c.name;
  }
  const auto first = Solid(red, 180);
  // Compares pointers: the very sprite passed in first is returned, not a copy of it.
  EXPECT_EQ(Utils::CombineFourPictures({first, Solid(green, 180, false), Solid(blue, 180), Solid(red, 180)}), first)
      << "an unreadable texture gives back the first picture";
  EXPECT_TRUE(t.Logged("The texture  is not readable"));
}

// The sounds live on the quiz controller's object: back from the game the menu's new copy leaves
// with its duplicate controller, and leaving the quiz takes them along.
TEST_F(QuizMenu, OneSoundsControllerPerVisitThatLeavesWithTheQuiz) {
  AppRun app;
  OpenMenu(app);
  // Remembered to tell the first controller from a later copy, as both would look alike in every
  // other way.
  auto* sounds = SoundsController::instance->Get();
  ASSERT_TRUE(sounds);
  EXPECT_TRUE(sounds->musicPlayer->isPlaying());
  Utils::LoadScene(1);
  app.Wait(0.5);
  EXPECT_EQ(SoundsController::instance->Get(), sounds) << "in the game";
  Utils::LoadScene(0);
  // One frame in, the menu scene's own copy may already be there, and it must not have taken over
  // the instance even for that moment.
  app->Frames(1);
  EXPECT_EQ(SoundsController::instance->Get(), sounds) << "a frame into the menu";
  app.Wait(1);
  EXPECT_EQ(app->activeScene()->name(), "PictureQuizStartMenu1");
  // By now the copy has left with its controller, so the search finds a single one.
  EXPECT_EQ(app->FindObjectsOfType<SoundsController>().size(), 1u);
  EXPECT_EQ(SoundsController::instance->Get(), sounds);
  app->Find("Canvas/categories/back")->GetComponent<engine::Button>()->Press();
  app->Find("Canvas/buttons/home")->GetComponent<engine::Button>()->Press();
  app.Wait(1);
  EXPECT_EQ(app->activeScene()->name(), "Menu");
  // The object behind `sounds` is gone by now, so the checks go through the instance and a fresh
  // search and no longer touch that pointer.
  EXPECT_FALSE(SoundsController::instance->Get());
  EXPECT_FALSE(GameController::Instance->Get());
  EXPECT_TRUE(app->FindObjectsOfType<SoundsController>().empty());
}
