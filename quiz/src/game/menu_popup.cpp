/*
 * Drives the in-game menu: Start decides which buttons are shown and what they do, and the popup's
 * own visibility controls the pause. Showing it sets the shared isPaused flag and hiding it clears
 * the flag, so each way of closing resumes the game. The debug button's helper is also here, with
 * one reset for the scene and one for the directory.
 */
#include "quiz/game/menu_popup.hpp"

#include "engine/core/run.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/menus/main_menu_manager.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/menus/theme_color.hpp"

namespace PictureQuiz {
namespace {

// Replaces whatever listeners the button had, so one click runs one action; a missing button is
// skipped.
void OnClick(const engine::Ref<engine::Button>& ref, std::function<void()> action) {
  if (auto* button = ref.Get()) {
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
  }
}

}  // namespace

void MenuPopup::Start() {
  const GameSettings& quizSettings = Settings();
  auto* controller = Controller();
  if (auto* button = debug.Get()) {
    button->gameObject().SetActive(quizSettings.debugButton);
    if (quizSettings.debugButton)
      if (auto* reset = button->gameObject().GetComponent<DebugButton>()) reset->Subscribe(1);
  }
  // The settings button appears only if it has something to offer: consent, more than one quiz or
  // cloud saves.
  const bool severalQuizzes = controller && controller->Localizations().size() > 1;
  if (auto* button = settings.Get())
    button->gameObject().SetActive(quizSettings.GDPRconsent || severalQuizzes || quizSettings.googlePlaySaves);
  OnClick(settings, [combined = sounds] { OpenSettingsFollowedBy(combined); });
  // The dimming waits for the theme colour to be applied, since a colour set afterwards would
  // cover it.
  if (!Utils::MusicOn() && !Utils::SoundsOn())
    if (auto* button = sounds.Get())
      if (auto* holder = button->gameObject().GetComponent<SpriteColor>())
        holder->AddColorApplied([dimmed = sounds] {
          if (auto* b = dimmed.Get()) Utils::Dim(*b);
        });
  OnClick(sounds, [combined = sounds] {
    if (auto* button = combined.Get()) Utils::ToggleSoundsAndMusic(*button);
  });
  OnClick(backToGame, [self = engine::Ref<MenuPopup>(*this)] {
    if (auto* menu = self.Get()) menu->Hide();
  });
  OnClick(backToMainMenu, [] { Utils::LoadScene(0); });
  OnClick(exit, [] { engine::run().RequestQuit(); });
}

void MenuPopup::OnEnable() {
  if (Settings().disableCharacters) {
    if (auto* man = gameObject().transform().Find("MenuMan")) man->gameObject().SetActive(false);
    else engine::LogWarning("Character not founded");
  }
  *LevelStateController::isPaused = true;
  Utils::PlaySound("menus");
}

// The pause is lifted here and not in Hide, so it also ends when something else deactivates the
// popup.
void MenuPopup::OnDisable() { *LevelStateController::isPaused = false; }

void MenuPopup::Update() {
  if (engine::run().input().GetKeyDown(engine::KeyCode::Escape)) Hide();
}

void MenuPopup::Hide() { gameObject().SetActive(false); }

void DebugButton::Describe(engine::ClassBuilder<DebugButton>& c) {
  c.Name("DebugButton")
      .Method("Subscribe", &DebugButton::Subscribe)
      .Method("ResetScene", &DebugButton::ResetScene)
      .Method("ResetDirectory", &DebugButton::ResetDirectory);
}

// Only 0 (scene) and 1 (directory) are accepted; the menu passes 1. The listener is added to those
// already there, so a second call would make one click reset twice.
void DebugButton::Subscribe(int scene) {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button || (scene != 0 && scene != 1)) return;
  const engine::Ref<DebugButton> self(*this);
  button->AddListener([self, scene] {
    if (auto* reset = self.Get()) scene == 0 ? reset->ResetScene() : reset->ResetDirectory();
  });
}

// The wipe comes before the reload, so that the reload starts from the cleared state.
void DebugButton::ResetScene() {
  engine::Log("ResetScene");
  MainMenuManager::Wipe();
  if (auto* controller = Controller()) controller->Reload();
}

// The directory is reloaded before the scene change; without a controller only the scene is
// loaded.
void DebugButton::ResetDirectory() {
  engine::Log("ResetDirectory");
  if (auto* controller = Controller()) controller->ReloadDirectory();
  Utils::LoadScene(1);
}

}  // namespace PictureQuiz
