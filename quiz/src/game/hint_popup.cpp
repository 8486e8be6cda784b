/*
 * Runs the hint popup: it sets up the hint buttons, pauses the level while the popup is active and
 * lifts the pause when it is not. Closing merely deactivates the object, so the clean-up sits in
 * OnDisable and runs however the popup gets hidden. On choice levels each showing works out anew,
 * from the saved level info, which hints can still be used.
 */
#include "quiz/game/hint_popup.hpp"

#include "engine/core/run.hpp"
#include "quiz/content/localized_text.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "shell/parent_lock.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

// Indexed by button position in Awake, so the popup may not have more buttons than there are
// captions here.
constexpr LocalizationItemType kChoiceCaptions[] = {LocalizationItemType::remove_one_option,
                                                    LocalizationItemType::remove_two_options,
                                                    LocalizationItemType::chanse_to_mistake};

}  // namespace

void HintPopup::Describe(engine::ClassBuilder<HintPopup>& c) {
  c.Name("HintPopup").Method("AllDisable", &HintPopup::AllDisable).Method("Close", &HintPopup::Close);
}

void HintPopup::Awake() {
  if (State::IsChoiceLevel())
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (auto* button = buttons[i].Get()) ChangeButtonText(*button, kChoiceCaptions[i]);
  if (auto* button = share.Get()) {
    button->gameObject().SetActive(Settings().sharing);
    const engine::Ref<HintPopup> self(*this);
    // A share leaves the app's hands: a grown-up answers the gate first.
    button->AddListener([self] {
      // IsSharing is set before Close, so it is already true when OnDisable calls CheckForSharing.
      ParentLock::Ask([self] {
        if (auto* controller = Controller()) controller->IsSharing = true;
        if (auto* popup = self.Get()) popup->Close();
      });
    });
  }
}

void HintPopup::Start() {
  // Announces the first showing; later ones are announced by OnEnable, and only when needRestart
  // has been set.
  OnHintPopupClicked->Raise(*this);
  if (auto* background = gameObject().GetComponent<engine::Button>()) {
    const engine::Ref<HintPopup> self(*this);
    background->AddListener([self] {
      if (auto* popup = self.Get()) popup->Close();
    });
  }
}

void HintPopup::OnEnable() {
  if (*needRestart) {
    OnHintPopupClicked->Raise(*this);
    *needRestart = false;
  }
  if (Settings().disableCharacters) {
    if (auto* man = gameObject().transform().Find("HintMan")) man->gameObject().SetActive(false);
    else engine::LogWarning("Character not founded");
  }
  // Testing interactable first keeps the fade-out from playing again on a button that is already
  // disabled.
  if (auto* removal = buttons[1].Get(); removal && State::infoTosave->isLettersRemoved && removal->interactable)
    Utils::DisableButton(*removal);
  if (State::IsChoiceLevel()) ApplyChoiceRules();
  *State::isPaused = true;
  Utils::PlaySound("menus");
}

// The same rule with a stake and without one: each hint can be used while it still hides
// something, and the second chance only once.
void HintPopup::ApplyChoiceRules() {
  const LevelInfo& saved = *State::infoTosave;
  // With bets in use, a stake of zero means none has been placed yet, and no hint is offered.
  if (Settings().useBets && saved.levelBet == 0) return AllDisable();
  if (saved.chanseUsed) return AllDisable();
  // The count of disclosed answers decides: 0 enables all the buttons, 1 leaves only the first,
  // and 2 or more disables them all.
  const std::size_t disclosed = saved.HasDisclosedAnswers() ? State::infoTosave->disclosedAnswers().size() : 0;
  if (disclosed >= 2) return AllDisable();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* button = buttons[i].Get();
    if (!button) continue;
    if (disclosed == 0 || i == 0) Utils::EnableButton(*button);
    else Utils::DisableButton(*button);
  }
  if (disclosed == 0)
    if (auto* chance = buttons[2].Get()) State::TryToEducate(LocalizationItemType::education_chance_to_mistake, &chance->gameObject());
}

void HintPopup::OnDisable() {
  *State::isPaused = false;
  // The frontend may already be gone when the scene is torn down, hence the null test.
  if (auto* screen = LevelFrontendController::Instance->Get()) screen->CheckForSharing();
}

void HintPopup::Update() {
  if (engine::run().input().GetKeyDown(engine::KeyCode::Escape)) Close();
}

void HintPopup::OnDestroy() { OnHintPopupClicked->Clear(); }

void HintPopup::Close() { gameObject().SetActive(false); }

void HintPopup::ChangeButtonText(engine::Button& but, LocalizationItemType key) {
  if (auto* text = but.gameObject().transform().Find("Text"))
    if (auto* localized = text->gameObject().GetComponent<LocalizedText>()) {
      localized->key = key;
      localized->SetValue();
    }
}

void HintPopup::AllDisable() {
  for (auto& ref : buttons)
    if (auto* button = ref.Get()) Utils::DisableButton(*button);
}

}  // namespace PictureQuiz
