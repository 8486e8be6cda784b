#pragma once
// Puts one interface text of the chosen quiz into the text field of its object, once the quiz's
// data is ready.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/enums.hpp"

namespace PictureQuiz {

class LocalizedText : public engine::Script<LocalizedText> {
 public:
  static void Describe(engine::ClassBuilder<LocalizedText>& c);

  LocalizationItemType key = LocalizationItemType::empty;
  bool toUpperCase = false;
  bool toLowerCase = false;
  engine::Ref<engine::Text> text;

  void Awake() override;
  void Start() override;
  void SetValue();

 private:
  engine::Routine SetWhenReady();
};

}  // namespace PictureQuiz
