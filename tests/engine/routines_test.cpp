/*
 * Steps coroutines and by-name delayed calls frame by frame and compares what they recorded on a
 * Walker. Each test creates a WalkerScene, then a TestRun from its list, which builds scene 0 and
 * fills in the walker reference. Routines append to steps and delayed calls count ticks, so the
 * frame in which something resumed can be read off afterwards.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::testing::TestRun;

namespace {

class Walker : public engine::Script<Walker> {
 public:
  static void Describe(engine::ClassBuilder<Walker>& c) { c.Name("Walker").Method("Tick", &Walker::Tick); }
  std::vector<std::string> steps;
  int ticks = 0;
  void Tick() { ++ticks; }

  engine::Routine Frames() {
    steps.push_back("begin");
    co_await engine::NextFrame();
    steps.push_back("frame " + std::to_string(engine::time().frameCount));
    co_await engine::EndOfFrame();
    steps.push_back("end of frame " + std::to_string(engine::time().frameCount));
  }
  // The waits run one after the other: the real-time wait starts counting only once the scaled one
  // has ended.
  engine::Routine Seconds(double scaled, double real) {
    co_await engine::WaitSeconds(scaled);
    steps.push_back("scaled at " + std::to_string(engine::time().frameCount));
    co_await engine::WaitRealtime(real);
    steps.push_back("real at " + std::to_string(engine::time().frameCount));
  }
  engine::Task<int> Answer() {
    co_await engine::NextFrame();
    co_return 42;
  }
  // Finishes without suspending, so awaiting it costs no frame, unlike Answer, which needs one.
  engine::Task<int> AnswerAtOnce() { co_return 7; }
  engine::Routine Outer() {
    const int now = co_await AnswerAtOnce();
    const int later = co_await Answer();
    steps.push_back("got " + std::to_string(now) + " and " + std::to_string(later));
  }
  bool flag = false;
  engine::Routine Until() {
    // The condition reads the walker through this, so the walker has to live as long as the
    // routine waits.
    co_await engine::WaitUntil([this] { return flag; });
    steps.push_back("flag seen");
  }
  engine::Routine Forever() {
    // Has no end of its own; it runs until it is stopped or its object is deactivated or
    // destroyed.
    for (;;) {
      co_await engine::NextFrame();
      steps.push_back("tick");
    }
  }
};

struct WalkerScene {
  engine::Ref<Walker> walker;
  std::shared_ptr<engine::BuildList> list = std::make_shared<engine::BuildList>();
  WalkerScene() {
    // The builder keeps a pointer to this WalkerScene, so the object must stay where it is until
    // the run has built the scene.
    list->Add(0, "Main", [this](engine::Scene& s) { walker = &s.CreateObject("w").AddComponent<Walker>(); });
    // An empty second scene, there to be loaded so that the walker is destroyed with the first.
    list->Add(1, "Other", nullptr);
  }
};

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrameAndAtTheEndOfTheFrame) {
  WalkerScene w;
  TestRun t(w.list);
  w.walker->StartCoroutine(w.walker->Frames());
  EXPECT_EQ(w.walker->steps, std::vector<std::string>{"begin"});
  // One frame serves both waits: the routine resumes during frame 1 and again at its end, with the
  // same frame count.
  t.Frames(1);
  EXPECT_EQ(w.walker->steps, (std::vector<std::string>{"begin", "frame 1", "end of frame 1"}));
}

TEST(Routines, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  WalkerScene w;
  TestRun t(w.list);
  // Each frame adds 0.1 * 0.5 = 0.05 s of game time, so one scaled second takes 20 frames. The
  // real second that follows takes 10 more at 0.1 s each, ending at frame 30.
  t->clock().frameStep = 0.1;
  t->clock().timeScale = 0.5;
  w.walker->StartCoroutine(w.walker->Seconds(1.0, 1.0));
  t.Frames(19);
  EXPECT_TRUE(w.walker->steps.empty());
  t.Frames(1);
  ASSERT_EQ(w.walker->steps.size(), 1u);
  EXPECT_EQ(w.walker->steps[0], "scaled at 20");
  t.Frames(10);
  EXPECT_EQ(w.walker->steps.back(), "real at 30");
}

TEST(Routines, AwaitAnotherRoutineAndReceiveItsResult) {
  WalkerScene w;
  TestRun t(w.list);
  w.walker->StartCoroutine(w.walker->Outer());
  EXPECT_TRUE(w.walker->steps.empty());
  t.Frames(1);
  EXPECT_EQ(w.walker->steps, std::vector<std::string>{"got 7 and 42"});
}

TEST(Routines, WaitUntilChecksOncePerFrame) {
  WalkerScene w;
  TestRun t(w.list);
  w.walker->StartCoroutine(w.walker->Until());
  t.Frames(3);
  EXPECT_TRUE(w.walker->steps.empty());
  w.walker->flag = true;
  t.Frames(1);
  EXPECT_EQ(w.walker->steps, std::vector<std::string>{"flag seen"});
}

TEST(Routines, StopDeactivationAndDestructionEndRoutines) {
  WalkerScene w;
  TestRun t(w.list);
  auto handle = w.walker->StartCoroutine(w.walker->Forever());
  t.Frames(2);
  EXPECT_EQ(w.walker->steps.size(), 2u);
  w.walker->StopCoroutine(handle);
  EXPECT_FALSE(handle.Running());
  t.Frames(2);
  EXPECT_EQ(w.walker->steps.size(), 2u);

  w.walker->StartCoroutine(w.walker->Forever());
  // Both switches happen between two frames, so the routine must end at the moment of deactivation
  // and not at the next update.
  w.walker->gameObject().SetActive(false);
  w.walker->gameObject().SetActive(true);
  t.Frames(2);
  EXPECT_EQ(w.walker->steps.size(), 2u);  // deactivation ended it for good

  w.walker->StartCoroutine(w.walker->Forever());
  // The load takes effect within the next frame and destroys the walker; the reference then tests
  // false and no routine is left in the scheduler.
  t->LoadScene(1);
  t.Frames(1);
  EXPECT_FALSE(w.walker);
  EXPECT_EQ(t->routines().count(), 0u);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
  WalkerScene w;
  TestRun t(w.list);
  w.walker->gameObject().SetActive(false);
  // A refused start gives back a handle that tests false.
  EXPECT_FALSE(w.walker->StartCoroutine(w.walker->Forever()));
  EXPECT_TRUE(t.Logged("Coroutine couldn't be started because the game object 'w' is inactive!"));
}

TEST(Invokes, DelayedRepeatingAndCancelledCallsByName) {
  WalkerScene w;
  TestRun t(w.list);
  t->clock().frameStep = 0.1;
  w.walker->Invoke("Tick", 0.5f);
  // At 0.1 s per frame a delay of 0.5 s is due on the fifth frame, so four frames must leave the
  // count at 0.
  t.Frames(4);
  EXPECT_EQ(w.walker->ticks, 0);
  t.Frames(1);
  EXPECT_EQ(w.walker->ticks, 1);
  t.Frames(10);
  EXPECT_EQ(w.walker->ticks, 1);

  w.walker->InvokeRepeating("Tick", 0.f, 0.2f);
  EXPECT_TRUE(w.walker->IsInvoking("Tick"));
  // Ten frames are one second, room for about five calls 0.2 s apart. The count already stood at
  // 1, so the bound asks for at least four new ones and leaves slack for rounding.
  t.Frames(10);
  EXPECT_GE(w.walker->ticks, 5);
  w.walker->CancelInvoke("Tick");
  const int ticks = w.walker->ticks;
  t.Frames(10);
  EXPECT_EQ(w.walker->ticks, ticks);

  // Methods are found by their text name, so an unknown one shows up as a logged error while the
  // test keeps running.
  w.walker->Invoke("NoSuchMethod", 0.f);
  t.Frames(1);
  EXPECT_TRUE(t.Logged("Trying to Invoke method: Walker.NoSuchMethod couldn't be called."));
}

}  // namespace
