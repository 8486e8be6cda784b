/*
 * Prepares the data of one level, keeps it in static fields that the screen and the reveal host
 * read, and records progress. Awake subscribes to the hint, mistake, completion and popup events
 * and then runs Initialize, which derives the answer rows, hint prices and shuffled letters.
 * IsLevelReady is raised after that and lets the screen's Spawn go on. During play the hint events
 * change infoTosave, and a save hands that record to the subscribers of OnDataSave.
 */
#include "quiz/game/level_state_controller.hpp"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "quiz/game/chose_an_answer.hpp"
#include "quiz/game/education.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/hint_popup.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_frontend_controller.hpp"

namespace PictureQuiz {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Words(const std::string& answer) {
  std::vector<std::string> words;
  std::size_t from = 0;
  for (std::size_t at; (at = answer.find(' ', from)) != std::string::npos; from = at + 1) words.push_back(answer.substr(from, at - from));
  words.push_back(answer.substr(from));
  return words;
}

// Joins the first `count` words with underscores; `count` must not exceed the number of words.
std::string Joined(const std::vector<std::string>& words, std::size_t count) {
  std::string row;
  for (std::size_t i = 0; i < count; ++i) row += (i ? "_" : "") + words[i];
  return row;
}

// "_" alternately in front and behind, the first in front, up to `length`.
std::string Padded(std::string row, std::size_t length) {
  for (bool front = true; row.size() < length; front = !front) row = front ? "_" + row : row + "_";
  return row;
}

// Halves go to the even neighbour.
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

int Ceil(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

void LevelStateController::Describe(engine::ClassBuilder<LevelStateController>& c) {
  // Ahead of the screen's behaviours, which read the level as they wake.
  c.Name("LevelStateController")
      .Order(-10)
      .Method("GetHintPrice", &LevelStateController::HintPrice)
      .Method("CompleteLvlCoins", &LevelStateController::LevelCoins)
      .Method("IsPaused", &LevelStateController::Paused)
      .Method("TwoLineRightAnswer", &LevelStateController::TwoLineAnswer);
}

void LevelStateController::Awake() {
  *isPaused = true;
  *IsLevelReady = false;
  *GameController::LevelReady = [] { return *IsLevelReady; };
  const engine::Ref<LevelStateController> self(*this);
  // The position in this list matters, because OnDestroy unsubscribes by index, 0 to 3, each from
  // its own event.
  subscriptions_ = {
      LevelFrontendController::OnHintUsed->Subscribe([self](Hint hint, const HintData& data) {
        if (auto* state = self.Get()) state->SetLevelState(hint, data);
      }),
      ChoseAnAnswerManager::mistakeHappend->Subscribe([self](Hint hint, const HintData& data) {
        if (auto* state = self.Get()) state->SetLevelState(hint, data);
      }),
      LevelFrontendController::OnLevelComplete->Subscribe([] { SetNewGameState(); }),
      HintPopup::OnHintPopupClicked->Subscribe([self](HintPopup& popup) {
        if (auto* state = self.Get()) state->ProvideHintsCost(popup);
      }),
  };
  frontendController = engine::run().FindObjectOfType<LevelFrontendController>();
  Initialize();
}

void LevelStateController::OnDestroy() {
  // The list is empty if Awake has not run, and then there are no ids to give back.
  if (subscriptions_.size() == 4) {
    LevelFrontendController::OnHintUsed->Unsubscribe(subscriptions_[0]);
    ChoseAnAnswerManager::mistakeHappend->Unsubscribe(subscriptions_[1]);
    LevelFrontendController::OnLevelComplete->Unsubscribe(subscriptions_[2]);
    HintPopup::OnHintPopupClicked->Unsubscribe(subscriptions_[3]);
  }
  subscriptions_.clear();
  SaveCurrentGameState();
}

// The argument is ignored, so the state is saved both on going into the background and on coming
// back.
void LevelStateController::OnApplicationPause(bool /*paused*/) { SaveCurrentGameState(); }
void LevelStateController::OnApplicationQuit() { SaveCurrentGameState(); }

// The steps build on each other: the row layout needs the lowered answer, the hint prices need the
// reward and the letter count, and the letter list needs both forms of the answer. Moving one up
// would make it work with the values of the level before.
void LevelStateController::Initialize() {
  try {
    auto* controller = Controller();
    if (!controller || !controller->gameSettings) throw std::runtime_error("no quiz controller");
    const GameSettings& settings = *controller->gameSettings;
    *infoTosave = controller->CurrentCategory.savedData;
    *currentLevel = controller->CurrentLevel();
    *twoLineRightAnswer = "";
    *rightAnswer = Lower(currentLevel->rightAnswer);
    *twoLineRightAnswer = GetSecondLine(*rightAnswer);
    std::string noSpaces = *rightAnswer;
    std::erase(noSpaces, ' ');
    if (settings.rightToLeftWords) std::reverse(noSpaces.begin(), noSpaces.end());
    *rightAnswerNoSpaces = noSpaces;
    *imageText = currentLevel->imageText;
    *imageDescription = currentLevel->imageDescription;
    *completeLvlCoins = currentLevel->reward;
    auto& cost = *hintsCost;
    cost[Hint::complete] = settings.solveTaskCost;
    cost[Hint::pixelate] = settings.pixelateCost;
    cost[Hint::plank] = settings.plankCost;
    cost[Hint::erasure] = settings.erasureCost;
    // This applies to a level resumed with its stake already placed. It has to follow the reward
    // assignment above, because it replaces the reward with twice the stake.
    if (settings.useBets && infoTosave->levelBet != 0) PrepareSingleChoiceModeState(infoTosave->levelBet);
    PrepareInputModeState();
    *fullList = CreateListOfLetters(controller->RandomLetters);
    // The list comes back with the answer's letters in front and in order, so without the shuffle
    // the board would give the answer away.
    Utils::Shuffle(*fullList);
  } catch (const std::exception&) {
    // The failure is only logged and IsLevelReady is still set below, since the screen's Spawn
    // would otherwise wait forever.
    engine::Log("Start the game from 'StartMenu' scene. Or some references are broken");
  }
  if (Settings().enableEducation && Controller()) {
    auto& education = gameObject().AddComponent<Education>();
    *educ = engine::Ref<Education>(education);
  }
  *IsLevelReady = true;
  if (auto* controller = Controller()) StartCoroutine(controller->prepareNextLevelData());
}

// A hint without an entry costs 0. Looking it up with find keeps the query from adding entries to
// the map.
int LevelStateController::GetHintPrice(Hint hint) {
  const auto found = hintsCost->find(hint);
  return found == hintsCost->end() ? 0 : found->second;
}

std::string LevelStateController::GetSecondLine(const std::string& answer) {
  return GetSecondLine(answer, Settings().addSecondLineAfterXLetters);
}

// Splits a long answer into two rows, returned as one string, or gives "" when one row is enough.
// Words are collected from the end while they fit: with a limit of 10, "the lion king" gives
// "lion_king" (9) below and leaves "the", which is padded to 9, so the result is
// "___the___lion_king".
std::string LevelStateController::GetSecondLine(const std::string& answer, int maxLetters) {
  const auto words = Words(answer);
  const std::size_t x = static_cast<std::size_t>(std::max(0, maxLetters));
  if (words.size() < 2 || answer.size() <= x) return "";
  std::string second, cut;
  std::size_t stop = words.size();  // the first word, from the end, that did not fit
  for (std::size_t i = words.size(); i-- > 0;) {
    const std::string candidate = second.empty() ? words[i] : words[i] + "_" + second;
    if (candidate.size() > x) {
      cut = candidate;
      stop = i;
      break;
    }
    second = candidate;
  }
  std::string first = Joined(words, stop + 1);
  // If the upper row is over the limit and no shorter than the lower row would be with the next
  // word, that word moves down. With a limit of 8, "green silver tower" has "green_silver" and
  // "silver_tower", both 12 long, so "green" stays above and is padded to 12:
  // "____green___silver_tower".
  if (first.size() >= cut.size() && first.size() > x) {
    first = Joined(words, stop);
    second = cut;
    if (second.size() > first.size()) first = Padded(first, second.size());
  } else if (first.size() < second.size()) {
    first = Padded(first, second.size());
  } else {
    second = Padded(second, first.size());
  }
  return first + second;
}

// Sets rightAnswerList, gaps included, as a side effect and returns the letters for the tiles.
// With fullLettersCount 14, "newyork" brings 7 letters and gets 7 random ones; an answer of 14 or
// more gets none.
std::vector<char> LevelStateController::CreateListOfLetters(const std::vector<char>& rndList) {
  const std::string& laid = twoLineRightAnswer->empty() ? *rightAnswer : *twoLineRightAnswer;
  std::vector<char> answer(laid.begin(), laid.end());
  if (Settings().rightToLeftWords) std::reverse(answer.begin(), answer.end());
  *rightAnswerList = answer;
  const int extra = std::max(0, Settings().fullLettersCount - static_cast<int>(rightAnswerNoSpaces->size()));
  std::vector<char> letters(rightAnswerNoSpaces->begin(), rightAnswerNoSpaces->end());
  std::vector<char> pool;
  for (int i = 0; i < extra && !rndList.empty(); ++i) {
    // Drawn letters leave the pool, which is refilled only when it runs out, so an entry of
    // rndList is not drawn again before all the others have been.
    if (pool.empty()) pool = rndList;
    const int at = engine::run().random().Range(0, static_cast<int>(pool.size()));
    letters.push_back(pool[static_cast<std::size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  return letters;
}

// Derives two prices from the cost of the full solution, so that cost must be set first. From 100
// coins up they are rounded up to tens: 100 coins and 7 letters give 55.6 -> 60 for excess and
// 35.7 -> 40 for one_letter. The cap keeps a short answer from costing more than the solution, and
// the minimum length of 1 avoids a division by zero.
void LevelStateController::PrepareInputModeState() {
  const int c = GetHintPrice(Hint::complete);
  const float whole = static_cast<float>(c);
  const float length = static_cast<float>(std::max<std::size_t>(1, rightAnswerNoSpaces->size()));
  auto& cost = *hintsCost;
  if (c >= 100) {
    cost[Hint::excess] = std::min(c, Ceil(whole / 1.8f / 10) * 10);
    cost[Hint::one_letter] = std::min(c, Ceil(whole * 2.5f / length / 10) * 10);
  } else {
    cost[Hint::excess] = std::min(c, Ceil(whole / 1.8f));
    cost[Hint::one_letter] = std::min(c, Ceil(whole * 2.5f / length));
  }
}

// Prices the choice hints from the stake, or from the level's coins when the stake is 0. With bets
// on, a stake of 50 sets the win to 100 and the prices to 25, 45 and 30. A stake of 25 gives 12.5,
// rounded to 12, and then 22 and 14.
void LevelStateController::PrepareSingleChoiceModeState(int reward) {
  const GameSettings& settings = Settings();
  auto& cost = *hintsCost;
  cost[Hint::bet] = reward;
  int r = reward;
  if (reward == 0) r = *completeLvlCoins;
  else if (settings.useBets) *completeLvlCoins = 2 * reward;
  else infoTosave->levelBet = reward;
  const float x = settings.useBets ? static_cast<float>(r) * 0.5f
                                   : (settings.deductCoinsWhenWrong ? 1.2f : 1.0f) * static_cast<float>(r) / 2.8f;
  const int n = RoundEven(x);
  cost[Hint::one_option] = n;
  cost[Hint::two_options] = RoundEven(static_cast<float>(n) * 1.8f);
  cost[Hint::chance] = RoundEven(static_cast<float>(n) * 1.2f);
}

// Records a hint so that it can be restored later. Planks and mask path replace the earlier value,
// as they describe the whole state, while disclosed answers are added to the list. Data of an
// unexpected type leaves the record unchanged.
void LevelStateController::SetLevelState(Hint hint, const HintData& data) {
  LevelInfo& info = *infoTosave;
  switch (hint) {
    case Hint::one_letter: ++info.lettersOppened; break;
    case Hint::excess: info.isLettersRemoved = true; break;
    case Hint::complete: break;
    case Hint::pixelate: ++info.openedPictures; break;
    case Hint::plank:
      if (const auto* planks = std::get_if<std::vector<int>>(&data)) info.openedPlanks = *planks;
      break;
    case Hint::erasure:
      if (const auto* path = std::get_if<std::string>(&data)) info.maskPath = *path;
      break;
    case Hint::one_option:
      if (const auto* text = std::get_if<std::string>(&data)) info.disclosedAnswers().push_back(*text);
      break;
    case Hint::two_options:
      if (const auto* texts = std::get_if<std::vector<std::string>>(&data))
        for (const auto& text : *texts) info.disclosedAnswers().push_back(text);
      break;
    case Hint::chance: info.chanseUsed = true; break;
    case Hint::bet: info.levelBet = GetHintPrice(Hint::bet); break;
  }
}

void LevelStateController::ProvideHintsCost(HintPopup& popup) {
  const bool choice = IsChoiceLevel();
  // Before a stake is placed the prices have no basis yet, so the buttons show 0.
  const bool noStakeYet = choice && Settings().useBets && infoTosave->levelBet == 0;
  for (int i = 0; i < 3; ++i) {
    auto* button = popup.buttons[static_cast<std::size_t>(i)].Get();
    if (!button) continue;
    const Hint hint = static_cast<Hint>(choice ? 6 + i : i);
    Utils::SetUpCost(button->gameObject(), noStakeYet ? 0 : GetHintPrice(hint));
  }
}

// A level that ends with no gain is noted before the counter moves on: level 4 with -20 coins is
// stored as {4, -20}, and then currentLevel becomes 5. Hints are reset and coins booked before the
// save, so the saved record already belongs to the next level.
void LevelStateController::SetNewGameState() {
  *isPaused = true;
  LevelInfo& info = *infoTosave;
  if (*completeLvlCoins <= 0) info.failedLevels.push_back({info.currentLevel, *completeLvlCoins});
  ++info.currentLevel;
  info.ResetHints();
  if (auto* controller = Controller()) controller->EarnCoins(*completeLvlCoins, false);
  SaveCurrentGameState();
}

void LevelStateController::SaveCurrentGameState() {
  // The erasure mode's mask writer stays subscribed for the whole level: it leaves by itself after
  // the scene's last save, so scratching paid for after an early save is written too.
  OnDataSave->Raise(*infoTosave);
}

// Does nothing when education is switched off, because educ is then not set, or when there is no
// target to point at.
void LevelStateController::TryToEducate(LocalizationItemType type, engine::GameObject* target) {
  if (auto* education = educ->Get(); education && target) education->Try(type, *target);
}

}  // namespace PictureQuiz
