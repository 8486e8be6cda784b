#pragma once
// The hub of the quiz game scene: once the level state is ready it shows the level (the picture
// or a plain background with the level's text, then the letter board or the answer options),
// owns the screen's buttons, carries out the hints chosen in the hint popup, raises the events by
// which hints and the level's end reach the level state and the quiz controller, and ends the
// level with its result popup.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/content/enums.hpp"
#include "quiz/content/records.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/game/quiz_event.hpp"

namespace PictureQuiz {

class HintPopup;
class Letter;
class LetterField;

class LevelFrontendController : public engine::Script<LevelFrontendController> {
 public:
  static void Describe(engine::ClassBuilder<LevelFrontendController>& c);

  engine::Ref<engine::Image> taskImage;
  engine::Ref<engine::Text> taskLevel;
  engine::Ref<engine::GameObject> border, task, main;
  engine::Ref<engine::GameObject> lettersBoard, lettersFields, lettersFields2Row;
  engine::Ref<engine::Button> letterDeleteButton, letterClearButton;
  engine::Ref<engine::Button> menuButton, hintsButton, topCoinsButton;
  engine::Ref<engine::GameObject> hintsPopup, menuPopup, winPopup, simpleWinPopup;
  engine::Ref<engine::GameObject> gameActions, inputActions, menuActions, coinsActions, topMenu;
  engine::Ref<engine::Button> gameAction, gameActionIcon;
  engine::Ref<engine::Button> menuAction, hintAction, coinsAction;
  engine::Ref<engine::Text> actionPrice, balance;
  std::string aimBtn, pixelateBtn;  // sprites of the reveal action button
  engine::Ref<engine::GameObject> textArea, fullTextArea;
  engine::Ref<engine::GameObject> completePopup;
  engine::Ref<engine::Text> Text1;

  std::string letterPrefab, letterFieldPrefab;
  std::vector<engine::Ref<Letter>> letterList;
  std::vector<engine::Ref<LetterField>> letterFieldsList;
  std::string currentAnswer;
  bool shouldFireWrongAnswer = false;
  engine::Ref<engine::Animator> imageAnimator;

  inline static engine::Static<engine::Ref<LevelFrontendController>> Instance;
  inline static engine::Static<engine::Color> levelColor;
  inline static engine::Static<QuizEvent<Hint, const HintData&>> OnHintUsed;
  inline static engine::Static<QuizEvent<>> OnLevelComplete;
  inline static engine::Static<bool> levelCompleted;
  inline static engine::Static<bool> isAnswerEntered;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsImageReady() const;
  bool ImageReady() { return IsImageReady(); }  // bound for scripts
  void UseHint(Hint hint);
  static void HintEvent(Hint hint, const HintData& obj);
  engine::Routine LevelCompleted(float seconds);
  void AddButtonsListeneres(HintPopup& popup);
  void ActivateSimpleMenu(bool taskShift);
  void ClearAll();
  void ClearLast();
  void CheckForSharing();
  void GameReloadAfterFinish();
  // Opens the hint popup or the in-game menu, unless the screen is paused.
  void OpenHints();
  void OpenMenu();

 private:
  engine::Routine Spawn();
  engine::Routine DealLetters(LevelInfo saved);
  void WireEvents();
  void ShowPicture();
  void ShowTexts();
  // The reveal mode the level asks for (pixelate, planks, erasure) starts here with the category's
  // saved state; the modes sit on the picture's object, switched off until then.
  void StartRevealMode(GameMode mode, const LevelInfo& saved);
  // The reveal action button shown with `icon` on it.
  void ShowAction(const std::string& icon);
  void StartFourImages();
  void BuildBoard();
  void CheckAnswer();
  int hintPopupSubscription_ = 0;
};

}  // namespace PictureQuiz
