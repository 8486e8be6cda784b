#pragma once
// The choice answer mode: a level with more than two wrong answers is answered by picking one of
// the shuffled options, after a stake when the quiz uses stakes. `BetBox` offers the four stakes,
// `ChoseAnAnswerBox` holds the option labels; the hints are `Utils` operations.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/records.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/game/quiz_event.hpp"

namespace PictureQuiz {

class LevelFrontendController;

class BetBox : public engine::Script<BetBox> {
 public:
  static void Describe(engine::ClassBuilder<BetBox>& c) { c.Name("BetBox"); }
  std::vector<engine::Ref<engine::Text>> buttons;  // stake labels; their parents are the stake buttons
  engine::Ref<engine::Button> betBut;
  void Awake() override;
};

class ChoseAnAnswerBox : public engine::Script<ChoseAnAnswerBox> {
 public:
  static void Describe(engine::ClassBuilder<ChoseAnAnswerBox>& c) { c.Name("ChoseAnAnswerBox"); }
  std::vector<engine::Ref<engine::Text>> buttons;  // option labels; their parents are the option buttons
};

class ChoseAnAnswerManager : public engine::Script<ChoseAnAnswerManager> {
 public:
  static void Describe(engine::ClassBuilder<ChoseAnAnswerManager>& c);

  engine::Ref<BetBox> betBox;
  engine::Ref<ChoseAnAnswerBox> answerBox;
  engine::Ref<engine::Button> rightAnswerButton;
  engine::Ref<engine::Button> currentSelection;
  bool freshStart = true;
  engine::Ref<LevelFrontendController> frontendController;

  inline static engine::Static<std::vector<engine::Ref<engine::Button>>> wrongAnswers;
  inline static engine::Static<QuizEvent<Hint, const HintData&>> mistakeHappend;
  inline static engine::Static<std::vector<engine::Ref<engine::Animator>>> animators;
  inline static engine::Static<bool> optionsShowed;
  // Right answers of the quiz run, in both answer modes.
  inline static engine::Static<int> wincount;

  void Awake() override;
  void Initialize(const LevelInfo& data);

  // Bound for scripts.
  int Wincount() { return *wincount; }

 private:
  void OfferStakes();
  void ChooseStake(engine::Button& button, int stake);
  void ConfirmStake();
  engine::Routine ShowOptions();
  engine::Routine Judge(engine::Ref<engine::Button> button, bool right);
  engine::Routine Lose();
  // The second chance was bought and has not absorbed a wrong pick yet.
  static bool ChanceWaiting();
};

}  // namespace PictureQuiz
