#pragma once
// One-line behaviours that give UI objects the tags by which quiz code finds them (the main
// canvas that popups go under, the coins counter, the top bar...).
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"

namespace PictureQuiz {

template <class Self>
class TagAtStart : public engine::Script<Self> {
 public:
  static void Describe(engine::ClassBuilder<Self>& c) { c.Name(std::string(Self::kClassName)); }
  void Start() override { this->gameObject().tag = std::string(Self::kTag); }
};

#define QUIZ_TAG_BEHAVIOUR(ClassName, TagText)                      \
  class ClassName : public TagAtStart<ClassName> {                  \
   public:                                                          \
    static constexpr std::string_view kClassName = #ClassName;      \
    static constexpr std::string_view kTag = TagText;               \
  };

QUIZ_TAG_BEHAVIOUR(AddTagsAnswer, "answer")
QUIZ_TAG_BEHAVIOUR(AddTagsCoinText, "coinText")
QUIZ_TAG_BEHAVIOUR(AddTagsErasureCanvas, "erasureCanvas")
QUIZ_TAG_BEHAVIOUR(AddTagsHintsP, "hints_p")
QUIZ_TAG_BEHAVIOUR(AddTagsLetters, "letters")
QUIZ_TAG_BEHAVIOUR(AddTagsMainCanvas, "main_canvas")
QUIZ_TAG_BEHAVIOUR(AddTagsMenuP, "menu_p")
QUIZ_TAG_BEHAVIOUR(AddTagsTask, "task")
QUIZ_TAG_BEHAVIOUR(AddTagsTopElem, "top_elem")
QUIZ_TAG_BEHAVIOUR(AddTagsWinImage, "winImage")
QUIZ_TAG_BEHAVIOUR(AddTagsWinP, "win_p")
#undef QUIZ_TAG_BEHAVIOUR

}  // namespace PictureQuiz
