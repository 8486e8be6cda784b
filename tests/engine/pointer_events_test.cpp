// Pointer events from a finger pressed on UI elements: which object takes each event, and when a
// press is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/ui.hpp"
#include "pointer_probes.hpp"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// A pad of move buttons as a scene binds them: enter presses, exit releases, with the button's id.
class Pad : public engine::Script<Pad> {
 public:
  // Bindings find methods by these strings, so they must match the names given to Bind in the
  // trigger test. The bound text "0" arrives as the int 0.
  static void Describe(engine::ClassBuilder<Pad>& c) {
    c.Name("Pad").Method("OnTouchEnter", &Pad::OnTouchEnter).Method("OnTouchExit", &Pad::OnTouchExit);
  }
  void OnTouchEnter(int id) { engine::Log("pad enter " + std::to_string(id)); }
  void OnTouchExit(int id) { engine::Log("pad exit " + std::to_string(id)); }
};

// Panel (logs) / Item (logs) / Label, and Panel / Other (logs).
class PointerEvents : public ::testing::Test {
 protected:
  // A null parent makes a root object. Without the log component an object has no handler of its
  // own, which lets a test see where its events go instead.
  GameObject& Make(const std::string& name, GameObject* parent, bool logs) {
    auto& object = parent ? scene().CreateObject(name, *parent) : scene().CreateObject(name);
    if (logs) object.AddComponent<probe::PointerLog>();
    return object;
  }
  engine::Scene& scene() { return *run->activeScene(); }
  engine::EventSystem& events() { return run->eventSystem(); }
  // The log is never cleared between steps, so a later expectation in a test repeats the lines of
  // the earlier ones.
  Lines Heard() const { return run.LogLines(); }

  // Must stay the first member: the objects below are created in its scene while the members are
  // initialised in order, and a parent has to come before its children.
  engine::testing::TestRun run;
  GameObject& panel = Make("Panel", nullptr, true);
  GameObject& item = Make("Item", &panel, true);
  GameObject& label = Make("Label", &item, false);
  GameObject& other = Make("Other", &panel, true);
};

TEST_F(PointerEvents, APressOnAnElementWithoutHandlersGoesToTheNearestParentThatHasThem) {
  // An empty answer means the press was accepted; a refusal gives its reason as text.
  EXPECT_EQ(events().Press(0, label), "");
  EXPECT_EQ(Heard(), (Lines{"Item enter", "Panel enter", "Item down"})) << "enter reaches every object the finger is on";
  // Up and click go to Item, which took the down, while exit climbs the parents like enter did,
  // innermost first.
  events().Release(0, &label);
  EXPECT_EQ(Heard(), (Lines{"Item enter", "Panel enter", "Item down", "Item up", "Item click", "Item exit", "Panel exit"}));
}

TEST_F(PointerEvents, AFingerThatSlidesOffLeavesTheElementAndClicksNothing) {
  events().Press(0, item);
  events().Move(0, &other);
  EXPECT_EQ(Heard(), (Lines{"Item enter", "Panel enter", "Item down", "Item exit", "Other enter"}))
      << "the parent of both hears neither exit nor enter";
  events().Release(0, &other);
  // Up still belongs to Item, where the press began, although the finger is now on Other. The
  // click is missing because the two differ. Panel gets its exit only now, as the finger was
  // within it all along.
  EXPECT_EQ(Heard(), (Lines{"Item enter", "Panel enter", "Item down", "Item exit", "Other enter", "Item up",
                            "Other exit", "Panel exit"}));
}

TEST_F(PointerEvents, ADisabledHandlerPassesTheEventsOn) {
  // A disabled handler counts as absent, so the search for a taker continues upwards and Panel
  // gets down, up and click in its place.
  item.GetComponent<probe::PointerLog>()->SetEnabled(false);
  events().Press(0, label);
  events().Release(0, &label);
  EXPECT_EQ(Heard(), (Lines{"Panel enter", "Panel down", "Panel up", "Panel click", "Panel exit"}));
}

TEST_F(PointerEvents, AButtonIsClickedThroughTheElementsOnIt) {
  auto& button = Make("Send", nullptr, false).AddComponent<engine::Button>();
  int presses = 0;
  button.AddListener([&] { ++presses; });
  auto& text = Make("Text", &button.gameObject(), false);
  // The finger lands on the text, which has no handler, so the button above it must be found as
  // the one to click.
  events().Press(1, text);
  events().Release(1, &text);
  EXPECT_EQ(presses, 1);
  button.interactable = false;
  events().Press(1, text);
  events().Release(1, &text);
  EXPECT_EQ(presses, 1) << "a button that is not interactable takes the click and does nothing";
}

TEST_F(PointerEvents, ATriggerCallsItsBoundMethodsAndKeepsTheEventsFromItsParents) {
  auto& left = Make("Left", &panel, false);
  // The bound component sits on Panel, not on the object with the trigger: a binding may point at
  // another object's component.
  auto& pad = panel.AddComponent<Pad>();
  auto& trigger = left.AddComponent<engine::EventTrigger>();
  trigger.On(engine::EventTriggerType::PointerEnter).Bind(engine::Ref<engine::Behaviour>(pad), "OnTouchEnter", {"0"});
  trigger.On(engine::EventTriggerType::PointerExit).Bind(engine::Ref<engine::Behaviour>(pad), "OnTouchExit", {"0"});
  events().Press(0, left);
  events().Release(0, &left);
  // Enter and exit pass on to Panel after the bound calls. The other three stop at the trigger
  // even though nothing is bound for them, so Panel logs no down, up or click.
  EXPECT_EQ(Heard(), (Lines{"pad enter 0", "Panel enter", "pad exit 0", "Panel exit"}))
      << "down, up and click stop at the trigger";
}

TEST(PointerPress, IsRefusedWhereNothingCanTakeIt) {
  struct Case {
    const char* name;
    // The group cases change Panel but press Item, which shows that a group rules over the objects
    // below it.
    void (*setUp)(GameObject& panel, GameObject& item);
    std::string reason;
  };
  const Case cases[] = {
      {"group not interactable", [](GameObject& p, GameObject&) { p.AddComponent<engine::CanvasGroup>().interactable = false; },
       "is not interactable (its canvas group)"},
      {"group lets touches through",
       [](GameObject& p, GameObject&) { p.AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
       "lets touches through (its canvas group)"},
      {"image catches no touches", [](GameObject&, GameObject& i) { i.AddComponent<engine::Image>().raycastTarget = false; },
       "does not catch touches"},
      {"hidden", [](GameObject&, GameObject& i) { i.SetActive(false); }, "is hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run for each case starts with an empty log and without the settings of the case
    // before.
    engine::testing::TestRun run;
    auto& scene = *run->activeScene();
    auto& panel = scene.CreateObject("Panel");
    // Both objects have handlers, so a refusal can only come from what the case sets up.
    panel.AddComponent<probe::PointerLog>();
    auto& item = scene.CreateObject("Item", panel);
    item.AddComponent<probe::PointerLog>();
    c.setUp(panel, item);
    EXPECT_EQ(run->eventSystem().Press(0, item), c.reason);
    // A refused press leaves the finger up, and the release that follows must not produce an up,
    // click or exit on its own.
    EXPECT_FALSE(run->eventSystem().IsDown(0));
    run->eventSystem().Release(0, &item);
    EXPECT_EQ(run.LogLines(), Lines{}) << "nothing is sent";
  }
}

}  // namespace
