// The small effect scripts, as their scenes run them.
#include <gtest/gtest.h>

#include "activities/placement/effect_scripts.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"

namespace {

// The typewriter: one character (a code point) every 0.125 s, then the button above it.
struct TypewriterCase {
  const char* name;
  std::string story;
  // Counted in code points, not bytes or visible letters: the Hindi word has 6, though it takes 18
  // bytes in UTF-8.
  int characters;
  // If false, the parent object carries no button and the script has nothing to enable.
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
    // Kept inactive while it is put together, so the script does not start before its text, its
    // parent and the button are in place. Activating it below starts the typing.
    holder.SetActive(false);
    const engine::Ref<engine::Button> button = c.withButton ? &holder.AddComponent<engine::Button>() : nullptr;
    auto& label = t->CreateObject("Label", &holder.scene());
    label.transform().SetParent(&holder.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.text = c.story;
    label.AddComponent<UITextTypeWriter>();
    holder.SetActive(true);
    // The prefix is one character long, or empty for an empty story, and no frame has to pass for
    // it.
    EXPECT_EQ(text.text, engine::Utf8Prefix(c.story, c.characters > 0 ? 1 : 0)) << "the first shows at once";
    if (button) {
      EXPECT_EQ(button->interactable, c.characters == 0);
    }
    // The first character is already up, so n characters need n - 1 waits to show in full. For
    // "Hello" the loop runs four times and ends at 4 x 0.125 = 0.5 s with the text complete but
    // the button still off.
    for (int shown = 1; shown < c.characters; ++shown) {
      t.Wait(UITextTypeWriter::kSecondsPerCharacter);
      EXPECT_EQ(engine::Utf8Length(text.text), shown + 1);
      EXPECT_EQ(text.text, engine::Utf8Prefix(c.story, shown + 1));
      if (button) {
        EXPECT_FALSE(button->interactable);
      }
    }
    // The button follows one interval after the last character, for "Hello" at 0.625 s. The extra
    // 0.02 s keeps the check from falling just before that moment.
    t.Wait(UITextTypeWriter::kSecondsPerCharacter + 0.02);
    EXPECT_EQ(text.text, c.story);
    if (button) {
      EXPECT_TRUE(button->interactable);
    }
  }
}

// Builds the animator both script tests share. Speed starts at 1, so that a stop to 0 can be seen.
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
  // The handlers are called directly, so no camera, screen position or touch is needed.
  anim.OnPointerDown({});
  EXPECT_TRUE(animator.GetBool("isPressed"));
  // Switching the object off while pressed means that the release may not reach it. Enabling
  // clears the flag, or the button would come back looking held down.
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
  // The calls go from the mildest to the most final: stop the speed, switch off the animator,
  // switch off the object, destroy it. Any other order would leave the earlier checks nothing to
  // look at.
  hooks.StopAni();
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  hooks.DisableAni();
  EXPECT_FALSE(animator.enabled());
  hooks.Disable();
  EXPECT_FALSE(object.activeSelf());
  // A Ref turns empty when its object is destroyed, so it can be asked afterwards, while the plain
  // reference must not be touched.
  const engine::Ref<engine::GameObject> alive(object);
  hooks.Destroy();
  // The destruction is checked after a frame and not straight after the call.
  t.Frames(1);
  EXPECT_FALSE(alive);
}

TEST(HandleParticleSystem, TheEffectFollowsItsScaleFactorFromItsStartingScale) {
  engine::testing::TestRun t;
  auto& object = t->CreateObject("Sparkles");
  // A starting scale other than 1 shows that the factor multiplies it: 2 x 1 stays 2 and 2 x 0 is
  // 0. Had the factor been used as the scale itself, the first check would find 1.
  object.transform().SetLocalScale({2, 2, 2});
  object.AddComponent<engine::ParticleSystem>();
  auto& follow = object.AddComponent<HandleParticleSystem>();
  // Gives the script time to note the starting scale before the factor changes.
  t.Frames(2);
  EXPECT_TRUE((object.transform().localScale() == engine::Vector3{2, 2, 2})) << "factor 1 keeps the scale it had";
  follow.scaleFactor = 0;
  t.Frames(1);
  EXPECT_TRUE(object.transform().localScale() == engine::Vector3{}) << "factor 0 shrinks it to nothing";
}

TEST(TextureAnim, TheOffsetGrowsByTheFixedStepsAndStandsStillWithoutSpeed) {
  for (float speed : {0.0f, 0.1f}) {
    engine::testing::TestRun t;
    auto& object = t->CreateObject("Water");
    auto& anim = object.AddComponent<TextureAnim>();
    anim.water = std::make_shared<engine::Material>(engine::Shader{.name = "Water", .properties = {"_MainTex"}});
    // The offset starts away from zero, so the test also shows that the movement is added to it
    // and does not replace it.
    anim.water->SetMainTextureOffset({0.5f, 0.25f});
    anim.speedX = anim.speedY = speed;
    t.Wait(1);
    const auto offset = anim.water->mainTextureOffset();
    // Expects about fifty fixed steps in the second. With a step of 0.02 s, a speed of 0.1 moves x
    // from 0.5 to 0.5 + 0.1 x 0.02 x 50 = 0.6, and the tolerance allows for a few steps more or
    // fewer.
    EXPECT_NEAR(offset.x, 0.5f + speed * t->clock().fixedDeltaTime * 50, 0.011f);
    EXPECT_NEAR(offset.y, 0.25f + speed * t->clock().fixedDeltaTime * 50, 0.011f);
  }
}

}  // namespace

namespace {

class Pointed : public engine::Script<Pointed> {
 public:
  // Writes its argument to the log, which is where the test sees whether and with what value it
  // was called.
  void Fact(int index) { engine::Log("fact " + std::to_string(index)); }
  // Registers the method under its name, since the click binding finds it by that string.
  static void Describe(engine::ClassBuilder<Pointed>& c) { c.Name("Pointed").Method("Fact", &Pointed::Fact); }
};

// A finger that goes down on the pointer's collider and lifts over it calls the bound handlers.
TEST(ActionOnMeshClick, APressReleasedOverTheColliderCallsItsHandlers) {
  engine::testing::TestRun t;
  auto& camera = t->CreateObject("ARCamera");
  // The tag marks this camera as the main one.
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  auto& pointer = t->CreateObject("pointer0");
  // Straight ahead of the camera, which stays at the origin, so the middle of the screen hits the
  // collider.
  pointer.transform().SetPosition({0, 0, 5});
  pointer.AddComponent<engine::BoxCollider>();
  auto& listener = t->CreateObject("viewer").AddComponent<Pointed>();
  // The argument is bound as text and arrives as the number 2, which makes the log line "fact 2".
  pointer.AddComponent<ActionOnMeshClick>().OnClick.Bind(engine::Ref<engine::Behaviour>(listener), "Fact", {"2"});
  t.Frames(1);
  const engine::Vector2 centre{static_cast<float>(t->screen().width()) / 2, static_cast<float>(t->screen().height()) / 2};
  // The finger beside the pointer comes first, because a logged line stays in the log and would
  // spoil a later check that it is absent.
  t->input().BeginTouch(0, {10, 10});
  t.Frames(1);
  t->input().EndTouch(0);
  t.Frames(1);
  EXPECT_FALSE(t.Logged("fact 2")) << "a finger beside the pointer calls nothing";
  t->input().BeginTouch(0, centre);
  t.Frames(1);
  t->input().EndTouch(0);
  t.Frames(1);
  EXPECT_TRUE(t.Logged("fact 2"));
}

}  // namespace
