#pragma once
// The state of the level being played, shared by every part of the game screen through statics
// (the game scene is reloaded for every level while the quiz controller lives on): the answer in
// the forms the answer modes need, the letter board, the hint prices, the level's pay, and the
// category's progress, which it hands to the quiz controller for saving.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"
#include "quiz/content/enums.hpp"
#include "quiz/content/records.hpp"
#include "quiz/game/quiz_event.hpp"

namespace PictureQuiz {

class Education;
class HintPopup;
class LevelFrontendController;

// What a hint hands on: an option's text, several texts, plank numbers or a mask path.
using HintData = std::variant<std::monostate, std::string, std::vector<std::string>, std::vector<int>>;

class LevelStateController : public engine::Script<LevelStateController> {
 public:
  static void Describe(engine::ClassBuilder<LevelStateController>& c);

  inline static engine::Static<std::string> rightAnswer;
  inline static engine::Static<std::string> rightAnswerNoSpaces;
  inline static engine::Static<std::string> twoLineRightAnswer;
  inline static engine::Static<std::string> imageText;
  inline static engine::Static<std::string> imageDescription;
  inline static engine::Static<int> completeLvlCoins;
  inline static engine::Static<bool> isPaused{true};
  inline static engine::Static<std::vector<char>> rightAnswerList;
  inline static engine::Static<std::vector<char>> fullList;
  // Entries are overwritten, never removed; a hint never priced costs 0.
  inline static engine::Static<std::map<Hint, int>> hintsCost;
  inline static engine::Static<LevelInfo> infoTosave;
  inline static engine::Static<QuizEvent<const LevelInfo&>> OnDataSave;
  inline static engine::Static<engine::Ref<Education>> educ;
  inline static engine::Static<bool> IsLevelReady;
  inline static engine::Static<Level> currentLevel;

  engine::Ref<LevelFrontendController> frontendController;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static int GetHintPrice(Hint hint);
  void SetLevelState(Hint hint, const HintData& data);
  void ProvideHintsCost(HintPopup& popup);
  static void SetNewGameState();
  // Raises `OnDataSave` with a copy of `infoTosave`.
  static void SaveCurrentGameState();
  static void PrepareSingleChoiceModeState(int reward);
  static void PrepareInputModeState();
  static std::vector<char> CreateListOfLetters(const std::vector<char>& rndList);
  // The answer laid out on two rows of at most `AddSecondLineAfterXLetters` each, or empty.
  static std::string GetSecondLine(const std::string& answer);
  static std::string GetSecondLine(const std::string& answer, int maxLetters);
  static void TryToEducate(LocalizationItemType type, engine::GameObject* target);
  static void ResetDirectory(const LevelInfo& data) { *infoTosave = data; }
  static LevelInfo GetCurrentState() { return *infoTosave; }
  // A level with more than two wrong answers is answered by choosing an option.
  static bool IsChoiceLevel() { return currentLevel->GetAnswerType() == AnswerType::Variants; }

  // Bound for scripts: the prices and the level by name.
  int HintPrice(Hint hint) { return GetHintPrice(hint); }
  int LevelCoins() { return *completeLvlCoins; }
  bool Paused() { return *isPaused; }
  std::string TwoLineAnswer() { return *twoLineRightAnswer; }

 private:
  void Initialize();
  std::vector<int> subscriptions_;  // OnHintUsed, mistakeHappend, OnLevelComplete, OnHintPopupClicked
};

}  // namespace PictureQuiz
