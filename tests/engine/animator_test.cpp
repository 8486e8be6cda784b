// Animators on the simulated clock: transitions, events, Play, speed and where states leave
// objects; and messages to the behaviours of an object.
#include "engine/media/animator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::testing::TestRun;
using probe::journal;
using Calls = std::vector<std::string>;

namespace {

// Writes each call to the shared journal, which the tests compare with the expected order. Events
// and messages find methods by the names given in Describe, so a method left out there has no
// receiver.
class Listener : public engine::Script<Listener> {
 public:
  void Hit() { journal().push_back("Hit"); }
  void Say(std::string word) { journal().push_back("Say " + word); }
  // Takes an int, so an argument given as the text "2" must be converted before the call.
  void Count(int n) { journal().push_back("Count " + std::to_string(n)); }
  // Throws on purpose, to show that a failing receiver is logged and doesn't end the run.
  void Fail() { throw std::runtime_error("no luck"); }
  static void Describe(engine::ClassBuilder<Listener>& c) {
    c.Name("Listener")
        .Method("Hit", &Listener::Hit)
        .Method("Say", &Listener::Say)
        .Method("Count", &Listener::Count)
        .Method("Fail", &Listener::Fail);
  }
};

// A second class with one of the same methods: an event reaches both.
class Echo : public engine::Script<Echo> {
 public:
  // The entry differs from the Listener's, so the journal shows which of the two was called.
  void Hit() { journal().push_back("Echo Hit"); }
  static void Describe(engine::ClassBuilder<Echo>& c) { c.Name("Echo").Method("Hit", &Echo::Hit); }
};

// An event that switches its own animator to another state.
class Switcher : public engine::Script<Switcher> {
 public:
  // Notes the call before switching, so the journal holds it even though the state that sent the
  // event is left during the call.
  void Leave() {
    journal().push_back("Leave");
    gameObject().GetComponent<Animator>()->Play("Idle");
  }
  static void Describe(engine::ClassBuilder<Switcher>& c) { c.Name("Switcher").Method("Leave", &Switcher::Leave); }
};

// "Idle" (1 s, looping), "Open" and "Closed" (0.5 s each), and one parameter of each type.
void AddPanelMachine(Animator& a) {
  // The first state added is where the animator starts. Several tests add a state with the same
  // name again, which replaces its definition.
  a.AddState({.name = "Idle", .length = 1, .loop = true});
  a.AddState("Open", 0.5);
  a.AddState("Closed", 0.5);
  // Parameters start out unset: false for the bool and trigger, 0 for the numbers. Some cases rely
  // on that by setting nothing.
  a.AddParameter({"Go", AnimatorParameterType::Trigger});
  a.AddParameter({"Shown", AnimatorParameterType::Bool});
  a.AddParameter({"Count", AnimatorParameterType::Int});
  a.AddParameter({"Level", AnimatorParameterType::Float});
}

// Rounds instead of cutting off, because a quotient such as 0.1 s over a sixtieth may fall just
// under 6 and would lose a frame.
int FramesFor(double seconds, double frameStep = 1.0 / 60) { return static_cast<int>(std::lround(seconds / frameStep)); }

// An event or message that destroys the object it was sent to at once.
class Vanisher : public engine::Script<Vanisher> {
 public:
  // The object and this behaviour are gone after DestroyImmediate, so nothing may follow it here.
  void Hit() {
    journal().push_back("Vanish");
    engine::run().DestroyImmediate(gameObject());
  }
  static void Describe(engine::ClassBuilder<Vanisher>& c) { c.Name("Vanisher").Method("Hit", &Vanisher::Hit); }
};

// A panel with the animator above, in a run of its own.
class Animation : public ::testing::Test {
 protected:
  // The journal is shared by all tests in the program, so it must be emptied before each one.
  void SetUp() override {
    journal().clear();
    AddPanelMachine(animator);
  }
  // Uses the clock's present step, so a test that changed frameStep still runs for the time it
  // asks for.
  void RunFor(double seconds) { t.Frames(FramesFor(seconds, t->clock().frameStep)); }
  // Makes an object below the panel, used to show that events and messages don't reach children.
  engine::GameObject& Child(const std::string& name) {
    auto& child = t->CreateObject(name);
    child.transform().SetParent(&panel.transform());
    return child;
  }

  // The order matters: the panel is created in the run and the animator on the panel, and members
  // are initialised in the order they are declared.
  TestRun t;
  engine::GameObject& panel = t->CreateObject("Panel");
  Animator& animator = panel.AddComponent<Animator>();
};

// ---- transitions ----

TEST(Animator, TransitionsGoWhenTheirConditionsHoldAndTheirExitTimeIsReached) {
  using M = AnimatorConditionMode;
  // One transition on a fresh panel machine, what to set before it runs, for how long, and the
  // state it should be in afterwards.
  struct Case {
    std::string label;
    engine::AnimatorTransition transition;
    std::function<void(Animator&)> set;
    double seconds;
    std::string state;
  };
  const auto none = [](Animator&) {};
  // A transition lists from, to, conditions and exit time; an empty from means any state. A
  // condition without a mode holds when its parameter is set. Idle lasts 1 s, so an exit time of
  // 1.0 isn't reached after 0.9 s, which is 54 frames, but is after 1.1 s, or 66. Conditions and
  // exit time must hold together, and a condition on an undeclared parameter doesn't hold.
  const std::vector<Case> cases = {
      {"a trigger", {"Idle", "Open", {{"Go"}}}, [](Animator& a) { a.SetTrigger("Go"); }, 0.1, "Open"},
      {"no trigger", {"Idle", "Open", {{"Go"}}}, none, 0.1, "Idle"},
      {"a trigger set and reset", {"Idle", "Open", {{"Go"}}},
       [](Animator& a) {
         // The reset comes before any frame runs, so the transition has nothing left to see.
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       },
       0.1, "Idle"},
      {"a trigger from any state", {"", "Open", {{"Go"}}}, [](Animator& a) { a.SetTrigger("Go"); }, 0.1, "Open"},
      {"a transition from another state", {"Closed", "Open", {{"Go"}}}, [](Animator& a) { a.SetTrigger("Go"); }, 0.1,
       "Idle"},
      {"a bool set", {"Idle", "Open", {{"Shown", M::If}}}, [](Animator& a) { a.SetBool("Shown", true); }, 0.1, "Open"},
      {"a bool cleared", {"Idle", "Open", {{"Shown", M::IfNot}}}, none, 0.1, "Open"},
      {"a bool cleared, but it is set", {"Idle", "Open", {{"Shown", M::IfNot}}},
       [](Animator& a) { a.SetBool("Shown", true); }, 0.1, "Idle"},
      {"an int equal", {"Idle", "Open", {{"Count", M::Equals, 3}}}, [](Animator& a) { a.SetInteger("Count", 3); },
       0.1, "Open"},
      {"an int not equal, but equal", {"Idle", "Open", {{"Count", M::NotEqual, 3}}},
       [](Animator& a) { a.SetInteger("Count", 3); }, 0.1, "Idle"},
      {"an int greater", {"Idle", "Open", {{"Count", M::Greater, 2}}}, [](Animator& a) { a.SetInteger("Count", 3); },
       0.1, "Open"},
      {"a float less", {"Idle", "Open", {{"Level", M::Less, 0.5f}}}, [](Animator& a) { a.SetFloat("Level", 0.25f); },
       0.1, "Open"},
      {"a float greater, but equal", {"Idle", "Open", {{"Level", M::Greater, 0.5f}}},
       [](Animator& a) { a.SetFloat("Level", 0.5f); }, 0.1, "Idle"},
      {"two conditions, one holding", {"Idle", "Open", {{"Shown"}, {"Count", M::Greater, 0}}},
       [](Animator& a) { a.SetBool("Shown", true); }, 0.1, "Idle"},
      {"an undeclared parameter", {"Idle", "Open", {{"Nope"}}}, none, 0.1, "Idle"},
      {"exit time not reached", {"Idle", "Open", {}, 1.0}, none, 0.9, "Idle"},
      {"exit time reached", {"Idle", "Open", {}, 1.0}, none, 1.1, "Open"},
      {"a trigger waiting for the exit time", {"Idle", "Open", {{"Go"}}, 1.0},
       [](Animator& a) { a.SetTrigger("Go"); }, 0.9, "Idle"},
      {"a trigger at the exit time", {"Idle", "Open", {{"Go"}}, 1.0}, [](Animator& a) { a.SetTrigger("Go"); }, 1.1,
       "Open"},
      {"an exit time with a condition that never holds", {"Idle", "Open", {{"Shown"}}, 1.0}, none, 1.1, "Idle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A run of its own for each case, so no parameter or transition is left over from the one
    // before.
    TestRun run;
    auto& a = run->CreateObject("Panel").AddComponent<Animator>();
    AddPanelMachine(a);
    a.AddTransition(c.transition);
    c.set(a);
    run.Frames(FramesFor(c.seconds));
    EXPECT_EQ(a.currentState(), c.state);
  }
}

TEST_F(Animation, ATriggerIsConsumedByTheTransitionItFires) {
  animator.AddTransition({"Idle", "Open", {{"Go"}}});
  // Open lasts 0.5 s, so its exit time of 1.0 brings the animator back to Idle without any
  // trigger.
  animator.AddTransition({"Open", "Idle", {}, 1.0});
  animator.SetTrigger("Go");
  t.Frames(1);
  EXPECT_EQ(animator.currentState(), "Open");
  RunFor(0.5);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Were the trigger still set, Idle would leave for Open again during this second.
  RunFor(1);
  EXPECT_EQ(animator.currentState(), "Idle") << "the trigger went with the first transition";
}

TEST_F(Animation, ATransitionFromAnyStateNeverRestartsTheStatePlaying) {
  // Shown is a bool and isn't used up, so the condition goes on holding in each later frame while
  // Open plays.
  animator.AddTransition({"", "Open", {{"Shown"}}});
  animator.SetBool("Shown", true);
  t.Frames(1);
  ASSERT_EQ(animator.currentState(), "Open");
  RunFor(0.25);
  // 0.25 s of a 0.5 s state is 0.5. Had the state been entered again, its time would have gone
  // back to 0. The frame that entered Open adds nothing to its time.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-6);
}

TEST_F(Animation, AnExitTimeBelowOneIsReachedOnEveryPass) {
  // Idle loops every second, so an exit time of 0.5 comes round at 0.5, 1.5 and so on.
  animator.AddTransition({"Idle", "Open", {{"Go"}}, 0.5});
  // Stops at 0.75, just after the exit time has passed with no trigger set.
  RunFor(0.75);
  animator.SetTrigger("Go");
  // Runs to 1.25 with the trigger waiting. An exit time already passed in this turn of the loop
  // doesn't count later on.
  RunFor(0.5);
  EXPECT_EQ(animator.currentState(), "Idle") << "0.5 passed before the trigger was set";
  // Runs to 1.75 and so crosses 1.5, where the waiting trigger is at last taken.
  RunFor(0.5);
  EXPECT_EQ(animator.currentState(), "Open") << "reached again at 1.5";
}

TEST_F(Animation, ParametersOfAnotherTypeOrUnknownAreRefusedWithAWarning) {
  animator.SetInteger("Count", 4);
  animator.SetFloat("Level", 0.75f);
  animator.SetBool("Shown", true);
  EXPECT_EQ(animator.GetInteger("Count"), 4);
  EXPECT_FLOAT_EQ(animator.GetFloat("Level"), 0.75f);
  EXPECT_TRUE(animator.GetBool("Shown"));
  // A call that should be refused and the exact warning it should log.
  struct Case {
    std::function<void()> call;
    std::string warning;
  };
  // A wrong type names both the type asked for and the real one, while an unknown name gets a
  // shorter text. The getter warns in the same way and answers 0.
  const std::vector<Case> cases = {
      {[&] { animator.SetFloat("Count", 1); }, "Animator on 'Panel' has no float parameter 'Count' (it is an int)"},
      {[&] { animator.SetBool("Go", true); }, "Animator on 'Panel' has no bool parameter 'Go' (it is a trigger)"},
      {[&] { animator.SetTrigger("Shown"); }, "Animator on 'Panel' has no trigger parameter 'Shown' (it is a bool)"},
      {[&] { animator.SetInteger("Speed", 1); }, "Animator on 'Panel' has no parameter 'Speed'"},
      {[&] { EXPECT_EQ(animator.GetFloat("Speed"), 0); }, "Animator on 'Panel' has no parameter 'Speed'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    c.call();
    // The last log line is compared, so each call must log its own warning and nothing after it.
    EXPECT_EQ(t.LogLines().back(), c.warning);
  }
  EXPECT_EQ(animator.GetInteger("Count"), 4) << "a refused set changes nothing";
}

// ---- events ----

TEST(Animator, EventsFireOncePerPassAtTheirTimes) {
  // The step, the time scale and the speed together decide how much of the state passes in a
  // frame, which the cases vary one by one.
  struct Case {
    std::string label;
    bool loop;
    double frameStep;
    double timeScale;
    float speed;
    double seconds;
    Calls calls;
  };
  // The events lie at 0.25, 0.5 and 1 s, and a frame that ends exactly on one includes it. Looping
  // for 2.3 s covers two turns and the first event of the third, at 2.25. With steps of 1.2 s, the
  // first frame covers one turn and the second runs to 2.4, sending those at 1.25, 1.5, 2 and
  // 2.25. At speed 2, 0.3 s cover 0.6 s of the state.
  const std::vector<Case> cases = {
      {"up to the middle", false, 1.0 / 60, 1, 1, 0.5, {"Hit", "Say half"}},
      {"to the end", false, 1.0 / 60, 1, 1, 1.0, {"Hit", "Say half", "Count 2"}},
      {"a frame that skips past two", false, 0.6, 1, 1, 0.6, {"Hit", "Say half"}},
      {"one frame past them all", false, 5, 1, 1, 5, {"Hit", "Say half", "Count 2"}},
      {"past the end, not looping", false, 1.0 / 60, 1, 1, 2.5, {"Hit", "Say half", "Count 2"}},
      {"looping", true, 1.0 / 60, 1, 1, 2.3,
       {"Hit", "Say half", "Count 2", "Hit", "Say half", "Count 2", "Hit"}},
      {"looping, in frames that skip a whole pass", true, 1.2, 1, 1, 2.4,
       {"Hit", "Say half", "Count 2", "Hit", "Say half", "Count 2", "Hit"}},
      {"at speed 2", false, 1.0 / 60, 1, 2, 0.3, {"Hit", "Say half"}},
      {"at speed 0", false, 1.0 / 60, 1, 0, 1, {}},
      {"at half the time scale", false, 1.0 / 60, 0.5, 1, 1, {"Hit", "Say half"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    journal().clear();
    TestRun run;
    auto& o = run->CreateObject("Wave");
    o.AddComponent<Listener>();
    auto& a = o.AddComponent<Animator>();
    // The events are listed out of order on purpose; they must be sent by time, with Hit first and
    // Count last.
    a.AddState({.name = "Wave",
                .length = 1,
                .loop = c.loop,
                .events = {{1, "Count", {"2"}}, {0.25, "Hit"}, {0.5, "Say", {"half"}}}});
    a.speed = c.speed;
    // The clock is set after the run is created and before its first frame, so all frames of the
    // case share the same step.
    run->clock().frameStep = c.frameStep;
    run->clock().timeScale = c.timeScale;
    run.Frames(FramesFor(c.seconds, c.frameStep));
    EXPECT_EQ(journal(), c.calls);
  }
}

TEST_F(Animation, AnEventReachesEveryBehaviourOfTheObjectThatHasTheMethod) {
  panel.AddComponent<Listener>();
  // Being switched off stops a behaviour's own updates but not the events sent to it.
  panel.AddComponent<Echo>().SetEnabled(false);
  Child("Below").AddComponent<Listener>();
  // This replaces the Idle being played. One event has no receiver, one lacks its argument and one
  // throws; the log lines for all three show that each is reported and the later ones are still
  // sent.
  animator.AddState({.name = "Idle", .length = 1, .events = {{0.1, "Hit"}, {0.2, "Nobody"}, {0.3, "Say"},
                                                               {0.4, "Fail"}}});
  RunFor(0.5);
  EXPECT_EQ(journal(), (Calls{"Hit", "Echo Hit"})) << "on the animator's object only, switched off or not";
  EXPECT_TRUE(t.Logged("Animator on 'Panel': event 'Nobody' of state 'Idle' has no receiver"));
  EXPECT_TRUE(t.Logged("Message to 'Panel': Listener.Say could not be called: Say takes 1 argument(s), got 0"));
  EXPECT_TRUE(t.Logged("Listener.Fail failed: no luck"));
}

TEST_F(Animation, AnEventThatPlaysAnotherStateEndsTheOldStatesPass) {
  panel.AddComponent<Switcher>();
  panel.AddComponent<Listener>();
  // Both events and the exit time at 0.3 fall within the single frame of 0.5 s that follows.
  animator.AddState({.name = "Open", .length = 1, .events = {{0.1, "Leave"}, {0.2, "Hit"}}});
  animator.AddTransition({"Open", "Closed", {}, 0.3});
  animator.Play("Open");
  t->clock().frameStep = 0.5;
  t.Frames(1);
  // Leave switches to Idle at 0.1, so the Hit at 0.2 is dropped and the exit to Closed isn't
  // taken, though the frame reaches past both.
  EXPECT_EQ(journal(), (Calls{"Leave"}));
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(Animation, AReceiverThatDestroysTheObjectEndsTheMessageAndThePass) {
  auto& doomed = t->CreateObject("Doomed");
  doomed.AddComponent<Vanisher>();
  doomed.AddComponent<Listener>();
  // Only the Vanisher counts as reached: the object is gone before the Listener's turn.
  EXPECT_EQ(doomed.SendMessage("Hit"), 1);
  EXPECT_EQ(journal(), (Calls{"Vanish"}));

  journal().clear();
  panel.AddComponent<Vanisher>();
  panel.AddComponent<Listener>();
  animator.AddState({.name = "Idle", .length = 1, .events = {{0.1, "Hit"}, {0.2, "Say", {"late"}}}});
  t->clock().frameStep = 0.5;
  // The first frame covers both events but ends with the object's destruction, and the second
  // shows that the run goes on without it.
  t.Frames(2);
  EXPECT_EQ(journal(), (Calls{"Vanish"}));
  // Looked up by name, because the panel and animator references name destroyed objects by now.
  EXPECT_EQ(t->Find("Panel"), nullptr);
}

TEST_F(Animation, AnAnimatorOnAnInactiveObjectOrSwitchedOffWaits) {
  panel.AddComponent<Listener>();
  animator.AddState({.name = "Idle", .length = 1, .events = {{0.5, "Hit"}}});
  // An inactive object holds its animator still without switching it off.
  panel.SetActive(false);
  RunFor(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
  panel.SetActive(true);
  // The object is active again here, so only the animator's own switch keeps it waiting.
  animator.SetEnabled(false);
  RunFor(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
  EXPECT_TRUE(journal().empty());
  animator.SetEnabled(true);
  // The event at 0.5 s comes after exactly this half second, since the two seconds of waiting
  // weren't counted.
  RunFor(0.5);
  EXPECT_EQ(journal(), (Calls{"Hit"}));
}

TEST_F(Animation, AStateSpeedParameterScalesItsTime) {
  // The state's speed is read from the float Level while it plays, so changing the parameter works
  // without entering the state again.
  animator.AddState({.name = "Open", .length = 1, .speedParameter = "Level"});
  animator.Play("Open");
  animator.SetFloat("Level", 0.5f);
  RunFor(1);
  // 1 s at a speed of 0.5 is half of a 1 s state.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-6);
  animator.SetFloat("Level", 0);
  RunFor(1);
  // At a level of 0 the state stands still but stays the current one.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-6);
}

// ---- Play and the current state ----

TEST_F(Animation, PlayEntersAStateAtANormalizedTime) {
  panel.AddComponent<Listener>();
  // Event times are in seconds while Play and normalizedTime use fractions of the length: in a
  // state of 2 s, the event at 1 lies at the fraction 0.5.
  animator.AddState({.name = "Wave", .length = 2, .events = {{0.5, "Hit"}, {1, "Say", {"mid"}}}});
  struct Case {
    std::string label;
    std::function<void()> play;
    std::string state;
    double normalizedTime;
    Calls calls;
  };
  // The cases run one after another on the same animator, so their order matters, and each adds
  // 0.5 s, a fraction of 0.25. Play without a time goes on if the state is playing already; with a
  // time it starts there. Entering at 0.5 sends the event lying exactly there. The refused calls
  // leave Wave running, and its time passes 1 because it doesn't loop.
  const std::vector<Case> cases = {
      {"from the start", [&] { animator.Play("Wave"); }, "Wave", 0.25, {"Hit"}},
      {"already playing: goes on", [&] { animator.Play("Wave"); }, "Wave", 0.5, {"Say mid"}},
      {"again from 0", [&] { animator.Play("Wave", -1, 0); }, "Wave", 0.25, {"Hit"}},
      {"from the middle, on layer 0", [&] { animator.Play("Wave", 0, 0.5f); }, "Wave", 0.75, {"Say mid"}},
      {"an unknown state", [&] { animator.Play("Nowhere"); }, "Wave", 1, {}},
      {"an unknown layer", [&] { animator.Play("Idle", 1, 0); }, "Wave", 1.25, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    journal().clear();
    c.play();
    RunFor(0.5);
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(c.state));
    EXPECT_EQ(animator.currentState(), c.state);
    EXPECT_DOUBLE_EQ(info.length, 2);
    EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-6);
    EXPECT_EQ(journal(), c.calls);
  }
  EXPECT_TRUE(t.Logged("Animator on 'Panel' has no state 'Nowhere'"));
  EXPECT_TRUE(t.Logged("Animator on 'Panel' has no layer 1"));
}

TEST_F(Animation, TheFirstStateIsWhereTheAnimatorStarts) {
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.IsPlaying("Idle"));
  EXPECT_FALSE(animator.IsPlaying("Open"));
  animator.Play("Open");
  // 0.4 of the 0.5 s have been played, so the state still counts as playing.
  RunFor(0.4);
  EXPECT_TRUE(animator.IsPlaying("Open"));
  RunFor(0.2);
  EXPECT_FALSE(animator.IsPlaying("Open")) << "played to its end";
  // A state that has ended without a transition stays the current one.
  EXPECT_EQ(animator.currentState(), "Open");
  EXPECT_FALSE(animator.IsInTransition(0));
}

// ---- where states leave objects ----

TEST(Animator, AStateThatEndsLeavesItsObjectsWhereItsAnimationWould) {
  // The drive chooses how the state is entered or left, and placed says whether its end placements
  // should be in effect.
  struct Case {
    std::string label;
    std::function<void(Animator&)> drive;
    bool placed;
  };
  // All cases run 27 frames, or 0.45 s. SlideIn lasts 0.5 s and so ends only at speed 2 or when
  // entered at its end. Short ends at 0.25 s and then leaves for Idle, which must not undo or skip
  // its placements.
  const std::vector<Case> cases = {
      {"before its end", [](Animator& a) { a.Play("SlideIn"); }, false},
      {"at its end",
       [](Animator& a) {
         a.Play("SlideIn");
         a.speed = 2;
       },
       true},
      {"entered at its end, standing still",
       [](Animator& a) {
         a.Play("SlideIn", 0, 1);
         a.speed = 0;
       },
       true},
      {"left by a trigger before its end",
       [](Animator& a) {
         a.Play("SlideIn");
         a.SetTrigger("Go");
       },
       false},
      {"left by its exit time at its end", [](Animator& a) { a.Play("Short"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestRun run;
    auto& panelObject = run->CreateObject("Panel");
    auto& card = run->CreateObject("Card");
    card.transform().SetParent(&panelObject.transform());
    card.SetActive(false);
    auto& hint = run->CreateObject("Hint");
    hint.transform().SetParent(&card.transform());
    auto& a = panelObject.AddComponent<Animator>();
    a.AddState("Idle", 1);
    // Paths are relative to the animator's object, and an empty one is that object itself.
    // Position and activity are each optional, so the Hint is switched off without being moved.
    const std::vector<engine::StateEndPlacement> atEnd = {
        {"Card", engine::Vector3{0, 10, 0}, true}, {"Card/Hint", std::nullopt, false}, {"", engine::Vector3{5, 0, 0}}};
    a.AddState({.name = "SlideIn", .length = 0.5, .atEnd = atEnd});
    a.AddState({.name = "Short", .length = 0.25, .atEnd = atEnd});
    a.AddParameter({"Go", AnimatorParameterType::Trigger});
    // Leaving SlideIn early by the trigger skips its placements, since they belong to its end.
    a.AddTransition({"SlideIn", "Idle", {{"Go"}}});
    a.AddTransition({"Short", "Idle", {}, 1.0});
    c.drive(a);
    run.Frames(27);
    // The Card starts switched off and the Hint on, so placement must turn both over, and without
    // it both keep their first state.
    EXPECT_EQ(card.activeSelf(), c.placed);
    EXPECT_EQ(hint.activeSelf(), !c.placed);
    EXPECT_EQ(card.transform().localPosition(), (c.placed ? engine::Vector3{0, 10, 0} : engine::Vector3{}));
    EXPECT_EQ(panelObject.transform().localPosition(), (c.placed ? engine::Vector3{5, 0, 0} : engine::Vector3{}));
  }
}

TEST_F(Animation, APlacementOfAMissingObjectIsAWarning) {
  animator.AddState({.name = "Open", .length = 0.5, .atEnd = {{"Gone", engine::Vector3{1, 1, 1}}}});
  animator.Play("Open");
  // 0.6 s pass the end of the 0.5 s state, which is when the missing object is noticed.
  RunFor(0.6);
  EXPECT_TRUE(t.Logged("Animator on 'Panel' has no object 'Gone' to place at the end of 'Open'"));
}

// ---- messages ----

TEST_F(Animation, SendMessageCallsEveryBehaviourOfTheObjectThatHasTheMethod) {
  // The return value is checked apart from the calls made, because the two can differ.
  struct Case {
    std::string label;
    std::function<int(engine::GameObject&)> send;
    int receivers;
    Calls calls;
  };
  // A behaviour that has the method counts as a receiver even when the argument doesn't fit and
  // the call isn't made, so the last case answers 1 with an empty journal.
  const std::vector<Case> cases = {
      {"two receivers", [](engine::GameObject& o) { return o.SendMessage("Hit"); }, 2, {"Hit", "Echo Hit"}},
      {"a text", [](engine::GameObject& o) { return o.SendMessage("Say", "hello"); }, 1, {"Say hello"}},
      {"an int", [](engine::GameObject& o) { return o.SendMessage("Count", 7); }, 1, {"Count 7"}},
      {"no receiver", [](engine::GameObject& o) { return o.SendMessage("Nobody"); }, 0, {}},
      {"an argument of the wrong type", [](engine::GameObject& o) { return o.SendMessage("Count", "many"); }, 1, {}},
  };
  panel.AddComponent<Listener>();
  panel.AddComponent<Echo>();
  // Were children reached as well, Hit would have three receivers instead of two.
  Child("Below").AddComponent<Listener>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    journal().clear();
    // Remembers how long the log was, so only lines added by this case are counted. A message
    // without a receiver logs nothing here, unlike an animator event.
    const auto errors = t.LogLines().size();
    EXPECT_EQ(c.send(panel), c.receivers);
    EXPECT_EQ(journal(), c.calls);
    EXPECT_EQ(t.LogLines().size() - errors, c.label == "an argument of the wrong type" ? 1u : 0u);
  }
  EXPECT_TRUE(t.Logged("Message to 'Panel': Listener.Count could not be called: Count: argument 1: 'many' is not an integer"));
}

}  // namespace
