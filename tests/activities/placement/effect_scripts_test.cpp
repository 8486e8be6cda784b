// The small effect scripts, as their scenes run them.
#include <gtest/gtest.h>

#include "activities/placement/effect_scripts.hpp"
#include "engine/testing/test_run.hpp"

namespace {

// The typewriter: one character (a code point) every 0.125 s, then the button above it.
struct TypewriterCase {
  const char* name;
  std::string story;
  int characters;
  bool withButton;
};

const TypewriterCase kTypewriterCases[] = {
    {"an empty label enables its button at once", "", 0, true},
    {"n characters take n times 0.125 s", "Hello", 5, true},
    {"Hindi is typed by code points, never half a letter", "नमस्ते", 6, true},
    {"without a button above it, it still types", "Hi", 2, false},
};

TEST(UITextTypeWriter, TypesEachCodePointThenEnablesItsButton) {
  for (const auto& c : kTypewriterCases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestRun t;
    auto& holder = t->CreateObject("Button");
    holder.SetActive(false);
    const engine::Ref<engine::Button> button = c.withButton ? &holder.AddComponent<engine::Button>() : nullptr;
    auto& label = t->CreateObject("Label", &holder.scene());
    label.transform().SetParent(&holder.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.text = c.story;
    label.AddComponent<UITextTypeWriter>();
    holder.SetActive(true);
    EXPECT_EQ(text.text, engine::Utf8Prefix(c.story, c.characters > 0 ? 1 : 0)) << "the first shows at once";
    if (button) {
      EXPECT_EQ(button->interactable, c.characters == 0);
    }
    for (int shown = 1; shown < c.characters; ++shown) {
      t.Wait(UITextTypeWriter::kSecondsPerCharacter);
      EXPECT_EQ(engine::Utf8Length(text.text), shown + 1);
      EXPECT_EQ(text.text, engine::Utf8Prefix(c.story, shown + 1));
      if (button) {
        EXPECT_FALSE(button->interactable);
      }
    }
    t.Wait(UITextTypeWriter::kSecondsPerCharacter + 0.02);
    EXPECT_EQ(text.text, c.story);
    if (button) {
      EXPECT_TRUE(button->interactable);
    }
  }
}

engine::Animator& AnimatorWithPress(engine::GameObject& object) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddState("Normal", 1);
  animator.AddParameter({.name = "isPressed", .type = engine::AnimatorParameterType::Bool});
  animator.AddParameter({.name = "Speed", .type = engine::AnimatorParameterType::Float, .defaultValue = 1});
  return animator;
}

TEST(ButtonAnim, PressedWhileTheFingerIsDownAndUnpressedWhenEnabled) {
  engine::testing::TestRun t;
  auto& object = t->CreateObject("PlayButton");
  auto& animator = AnimatorWithPress(object);
  auto& anim = object.AddComponent<ButtonAnim>();
  anim.OnPointerDown({});
  EXPECT_TRUE(animator.GetBool("isPressed"));
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(animator.GetBool("isPressed")) << "enabled while pressed starts unpressed";
  anim.OnPointerDown({});
  anim.OnPointerUp({});
  EXPECT_FALSE(animator.GetBool("isPressed"));
}

TEST(OnEndAnimation, EachEventEndsTheAnimationItsWay) {
  engine::testing::TestRun t;
  auto& object = t->CreateObject("Effect");
  auto& animator = AnimatorWithPress(object);
  auto& hooks = object.AddComponent<OnEndAnimation>();
  hooks.StopAni();
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  hooks.DisableAni();
  EXPECT_FALSE(animator.enabled());
  hooks.Disable();
  EXPECT_FALSE(object.activeSelf());
  const engine::Ref<engine::GameObject> alive(object);
  hooks.Destroy();
  t.Frames(1);
  EXPECT_FALSE(alive);
}

}  // namespace
