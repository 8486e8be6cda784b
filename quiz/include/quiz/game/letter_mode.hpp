#pragma once
// The letter-tile answer mode's two small behaviours: a tile of the board, and an answer field
// that takes a tile's letter. The actions on them are `Utils` operations (game_controller.hpp).
#include <functional>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/game/quiz_event.hpp"

namespace PictureQuiz {

class Letter : public engine::Script<Letter> {
 public:
  static void Describe(engine::ClassBuilder<Letter>& c) { c.Name("Letter").Method("OnClick", &Letter::OnClick); }

  engine::Ref<engine::Text> textField;
  QuizEvent<Letter&> Clicked;

  void OnClick() { Clicked.Raise(*this); }
  std::string letter() const { return textField ? textField->text : ""; }
};

class LetterField : public engine::Script<LetterField>,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  static void Describe(engine::ClassBuilder<LetterField>& c);
  // How far a finger must move sideways over the fields before they are cleared.
  static constexpr float kSwipeClearPixels = 200;

  engine::Ref<engine::Text> text;
  bool isEmpty = true;
  bool isLocked = false;
  bool isLast = false;
  bool isDragged = false;
  engine::Ref<Letter> letterReference;

  void OnRightAnswer();
  void OnWrongAnswer();

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;
};

}  // namespace PictureQuiz
