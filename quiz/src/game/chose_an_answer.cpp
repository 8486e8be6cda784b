/*
 * Runs the round in which the player picks one of several answers, with an optional stake before
 * it. Initialize either offers the stakes, which leads through ChooseStake and ConfirmStake to
 * ShowOptions, or goes to ShowOptions at once. ShowOptions deals the shuffled answers to the
 * buttons and Judge handles the click on one. The saved level state decides what is restored, and
 * `isPaused` keeps a second click from being judged. The Utils functions at the end work on the
 * button and animator lists filled here.
 */
#include "quiz/game/chose_an_answer.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/run.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/hint_popup.hpp"
#include "quiz/game/level_frontend_controller.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

std::string Upper(std::string text) {
  // The cast is needed because std::toupper is undefined for negative values other than EOF, which
  // a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The button is looked for on the label's direct parent. A dead label, a missing parent or a
// parent without a button gives null, which Switch and Paint accept.
engine::Button* ButtonOf(const engine::Ref<engine::Text>& label) {
  auto* text = label.Get();
  auto* parent = text ? text->gameObject().transform().parent() : nullptr;
  return parent ? parent->gameObject().GetComponent<engine::Button>() : nullptr;
}

// Gives the text as displayed, which ShowOptions has put in upper case. Disclosed answers are
// compared with this form, so they must be kept in it.
std::string LabelOf(const engine::Button& button) {
  const auto* label = button.gameObject().GetComponentInChildren<engine::Text>();
  return label ? label->text : "";
}

void Switch(engine::Button* button, const std::string& name, bool value = true) {
  if (auto* animator = button ? button->gameObject().GetComponent<engine::Animator>() : nullptr) animator->SetBool(name, value);
}

void Paint(engine::Button* button, engine::Color colour) {
  if (auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr) image->color = colour;
}

// Whether the saved state holds hidden or mistaken options.
bool Disclosed() {
  LevelInfo& info = *State::infoTosave;
  return info.HasDisclosedAnswers() && !info.disclosedAnswers().empty();
}

}  // namespace

// OfferStakes reads the stakes back from these labels, so they must hold bare numbers. The loop
// ends at the shorter of the two lists.
void BetBox::Awake() {
  const GameSettings& s = Settings();
  const int stakes[] = {s.firstBet, s.secondBet, s.thirdBet, s.fourthBet};
  for (std::size_t i = 0; i < buttons.size() && i < std::size(stakes); ++i)
    if (auto* label = buttons[i].Get()) label->text = std::to_string(stakes[i]);
}

void ChoseAnAnswerManager::Describe(engine::ClassBuilder<ChoseAnAnswerManager>& c) {
  c.Name("ChoseAnAnswerManager").Method("Wincount", &ChoseAnAnswerManager::Wincount);
}

void ChoseAnAnswerManager::Awake() {
  frontendController = LevelFrontendController::Instance->Get();
  // ShowOptions only appends to these lists, so they have to start empty or buttons from earlier
  // would stay among them.
  animators->clear();
  wrongAnswers->clear();
  *optionsShowed = false;
}

// A used chance counts as waiting until the saved state holds a disclosed answer; after that the
// next mistake loses.
bool ChoseAnAnswerManager::ChanceWaiting() { return State::infoTosave->chanseUsed && !Disclosed(); }

void ChoseAnAnswerManager::Initialize(const LevelInfo& data) {
  frontendController = LevelFrontendController::Instance->Get();
  // A saved stake other than 0 means the bet was already made, so the options come up directly
  // and, with `freshStart` cleared, no bet event is raised again.
  if (Settings().useBets && data.levelBet == 0) return OfferStakes();
  freshStart = false;
  if (!Settings().useBets) {
    State::PrepareSingleChoiceModeState(0);
    *HintPopup::needRestart = true;
  }
  StartCoroutine(ShowOptions());
}

void ChoseAnAnswerManager::OfferStakes() {
  auto* box = betBox.Get();
  if (!box) return;
  box->gameObject().SetActive(true);
  // Listeners and coroutines can outlive the manager, so they hold a reference and check it before
  // use instead of capturing `this`.
  const engine::Ref<ChoseAnAnswerManager> self(*this);
  for (auto& label : box->buttons) {
    auto* button = ButtonOf(label);
    if (!button) continue;
    const int stake = std::atoi(label->text.c_str());
    const engine::Ref<engine::Button> chosen(*button);
    button->AddListener([self, chosen, stake] {
      if (auto* manager = self.Get(); manager && chosen) manager->ChooseStake(*chosen, stake);
    });
  }
  if (auto* confirm = box->betBut.Get()) {
    confirm->AddListener([self] {
      if (auto* manager = self.Get()) manager->ConfirmStake();
    });
    State::TryToEducate(LocalizationItemType::education_bet, &confirm->gameObject());
  }
  *State::isPaused = false;
}

void ChoseAnAnswerManager::ChooseStake(engine::Button& button, int stake) {
  State::PrepareSingleChoiceModeState(stake);
  // The old selection is blackened before the new one is coloured. In the other order, clicking
  // the same button twice would leave it black.
  Paint(currentSelection.Get(), engine::Color{0, 0, 0, 1});
  currentSelection = engine::Ref<engine::Button>(button);
  if (auto* controller = Controller()) {
    try {
      Paint(&button, controller->GetColor(ThemeColorEnum::Positive));
    } catch (const std::exception& e) {
      // A missing theme colour costs only the highlight; the stake is already set and stays
      // chosen.
      engine::LogWarning(e.what());
    }
  }
  PlayAt("delete", 0.2f);
}

void ChoseAnAnswerManager::ConfirmStake() {
  // No stake chosen yet: the price of a stake from an earlier level must not be asked for.
  if (!currentSelection || !Utils::EnoughCoinsForHint(Hint::bet)) return;
  if (auto* box = betBox.Get()) box->gameObject().SetActive(false);
  if (auto* screen = frontendController.Get())
    State::TryToEducate(LocalizationItemType::education_hints, screen->hintsButton ? &screen->hintsButton->gameObject() : nullptr);
  StartCoroutine(ShowOptions());
  *HintPopup::needRestart = true;
  Utils::PlaySound("coins");
}

engine::Routine ChoseAnAnswerManager::ShowOptions() {
  auto* box = answerBox.Get();
  if (!box) co_return;
  box->gameObject().SetActive(true);
  if (freshStart) LevelFrontendController::HintEvent(Hint::bet, {});
  // Works on a copy, so adding the right answer leaves the level's own list of wrong ones
  // unchanged.
  std::vector<std::string> options = State::currentLevel->wrongAnswers;
  options.push_back(*State::rightAnswer);
  Utils::Shuffle(options);
  const engine::Ref<ChoseAnAnswerManager> self(*this);
  // The labels are copied because the routine sleeps between options, and the box may be gone when
  // it resumes.
  const std::vector<engine::Ref<engine::Text>> labels = box->buttons;
  for (const auto& label : labels) {
    if (options.empty()) break;
    auto* button = ButtonOf(label);
    // Skipping here leaves the option in the list, so the next usable label receives it.
    if (!button || !label) continue;
    if (auto* animator = button->gameObject().GetComponent<engine::Animator>()) animators->emplace_back(*animator);
    label->text = Upper(options.front());
    // Only the option is lowered, so `rightAnswer` must already be in lower case or no button
    // would count as right.
    const bool right = Lower(options.front()) == *State::rightAnswer;
    const engine::Ref<engine::Button> picked(*button);
    if (right) rightAnswerButton = picked;
    else wrongAnswers->push_back(picked);
    button->AddListener([self, picked, right] {
      if (auto* manager = self.Get()) manager->StartCoroutine(manager->Judge(picked, right));
    });
    options.erase(options.begin());
    // The shared generator keeps its sequence: a reseed here would undo the run's `seed`.
    co_await engine::WaitSeconds{engine::run().random().Range(0.1f, 0.45f)};
    // The scene may have changed during the wait, so the button is checked again before it is
    // shown.
    if (!picked) co_return;
    picked->gameObject().SetActive(true);
    if (!Disclosed()) continue;
    const auto& disclosed = State::infoTosave->disclosedAnswers();
    const std::string text = LabelOf(*picked);
    // After a used chance the first disclosed answer is the forgiven mistake and gets its own
    // animation. Otherwise the disclosed answers were hidden by hints and are hidden again.
    if (State::infoTosave->chanseUsed) {
      if (text == disclosed.front()) Switch(picked.Get(), "WrongOnStart");
    } else if (std::find(disclosed.begin(), disclosed.end(), text) != disclosed.end()) {
      Switch(picked.Get(), "WrongHide");
    }
  }
  // Waits until the loop is done, when `animators` holds the dealt buttons and they can start
  // together.
  if (ChanceWaiting()) Utils::ChanseToMistake(*animators, true);
  *optionsShowed = true;
  *State::isPaused = false;
}

engine::Routine ChoseAnAnswerManager::Judge(engine::Ref<engine::Button> button, bool right) {
  // The first click sets the pause and later ones end here. Only a forgiven mistake lifts it again
  // in this routine.
  if (*State::isPaused) co_return;
  *State::isPaused = true;
  Utils::PlaySound("blup");
  auto* screen = frontendController.Get();
  if (right) {
    if (ChanceWaiting()) {
      *State::completeLvlCoins += State::GetHintPrice(Hint::chance);
      Utils::ChanseToMistake(*animators, false);
    }
    // The screen runs this routine itself, so it goes on alongside the waits below.
    if (screen) screen->StartCoroutine(screen->LevelCompleted(2));
    Switch(button.Get(), "ClickedRight");
    co_await engine::WaitSeconds{1};
    PlayAt("trill", 0.8f);
    ++*wincount;
    engine::Log("Wincount =>" + std::to_string(*wincount));
    co_return;
  }
  Switch(button.Get(), "ClickedFalse");
  if (ChanceWaiting()) {
    Utils::ChanseToMistake(*animators, false);
    mistakeHappend->Raise(Hint::one_option, button ? LabelOf(*button) : std::string());
    *State::isPaused = false;
    co_await engine::WaitSeconds{1};
    PlayAt("error", 0.8f);
    co_return;
  }
  co_await Lose();
}

engine::Routine ChoseAnAnswerManager::Lose() {
  // With bets on, or deduction off, a loss changes nothing here and the sum is 0. Otherwise the
  // level's reward turns into a penalty: 20 becomes -20.
  const GameSettings& settings = Settings();
  *State::completeLvlCoins = settings.useBets || !settings.deductCoinsWhenWrong ? 0 : -*State::completeLvlCoins;
  if (auto* screen = frontendController.Get()) screen->StartCoroutine(screen->LevelCompleted(2));
  co_await engine::WaitSeconds{1};
  PlayAt("error", 0.8f);
  co_await engine::WaitSeconds{0.2};
  Switch(rightAnswerButton.Get(), "Right");
}

// Hides a random wrong option and returns its text, or an empty string if no live button is left.
// The entry leaves the list, so a later call picks another one.
std::string Utils::RemoveOneWrongAnswer(std::vector<engine::Ref<engine::Button>>& items) {
  std::erase_if(items, [](const engine::Ref<engine::Button>& b) { return !b; });
  if (items.empty()) return "";
  Shuffle(items);
  engine::Button* first = items.front().Get();
  Switch(first, "WrongHide");
  items.erase(items.begin());
  PlaySound("delete");
  // Erasing removed only the reference from the list, so the button behind `first` can still be
  // read.
  return LabelOf(*first);
}

// Returns the texts of the hidden options, at most two. Unlike RemoveOneWrongAnswer it leaves
// their entries in `items`.
std::vector<std::string> Utils::RemoveTwoWrongAnswers(std::vector<engine::Ref<engine::Button>>& items) {
  std::erase_if(items, [](const engine::Ref<engine::Button>& b) { return !b; });
  if (items.empty()) return {};
  Shuffle(items);
  std::vector<std::string> hidden;
  // With one wrong option left, that one is hidden.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, items.size()); ++i) {
    Switch(items[i].Get(), "WrongHide");
    hidden.push_back(LabelOf(*items[i]));
  }
  PlaySound("delete");
  return hidden;
}

void Utils::ChanseToMistake(std::vector<engine::Ref<engine::Animator>>& animators, bool value) {
  for (auto& ref : animators)
    if (auto* animator = ref.Get()) animator->SetBool("isLoop", value);
}

}  // namespace PictureQuiz
