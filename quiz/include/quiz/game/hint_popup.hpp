#pragma once
// The game screen's hint panel: the three paid hints of the level's answer mode with their
// prices, and the share button. While it is open the screen is paused; each opening decides from
// the saved category state which hints may still be used.
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/enums.hpp"
#include "quiz/game/quiz_event.hpp"

namespace PictureQuiz {

class HintPopup : public engine::Script<HintPopup> {
 public:
  static void Describe(engine::ClassBuilder<HintPopup>& c);

  std::array<engine::Ref<engine::Button>, 3> buttons;
  engine::Ref<engine::Button> share;

  inline static engine::Static<QuizEvent<HintPopup&>> OnHintPopupClicked;
  // The prices must be refreshed at the next opening; the button handlers exist already.
  inline static engine::Static<bool> needRestart;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  void ChangeButtonText(engine::Button& but, LocalizationItemType key);
  void AllDisable();
  void Close();

 private:
  void ApplyChoiceRules();
};

}  // namespace PictureQuiz
