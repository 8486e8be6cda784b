/*
 * Gives the reveal modes access to the level: prices, coins, pause state, colour, saving and the
 * action controls. Most calls pass straight to static members of the level state, the screen and
 * Utils; image readiness and the controls need the screen object itself, which is looked up on
 * each use and may be gone. Hint data arrives as std::any and becomes HintData before it joins the
 * common hint event.
 */
#include "quiz/game/level_reveal_host.hpp"

#include <utility>
#include <vector>

#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

// The modes hand on the opened plank numbers or the mask path; anything else carries nothing.
HintData ToHintData(const std::any& data) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and the type must
  // match exactly: a path stored as const char* would come out as empty data.
  if (const auto* planks = std::any_cast<std::vector<int>>(&data)) return *planks;
  if (const auto* path = std::any_cast<std::string>(&data)) return *path;
  return {};
}

}  // namespace

LevelRevealHost::LevelRevealHost(LevelFrontendController& screen, LevelInfo saved) : screen_(screen), saved_(std::move(saved)) {}

int LevelRevealHost::HintPrice(Hint hint) const { return State::GetHintPrice(hint); }

bool LevelRevealHost::EnoughCoinsForHint(Hint hint, bool sound) { return Utils::EnoughCoinsForHint(hint, sound); }

void LevelRevealHost::HintEvent(Hint hint, std::any data) { LevelFrontendController::HintEvent(hint, ToHintData(data)); }

int LevelRevealHost::SubscribeDataSave(std::function<void(const LevelInfo&)> handler) {
  return State::OnDataSave->Subscribe(std::move(handler));
}

void LevelRevealHost::UnsubscribeDataSave(int id) { State::OnDataSave->Unsubscribe(id); }

bool LevelRevealHost::IsImageReady() const {
  const auto* screen = screen_.Get();
  return screen && screen->IsImageReady();
}

// False in one case only: bets are on, the level is a choice level and its options have not been
// shown yet.
bool LevelRevealHost::OptionsAllowAction() const {
  return !(Settings().useBets && State::IsChoiceLevel() && !*ChoseAnAnswerManager::optionsShowed);
}

bool LevelRevealHost::IsPaused() const { return *State::isPaused; }

engine::Color LevelRevealHost::LevelColor() const { return *LevelFrontendController::levelColor; }

void LevelRevealHost::TryToEducate(const std::string& type, engine::Transform& target) {
  // A name that matches no LocalizationItemType is dropped silently.
  if (const auto key = EnumFromName<LocalizationItemType>(type)) State::TryToEducate(*key, &target.gameObject());
}

RevealModeHost::ActionControls LevelRevealHost::Controls() const {
  const auto* screen = screen_.Get();
  if (!screen) return {};
  ActionControls controls{screen->gameAction, {}, screen->actionPrice};
  if (auto* icon = screen->gameActionIcon.Get()) controls.actionIcon = engine::Ref<engine::GameObject>(icon->gameObject());
  return controls;
}

}  // namespace PictureQuiz
