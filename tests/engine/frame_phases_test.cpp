// A behaviour is called only in the frame phases its class overrides; the order within each phase
// (execution order, then creation order) must not change for it, nor may a behaviour that does
// override a phase be passed over because its class is described by a parent, is made mid-frame,
// or goes mid-phase.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::testing::TestRun;
using probe::journal;
using probe::OneScene;

namespace {

void Note(const std::string& line) { journal().push_back(line); }

class OnlyFixed : public engine::Script<OnlyFixed> {
 public:
  static void Describe(engine::ClassBuilder<OnlyFixed>& c) { c.Name("OnlyFixed"); }
  void FixedUpdate() override { Note("fixed.FixedUpdate"); }
};

class OnlyLate : public engine::Script<OnlyLate> {
 public:
  static void Describe(engine::ClassBuilder<OnlyLate>& c) { c.Name("OnlyLate").Order(-5); }
  void LateUpdate() override { Note("late.LateUpdate"); }
};

class Quiet : public engine::Script<Quiet> {
 public:
  static void Describe(engine::ClassBuilder<Quiet>& c) { c.Name("Quiet"); }
  void Start() override { Note("quiet.Start"); }
};

// Described by its parent, which overrides no phase: it must still be called in the ones it adds.
class Loud : public Quiet {
 public:
  void Update() override { Note("loud.Update"); }
  void FixedUpdate() override { Note("loud.FixedUpdate"); }
};

// In its first Update: makes a behaviour and destroys another one that comes later in the phase.
class Shuffler : public engine::Script<Shuffler> {
 public:
  static void Describe(engine::ClassBuilder<Shuffler>& c) { c.Name("Shuffler"); }
  engine::Ref<engine::GameObject> doomed;
  bool done = false;
  void Update() override {
    Note("shuffler.Update");
    if (std::exchange(done, true)) return;
    gameObject().AddComponent<probe::Plain>().label = "made";
    if (doomed) engine::Run::Current().DestroyImmediate(*doomed);
  }
};

class FramePhases : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  // One fixed step a frame, so every phase comes once.
  static void OneFixedStepAFrame(TestRun& t) { t->clock().fixedDeltaTime = t->clock().frameStep; }
};

TEST_F(FramePhases, EachBehaviourIsCalledInTheOrderOfItsPhaseForThePhasesItOverrides) {
  TestRun t(OneScene([](engine::Scene& s) {
    s.CreateObject("a").AddComponent<OnlyFixed>();
    s.CreateObject("b").AddComponent<probe::Plain>().label = "plain";
    s.CreateObject("c").AddComponent<Quiet>();
    s.CreateObject("d").AddComponent<OnlyLate>();
    s.CreateObject("e").AddComponent<Loud>();
    s.CreateObject("f").AddComponent<probe::Early>().label = "early";
  }));
  OneFixedStepAFrame(t);
  t.Frames(1);
  journal().clear();
  t.Frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "fixed.FixedUpdate", "loud.FixedUpdate",                   // fixed step
                           "early.Update", "plain.Update", "loud.Update",             // Update
                           "early.LateUpdate", "late.LateUpdate", "plain.LateUpdate",  // LateUpdate
                       }));
}

TEST_F(FramePhases, ABehaviourMadeInAPhaseStartsNextFrameAndOneDestroyedInItIsNotCalled) {
  TestRun t(OneScene([](engine::Scene& s) {
    auto& shuffler = s.CreateObject("shuffler").AddComponent<Shuffler>();
    auto& doomed = s.CreateObject("doomed");
    doomed.AddComponent<probe::Plain>().label = "doomed";
    shuffler.doomed = engine::Ref<engine::GameObject>(doomed);
  }));
  t.Frames(1);
  // The made one wakes before its label is set, and is not started before the next frame.
  EXPECT_EQ(journal(), (std::vector<std::string>{"doomed.Awake", "doomed.OnEnable", "doomed.Start", "shuffler.Update",
                                                 "p.Awake", "p.OnEnable", "doomed.OnDisable", "doomed.OnDestroy"}));
  journal().clear();
  t.Frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"made.Start", "shuffler.Update", "made.Update", "made.LateUpdate"}));
}

}  // namespace
