/*
 * Covers scene loading, the clock and calling methods by name, all on frames that advance only
 * when a test asks for them. A load requested between frames therefore stays pending until the
 * next step, which lets the tests look at the state before and after it applies. Build supplies
 * the scenes for most loading tests, with a listener on an object that outlives scene changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::LoadSceneMode;
using engine::testing::TestRun;

namespace {

class Listener : public engine::Script<Listener> {
 public:
  static void Describe(engine::ClassBuilder<Listener>& c) { c.Name("Listener"); }
  std::vector<std::string> seen;
  void Awake() override { Register(); }
  void Register() {
    // Removing the old entry under the same owner and key first keeps one subscription however
    // often this runs; without it every extra call would add another line per load.
    engine::run().RemoveSceneLoaded(*this, "OnLoaded");
    engine::run().AddSceneLoaded(*this, "OnLoaded", [this](engine::Scene& s, LoadSceneMode mode) {
      seen.push_back(s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
  }
};

struct Build {
  engine::Ref<Listener> listener;
  std::shared_ptr<engine::BuildList> list = std::make_shared<engine::BuildList>();
  Build() {
    list->Add(0, "First", [this](engine::Scene& s) {
      auto& o = s.CreateObject("keeper");
      listener = &o.AddComponent<Listener>();
      // Moves the object out of the scene being built, so the listener survives single loads and
      // keeps recording. "local" stays behind and goes away with the scene.
      engine::run().DontDestroyOnLoad(o);
      s.CreateObject("local");
    });
    list->Add(1, "Menu", [](engine::Scene& s) { s.CreateObject("menuRoot"); });
    // Index 4 leaves 2 and 3 unassigned, which gives the refusal test a gap inside the list as
    // well as a number beyond its end.
    list->Add(4, "Extra", [](engine::Scene& s) { s.CreateObject("extraRoot"); });
  }
};

TEST(Scenes, ImmediateLoadsApplyAtTheEndOfTheFrameAndKeepPersistentObjects) {
  Build b;
  TestRun t(b.list);
  EXPECT_EQ(t.activeSceneName(), "First");
  ASSERT_TRUE(t->LoadScene("Menu"));
  // The accepted request is only queued; the old scene stays active until the frame ends.
  EXPECT_EQ(t.activeSceneName(), "First");
  t.Frames(1);
  EXPECT_EQ(t.activeSceneName(), "Menu");
  EXPECT_EQ(t->Find("local"), nullptr);
  EXPECT_NE(t->Find("keeper"), nullptr);
  EXPECT_EQ(t->persistentScene().GetRootGameObjects().size(), 1u);
}

TEST(Scenes, NotificationFiresOncePerLoadInEveryModeEvenAfterReRegistering) {
  Build b;
  TestRun t(b.list);
  // With the call from Awake this makes three registrations, yet each load below is heard once.
  b.listener->Register();
  b.listener->Register();
  // Both requests wait for the same frame and apply in the order they were made. The single load
  // replaces First, then the additive one joins Menu without becoming active, so two scenes are
  // loaded.
  t->LoadScene(1);
  t->LoadScene("Extra", LoadSceneMode::Additive);
  t.Frames(1);
  EXPECT_EQ(b.listener->seen, (std::vector<std::string>{"First single", "Menu single", "Extra additive"}));
  EXPECT_EQ(t.activeSceneName(), "Menu");
  EXPECT_EQ(t->loadedScenes().size(), 2u);
}

TEST(Scenes, AsyncLoadReportsProgressThenCompletesOnALaterFrame) {
  Build b;
  TestRun t(b.list);
  auto op = t->LoadSceneAsync(4);
  EXPECT_FALSE(op->isDone());
  // The first frame brings the load to 0.9, where it waits for activation; only activation
  // completes it.
  t.Frames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // Holds the loaded scene back for as long as it is false, so three more frames change nothing.
  op->allowSceneActivation = false;
  t.Frames(3);
  EXPECT_EQ(t.activeSceneName(), "First");
  op->allowSceneActivation = true;
  t.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(t.activeSceneName(), "Extra");
}

TEST(Scenes, UnknownNameOrIndexIsRefusedWithAnErrorAndNothingChanges) {
  Build b;
  TestRun t(b.list);
  EXPECT_FALSE(t->LoadScene("Nowhere"));
  // Index 2 falls in the gap between the listed scenes, while 99 lies past the last one.
  EXPECT_FALSE(t->LoadScene(2));
  EXPECT_FALSE(t->LoadScene(99));
  // A refused asynchronous load still returns an operation, already done and marked as failed, so
  // callers need no null check.
  auto op = t->LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "First");
  EXPECT_TRUE(t.Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings or "
                       "the AssetBundle has not been loaded."));
  EXPECT_TRUE(t.Logged("Cannot load scene: Invalid scene index 99. The scene is not in the build list."));
}

TEST(Scenes, AScenesFirstFrameIsDoneOnceItsBehavioursHaveStartedAndUpdated) {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "First", [](engine::Scene& s) { s.CreateObject("first"); });
  list->Add(1, "Menu", [](engine::Scene& s) { s.CreateObject("menu").AddComponent<probe::Plain>().label = "menu"; });
  TestRun t(list);
  // The journal is shared by the whole process and may hold lines from earlier tests.
  probe::journal().clear();
  ASSERT_TRUE(t->LoadScene("Menu"));
  EXPECT_TRUE(t->IsLoadPending("Menu"));
  EXPECT_FALSE(t->IsLoadPending("First"));
  // The load applies at the end of this frame, so Awake and OnEnable run now, while Start and the
  // updates wait for the next frame.
  t.Frames(1);
  ASSERT_EQ(t.activeSceneName(), "Menu");
  EXPECT_FALSE(t->IsLoadPending("Menu"));
  EXPECT_FALSE(t->activeScene()->firstFrameDone()) << "loaded, awake, not started";
  EXPECT_EQ(probe::journal(), (std::vector<std::string>{"menu.Awake", "menu.OnEnable"}));
  t.Frames(1);
  EXPECT_TRUE(t->activeScene()->firstFrameDone());
  EXPECT_EQ(probe::journal(), (std::vector<std::string>{"menu.Awake", "menu.OnEnable", "menu.Start", "menu.Update",
                                                        "menu.LateUpdate"}));

  // A reload of the active scene: pending until applied, and the new scene has its first frame ahead.
  const auto first = t->activeScene()->handle();
  auto op = t->LoadSceneAsync("Menu");
  // Limited to ten frames so that a load that never applies fails the checks below instead of
  // hanging the test.
  for (int frame = 0; frame < 10 && t->IsLoadPending("Menu"); ++frame) {
    // Old and new scene are both called "Menu", so only the handle tells them apart.
    EXPECT_EQ(t->activeScene()->handle(), first);
    t.Frames(1);
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(t->activeScene()->handle(), first);
  EXPECT_FALSE(t->activeScene()->firstFrameDone());
  t.Frames(1);
  EXPECT_TRUE(t->activeScene()->firstFrameDone());

  // A load that fails is no longer pending.
  auto refused = t->LoadSceneAsync("Nowhere");
  EXPECT_FALSE(t->IsLoadPending("Nowhere"));
}

class FixedCounter : public engine::Script<FixedCounter> {
 public:
  static void Describe(engine::ClassBuilder<FixedCounter>& c) { c.Name("FixedCounter"); }
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(Clock, TheFixedStepsOfOneFrameCoverAtMostTheMaximumAllowedStep) {
  TestRun t;
  auto& counter = t->CreateObject("c").AddComponent<FixedCounter>();
  EXPECT_DOUBLE_EQ(t->clock().maximumDeltaTime, 1.0 / 3.0) << "the run config's default";
  // Clears any time carried over, so the step count depends on this one frame alone.
  t->clock().fixedAccumulator = 0;
  // The cap of 1/3 s holds 16.67 steps of 0.02 s, and only the 16 whole ones run.
  t->clock().frameStep = 1000;  // one frame of a thousand seconds: 50,000 steps uncapped
  t.Frames(1);
  EXPECT_EQ(counter.steps, 16) << "a third of a second of 0.02 s steps";
  EXPECT_NEAR(t->clock().deltaTime, 1000, 1e-9) << "the frame's own time is not cut";
  t->clock().frameStep = 1.0 / 60;
  counter.steps = 0;
  // Sixty frames of 1/60 s make one second, or 50 steps; time carried in the accumulator can shift
  // that by one.
  t.Frames(60);
  EXPECT_NEAR(counter.steps, 50, 1) << "ordinary frames keep their pace";

  t->clock().maximumDeltaTime = 0.5;
  t->clock().fixedAccumulator = 0;
  t->clock().frameStep = 1000;
  counter.steps = 0;
  // 0.5 / 0.02 gives 25 steps, with a tolerance of one because the quotient can round to just
  // below a whole number.
  t.Frames(1);
  EXPECT_NEAR(counter.steps, 25, 1) << "the cap is the setting";
}

TEST(Bindings, EveryClassIsKnownWithItsNamespaceBeforeAnyRun) {
  // No TestRun exists in this test, so the class list must be filled without one.
  const auto classes = engine::KnownClasses();
  auto plain = std::find_if(classes.begin(), classes.end(), [](const engine::ClassInfo* c) { return c->name == "Plain"; });
  ASSERT_NE(plain, classes.end());
  EXPECT_EQ((*plain)->nameSpace, "probe");
  EXPECT_NE((*plain)->FindMethod("Greet"), nullptr);
  for (const std::string name : {"Plain", "probe.Plain"}) EXPECT_TRUE((*plain)->IsNamed(name)) << name;
  // Near misses: a foreign namespace, a cut-off name, a missing dot, and a bare tail or head of
  // the full name. A plain suffix comparison would wrongly accept "robe.Plain" and ".Plain".
  for (const std::string name : {"other.Plain", "probe.Plai", "probePlain", "robe.Plain", ".Plain", "probe."})
    EXPECT_FALSE((*plain)->IsNamed(name)) << name;
  // A class in an unnamed namespace has none.
  auto counter = std::find_if(classes.begin(), classes.end(), [](const engine::ClassInfo* c) { return c->name == "FixedCounter"; });
  ASSERT_NE(counter, classes.end());
  EXPECT_EQ((*counter)->nameSpace, "");
  EXPECT_EQ(engine::detail::NamespaceOf(typeid(std::vector<int>)), "std");
}

TEST(Clock, TimeScaleScalesGameTimeButNotRealTime) {
  TestRun t;
  t->clock().frameStep = 0.02;
  t->clock().timeScale = 0;
  // Fifty frames of 0.02 s make one real second while game time stands still. At scale 2 the next
  // fifty add two game seconds, and the frozen frames still count towards the 100.
  t.Frames(50);
  EXPECT_DOUBLE_EQ(t->clock().time, 0);
  EXPECT_NEAR(t->clock().realtimeSinceStartup, 1.0, 1e-9);
  t->clock().timeScale = 2;
  t.Frames(50);
  EXPECT_NEAR(t->clock().time, 2.0, 1e-9);
  EXPECT_EQ(t->clock().frameCount, 100u);
}

TEST(Clock, PausedRunRunsNoFramesButRealAndWallTimeMove) {
  TestRun t;
  const auto wallBefore = t->wallClock().UtcSeconds();
  t->Pause();
  // While paused, asking for frames does not raise the frame count, so the first frame after
  // Resume is number 1.
  t.Frames(10);
  EXPECT_EQ(t->clock().frameCount, 0u);
  t->AdvanceWithoutFrames(60);
  EXPECT_EQ(t->wallClock().UtcSeconds() - wallBefore, 60);
  t->Resume();
  t.Frames(1);
  EXPECT_EQ(t->clock().frameCount, 1u);
}

TEST(Bindings, CallByNameConvertsTextArgumentsFillsDefaultsAndRefusesBadOnes) {
  auto list = std::make_shared<engine::BuildList>();
  engine::Ref<probe::Plain> p;
  // The builder runs while TestRun is constructed and writes to p by reference, so p has to be
  // declared before the run.
  list->Add(0, "Main", [&](engine::Scene& s) { p = &s.CreateObject("p").AddComponent<probe::Plain>(); });
  TestRun t(list);
  const auto& info = p->Class();
  struct Case {
    std::string method;
    std::vector<std::string> args;
    bool ok;
    std::string value;
  };
  // One text for Add fills b with its default 10 and gives 12, but no text at all is refused
  // because a has no default. "x" is not a number, "yes" is not accepted as a bool, and Ping takes
  // no argument.
  const std::vector<Case> cases = {
      {"Add", {"2", "3"}, true, "5"},      {"Add", {"2"}, true, "12"},
      {"Add", {"x", "3"}, false, ""},      {"Add", {}, false, ""},
      {"Greet", {"Asha Rao"}, true, "hi Asha Rao"}, {"Greet", {"Bo", "true"}, true, "HI Bo"},
      {"Greet", {"Bo", "yes"}, false, ""}, {"Half", {"3"}, true, "1.5"},
      {"Ping", {"1"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The result of FindMethod is used directly, so every method in the table must be registered
    // in Plain::Describe.
    auto result = info.FindMethod(c.method)->Call(*p, c.args);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    if (c.ok) {
      EXPECT_EQ(result.value.value_or(""), c.value);
    }
  }
  // A method returning void succeeds without a value. The count of one also shows that the refused
  // Ping in the table never reached the method.
  EXPECT_EQ(info.FindMethod("Ping")->Call(*p, {}).value, std::nullopt);
  EXPECT_EQ(p->calls, 1);
}

}  // namespace
