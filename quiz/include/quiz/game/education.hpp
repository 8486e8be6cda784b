#pragma once
// The tutorial prompts of the game screen: an arrow beside a control with a short localised text,
// each shown at most once per device (a preference flag per prompt), one at a time, and none for a
// second after one is dismissed. `Education` is the prompter; `EducationPopup` sits on the arrow.
#include <map>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "quiz/content/enums.hpp"

namespace PictureQuiz {

struct EducationParameters {
  enum class Direction { up, down };
  enum class TextShift { center, left, right };

  EducationParameters() = default;
  EducationParameters(float shift, float delay, Direction direction, TextShift textShift)
      : shift(shift), delay(delay), direction(direction), textShift(textShift) {}
  EducationParameters(float shift, float delay, Direction direction, TextShift textShift, int overrideSorting, int extend)
      : shift(shift), delay(delay), direction(direction), textShift(textShift), overrideSorting(overrideSorting), extend(extend) {}

  float shift = 0;
  float delay = 0;
  Direction direction = Direction::up;
  TextShift textShift = TextShift::center;
  int overrideSorting = 0;
  int extend = 0;
};

// The prompt table, by key.
const std::map<LocalizationItemType, EducationParameters>& EducationTable();

// Where a prompt's arrow and text go relative to their target, in world units.
struct PromptPlacement {
  float arrowY = 0;
  float textX = 0, textY = 0;
  float arrowTurn = 0;  // degrees about the screen axis
};
PromptPlacement PlacementOf(const EducationParameters& p);

class Education : public engine::Script<Education> {
 public:
  static void Describe(engine::ClassBuilder<Education>& c) { c.Name("Education"); }

  inline static engine::Static<bool> showing;
  inline static engine::Static<bool> timerSet;

  std::string arrow = "Prefabs/EducationArrow", textField = "Prefabs/EducationTextField";
  engine::Ref<engine::GameObject> main;
  float timer = 0;
  float timeToWait = 1.0f;
  std::map<LocalizationItemType, EducationParameters> educationParams;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Try(LocalizationItemType type, engine::GameObject& hintObjecttransform);
  static void StartTimer();

 private:
  engine::Routine Spawn(LocalizationItemType type, EducationParameters p, engine::Ref<engine::GameObject> target);
};

class EducationPopup : public engine::Script<EducationPopup> {
 public:
  static void Describe(engine::ClassBuilder<EducationPopup>& c) { c.Name("EducationPopup"); }

  float timer = 0;
  float timeToWait = 1;
  bool timerSet = true;
  engine::Ref<engine::GameObject> textField;

  void Update() override;
};

}  // namespace PictureQuiz
