/*
 * Runs the main menu: it wires the buttons and switches between the button panel and the category
 * list. Awake starts a coroutine that waits first for the settings, then for the game data and the
 * sounds controller, and last for the loading screen to close, doing at each stage the work that
 * stage makes possible. Listeners that need the menu hold a Ref and resolve it when called, so
 * they do nothing once the menu is gone.
 */
#include "quiz/menus/main_menu_manager.hpp"

#include <filesystem>
#include <string_view>

#include "engine/core/run.hpp"
#include "engine/scene/screen.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/menus/category_selection.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/menus/sounds_controller.hpp"

namespace PictureQuiz {
namespace {

// Initialize reads "lang_chosen" and "confirmed" by these same names and takes 0 to mean that the
// choice is still open.
constexpr std::string_view kWipedPreferences[] = {"language", "lang_chosen", "confirmed", "gpgames", "gdpr",
                                                  "rate",     "Music",       "Sounds",    "scr"};

GameController* Controller() { return GameController::Instance->Get(); }

// A missing file is no error.
void RemoveSaves() {
  std::error_code ignored;
  // The error_code overload does not throw, so a file that cannot be deleted is passed over as
  // quietly as a missing one.
  std::filesystem::remove(engine::run().folders().data / kSavesFileName, ignored);
}

void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (auto* object = ref.Get()) object->SetActive(shown);
}

// Replaces the listeners instead of adding one, so wiring a button twice still gives one action
// per click. An unset button is skipped.
void OnClick(const engine::Ref<engine::Button>& ref, std::function<void()> action) {
  if (auto* button = ref.Get()) {
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
  }
}

}  // namespace

void MainMenuManager::Describe(engine::ClassBuilder<MainMenuManager>& c) {
  c.Name("MainMenuManager")
      .Method("PlayHandler", &MainMenuManager::PlayHandler)
      .Method("ClearSavedData", &MainMenuManager::ClearSavedData);
}

void MainMenuManager::Awake() {
  engine::run().screen().orientation = engine::ScreenOrientation::Portrait;
  StartCoroutine(Initialize());
  // The returned token is kept because OnDestroy needs it to remove this one subscription from the
  // shared event, which other subscribers may also use.
  rootSubscription_ = CategorySelection::SubscribeRootLevelReached([self = engine::Ref<MainMenuManager>(*this)](bool) {
    if (auto* menu = self.Get()) menu->ShowButtons();
  });
  auto* controller = Controller();
  if (controller && controller->IsSettingsReady())
    if (auto* more = moregames.Get()) more->gameObject().SetActive(controller->gameSettings->isMoreGamesEnabled);
}

void MainMenuManager::OnDestroy() { CategorySelection::OnRootLevelReached->erase(rootSubscription_); }

// The wipe happens each time a menu component starts, so preferences and saves stored before that
// point are gone afterwards.
void MainMenuManager::Start() { Wipe(); }

void MainMenuManager::Wipe() {
  RemoveSaves();
  auto& prefs = engine::prefs();
  for (std::string_view key : kWipedPreferences) prefs.DeleteKey(std::string(key));
}

void MainMenuManager::ClearSavedData() { RemoveSaves(); }

// Reverses PlayHandler when the category list reports its root level; exactly one of the two
// panels is left active.
void MainMenuManager::ShowButtons() {
  if (!categories) return;
  Show(categories, false);
  Show(buttons, true);
}

void MainMenuManager::PlayHandler() {
  Utils::PlaySound("blup");
  Show(buttons, false);
  Show(categories, true);
}

engine::Routine MainMenuManager::Initialize() {
  while (!Controller() || !Controller()->IsSettingsReady()) co_await engine::NextFrame{};
  Show(categories, false);
  const auto& quizSettings = *Controller()->gameSettings;
  if (quizSettings.aboutButton) {
    // The action is attached only when the settings enable the button; otherwise the button is
    // hidden.
    OnClick(about, [] {
      Utils::PlaySound("blup");
      if (auto* popups = QuizPopups()) popups->Open<AboutPopup>(ThemeColorEnum::Primary);
    });
  } else if (auto* button = about.Get()) {
    button->gameObject().SetActive(false);
  }
  OnClick(settings, [combined = sounds] { OpenSettingsFollowedBy(combined); });
  while (!SoundsController::instance->Get() || !Controller() || !Controller()->IsDataReady()) co_await engine::NextFrame{};

  langNotChosen = engine::prefs().GetInt("lang_chosen") == 0;
  // The combined button is dimmed only when music and sounds are both off; one of them being on
  // keeps it bright.
  if (!Utils::MusicOn() && !Utils::SoundsOn())
    if (auto* combined = sounds.Get()) Utils::Dim(*combined);
  OnClick(play, [self = engine::Ref<MainMenuManager>(*this)] {
    if (auto* menu = self.Get()) menu->PlayHandler();
  });
  // Leaves the application, as the shipped menu does.
  OnClick(exit, [] { engine::run().RequestQuit(); });
  OnClick(sounds, [self = engine::Ref<MainMenuManager>(*this)] {
    if (auto* menu = self.Get())
      if (auto* combined = menu->sounds.Get()) Utils::ToggleSoundsAndMusic(*combined);
  });
  OnClick(moregames, [] { Utils::PlaySound("blup"); });
  if (Controller()->IsCategoryCompleted) {
    // The flag is cleared before it is acted on, so one completed category opens the list once.
    Controller()->IsCategoryCompleted = false;
    PlayHandler();
  }
  while (Controller() && !Controller()->LoadingScreenClosed()) co_await engine::NextFrame{};
  // The controller is fetched again because the wait above also ends when it has disappeared.
  auto* controller = Controller();
  if (!controller) co_return;
  const auto& settingsNow = *controller->gameSettings;
  if (settingsNow.GDPRconsent && engine::prefs().GetInt("confirmed") == 0 && settingsNow.consentOnStart) {
    if (auto* popups = QuizPopups()) {
      popups->Open<GdprConfirmPopup>(ThemeColorEnum::Positive);
      // The language popup is queued behind the consent popup in the same window, so it appears
      // when the consent popup closes.
      if (langNotChosen) popups->EnqueuePopup<LanguagesPopup>(ThemeColorEnum::Normal);
    }
  }
  PlayHandler();
}

}  // namespace PictureQuiz
