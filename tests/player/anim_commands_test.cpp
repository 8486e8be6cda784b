// The player's `expect anim` on a small panel scene of the test's own: a button fires the panel
// animator's trigger, the panel slides in, and its end event and placement follow.
#include <gtest/gtest.h>

#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "play.hpp"

namespace {

// Two strings elsewhere refer to this script's methods: the button binds to Open, and the SlideIn
// event names Arrived.
class PanelScript : public engine::Script<PanelScript> {
 public:
  // Needs an Animator on the same object, and the string has to match the trigger that BuildPanels
  // adds.
  void Open() { gameObject().GetComponent<engine::Animator>()->SetTrigger("open"); }
  void Arrived() { engine::Log("panel arrived"); }
  static void Describe(engine::ClassBuilder<PanelScript>& c) {
    c.Name("PanelScript").Method("Open", &PanelScript::Open).Method("Arrived", &PanelScript::Arrived);
  }
};

// Creates the object through the current run and then parents it; returning the reference lets
// BuildPanels chain AddComponent and SetActive.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  auto& o = engine::run().CreateObject(name);
  o.transform().SetParent(&parent.transform());
  return o;
}

void BuildPanels(engine::Scene& s) {
  auto& canvas = s.CreateObject("Canvas");
  auto& panel = Child(canvas, "Panel");
  auto& script = panel.AddComponent<PanelScript>();
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.AddState("Hidden", 0);
  // The event sits at 0.5, the very end of a state 0.5 long, and atEnd places Card at 0, 0, 0 and
  // turns it on.
  animator.AddState({.name = "SlideIn",
                     .length = 0.5,
                     .events = {{0.5, "Arrived"}},
                     .atEnd = {{"Card", engine::Vector3{0, 0, 0}, true}}});
  animator.AddParameter({"open", engine::AnimatorParameterType::Trigger});
  animator.AddTransition({.from = "Hidden", .to = "SlideIn", .conditions = {{"open"}}});
  // Starts off, so the later check that Card is active can pass only once SlideIn has ended.
  Child(panel, "Card").SetActive(false);
  Child(canvas, "OpenButton").AddComponent<engine::Button>().Bind(script, "Open");

  // An animator on an inactive object: its state must still be reported.
  auto& closed = Child(canvas, "ClosedPanel");
  closed.AddComponent<engine::Animator>().AddState("Closed", 1);
  closed.SetActive(false);
}

using playtest::Has;

playtest::Result Play(const std::string& text) {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Panels", BuildPanels);
  options.build = build;
  return playtest::Play(text, options);
}

// The wait of 1s outlasts the 0.5 s of SlideIn, so by the log and active checks the event has
// fired and the end placement is applied.
TEST(PlayerAnim, ExpectAnimFollowsTheAnimatorThroughItsTransitions) {
  auto r = Play(
      "boot\n"
      "expect anim Canvas/Panel Hidden\n"
      "expect inactive */Card\n"
      "tap Canvas/OpenButton\n"
      "expect anim */Panel SlideIn\n"
      "wait 1s\n"
      "expect log \"panel arrived\"\n"
      "expect active Canvas/Panel/Card\n"
      "expect anim Canvas/ClosedPanel Closed\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "expect ok anim */Panel SlideIn")) << r.output;
}

// Status 1 is an expectation that did not hold, 2 a malformed line, here one without STATE. Each
// case boots afresh with no tap, so the panel is still Hidden.
TEST(PlayerAnim, ExpectAnimFailsWithWhatItFound) {
  struct Case {
    std::string command;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"expect anim Canvas/Panel SlideIn", 1,
       "expected the animator at 'Canvas/Panel' in state 'SlideIn', found 'Hidden'"},
      {"expect anim Canvas/OpenButton Hidden", 1, "'Canvas/OpenButton' has no animator"},
      {"expect anim */Nowhere Hidden", 1, "no object at '*/Nowhere'"},
      {"expect anim Canvas/Panel", 2, "expect: missing STATE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto r = Play("boot\n" + c.command + "\n");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(Has(r, c.message)) << r.output;
  }
}

}  // namespace
