/*
 * Drives whole engine runs and checks when behaviours are called, when objects vanish and what
 * outlives a run. The callback given to OneScene builds the scene and has finished by the time the
 * TestRun constructor returns; after that a test steps time with Frames or Wait. Probe components
 * write "label.Method" lines into one shared journal, so exact comparisons need it cleared between
 * phases. On a TestRun the dot reaches the harness and the arrow reaches the engine's run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::testing::TestRun;
using probe::journal;
using probe::OneScene;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
};

// The labels are set after AddComponent has returned, yet the Awake lines carry them, so Awake
// waits for the scene callback to finish. Awake and OnEnable run as a pair per object, while
// Start, Update and LateUpdate each pass through both objects before the next phase begins.
TEST_F(Lifecycle, SceneObjectsAwakeAfterTheWholeSceneIsBuiltThenStartInTheNextFrame) {
  TestRun t(OneScene([](engine::Scene& s) {
    s.CreateObject("a").AddComponent<probe::Plain>().label = "a";
    s.CreateObject("b").AddComponent<probe::Plain>().label = "b";
  }));
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  journal().clear();
  t.Frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

// The object created second has the earlier execution order, so creation order alone would give
// the opposite result.
TEST_F(Lifecycle, ExecutionOrderComesBeforeCreationOrderInEveryPhase) {
  TestRun t(OneScene([](engine::Scene& s) {
    s.CreateObject("late").AddComponent<probe::Plain>().label = "plain";
    s.CreateObject("early").AddComponent<probe::Early>().label = "early";
  }));
  EXPECT_EQ(journal().front(), "early.Awake");
  journal().clear();
  t.Frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"early.Start", "plain.Start", "early.Update", "plain.Update",
                                                 "early.LateUpdate", "plain.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndRoutinesStopOnDeactivation) {
  probe::Plain* p = nullptr;
  TestRun t(OneScene([&](engine::Scene& s) {
    auto& o = s.CreateObject("o");
    o.SetActive(false);
    p = &o.AddComponent<probe::Plain>();
  }));
  EXPECT_TRUE(journal().empty());
  t.Frames(2);
  EXPECT_TRUE(journal().empty());
  // Activation runs Awake and OnEnable before SetActive returns, with no frame in between.
  p->gameObject().SetActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  p->gameObject().SetActive(false);
  EXPECT_EQ(journal().back(), "p.OnDisable");
}

TEST_F(Lifecycle, DeferredDestroyHappensAtTheEndOfTheFrameAndEmptiesRefs) {
  engine::Ref<probe::Plain> ref;
  engine::Ref<engine::GameObject> objectRef;
  TestRun t(OneScene([&](engine::Scene& s) {
    auto& o = s.CreateObject("o");
    ref = &o.AddComponent<probe::Plain>();
    objectRef = &o;
  }));
  t.Frames(1);
  t->Destroy(*objectRef);
  EXPECT_TRUE(ref);  // still there until the frame ends
  t.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(journal().back(), "p.OnDestroy");
  EXPECT_EQ(t->Find("o"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterDelayUsesScaledTime) {
  engine::Ref<engine::GameObject> o;
  TestRun t(OneScene([&](engine::Scene& s) { o = &s.CreateObject("o"); }));
  t->Destroy(*o, 1.0);
  t->clock().timeScale = 0.5;
  // Wait counts real seconds and the delay counts game seconds: at half speed 1.5 s make 0.75,
  // short of the 1.0 asked for, and 0.6 s more bring it to 1.05. A scale set after the Destroy
  // call still counts.
  t.Wait(1.5);
  EXPECT_TRUE(o);
  t.Wait(0.6);
  EXPECT_FALSE(o);
}

TEST_F(Lifecycle, DestroyImmediateAndComponentRemovalLeaveTheRestAlone) {
  engine::Ref<engine::GameObject> parent, child;
  engine::Ref<probe::Plain> first;
  TestRun t(OneScene([&](engine::Scene& s) {
    parent = &s.CreateObject("parent");
    first = &parent->AddComponent<probe::Plain>();
    parent->AddComponent<probe::Early>();
    child = &s.CreateObject("child");
    child->transform().SetParent(&parent->transform());
  }));
  // No frame is stepped in this test: both DestroyImmediate calls take effect before they return.
  t->DestroyImmediate(*first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(parent);
  EXPECT_NE(parent->GetComponent<probe::Early>(), nullptr);
  EXPECT_EQ(parent->GetComponent<probe::Plain>(), nullptr);
  t->DestroyImmediate(*parent);
  EXPECT_FALSE(child);  // children go with their parent
}

TEST_F(Lifecycle, FindsObjectsByNamePathTagAndType) {
  TestRun t(OneScene([](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    auto& panel = s.CreateObject("Panel");
    panel.transform().SetParent(&canvas.transform());
    auto& button = s.CreateObject("Button");
    button.tag = "Player";
    button.transform().SetParent(&panel.transform());
    button.AddComponent<probe::Plain>();
    auto& hidden = s.CreateObject("Hidden");
    hidden.SetActive(false);
  }));
  EXPECT_EQ(t->Find("Button")->transform().Path(), "Canvas/Panel/Button");
  EXPECT_NE(t->Find("Canvas/Panel/Button"), nullptr);
  EXPECT_EQ(t->Find("Panel/Button"), nullptr);  // a path starts at a root
  EXPECT_NE(t->Find("*/Panel/Button"), nullptr);
  EXPECT_EQ(t->Find("Hidden"), nullptr);  // inactive objects are not found
  EXPECT_EQ(t->FindWithTag("Player")->name, "Button");
  EXPECT_EQ(t->FindObjectOfType<probe::Plain>()->gameObject().name, "Button");
}

TEST_F(Lifecycle, ExceptionInOneBehaviourIsLoggedAndTheFrameGoesOn) {
  struct Throws : engine::Script<Throws> {
    static void Describe(engine::ClassBuilder<Throws>& c) { c.Name("Throws"); }
    void Update() override { throw std::runtime_error("boom"); }
  };
  TestRun t(OneScene([](engine::Scene& s) {
    // The throwing object is created first, so in creation order p's Update comes after the
    // exception and shows that the loop went on.
    s.CreateObject("t").AddComponent<Throws>();
    s.CreateObject("p").AddComponent<probe::Plain>();
  }));
  t.Frames(1);
  EXPECT_TRUE(t.Logged("Throws.Update failed: boom"));
  EXPECT_NE(std::find(journal().begin(), journal().end(), "p.Update"), journal().end());
}

TEST_F(Lifecycle, QuitCallsBackAndWritesPreferencesWhileKillLosesUnsavedOnes) {
  TestRun t;
  t->prefs().SetInt("kept", 1);
  // Passing true quits, which writes the preferences without a Save call. Passing false kills the
  // run: "lost" is gone, while "kept" was already written by the quit.
  t.Restart(true);
  EXPECT_EQ(t->prefs().GetInt("kept"), 1);
  t->prefs().SetInt("lost", 1);
  t.Restart(false);
  EXPECT_FALSE(t->prefs().HasKey("lost"));
  EXPECT_EQ(t->prefs().GetInt("kept"), 1);
}

// Saves are written behind the game's back; by a pause or the run's end they are on disk, where
// another program (or the system's backup) reads the file itself.
TEST_F(Lifecycle, SavedPreferencesAreOnDiskWhenTheRunPausesQuitsOrIsKilled) {
  struct Case {
    const char* name;
    void (*end)(engine::Run&);
    // Whether a value set after the last Save reaches the file; of the three endings, quitting
    // alone writes it.
    bool unsavedWritten;
  };
  const Case cases[] = {
      {"pause", [](engine::Run& r) { r.Pause(); }, false},
      {"quit", [](engine::Run& r) { r.Quit(); }, true},
      {"kill", [](engine::Run& r) { r.Kill(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    // A long value makes a write that is still under way when the run ends show up as a missing or
    // cut-off text.
    t->prefs().SetString("saved", std::string(100000, 's'));
    t->prefs().Save();
    t->prefs().SetInt("unsaved", 1);
    c.end(t.run());
    std::ifstream in(t.dataFolder() / engine::kPrefsFileName, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A missing file gives an empty string, which fails the first check.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find(std::string(100000, 's')), std::string::npos);
    EXPECT_EQ(bytes.find("unsaved") != std::string::npos, c.unsavedWritten);
  }
}

TEST_F(Lifecycle, StaticsStartAtTheirDefaultInEveryRun) {
  // The variable lives as long as the process, so a plain static would still read 42 after the
  // restart.
  static engine::Static<int> counter{7};
  TestRun t;
  counter = 42;
  t.Restart();
  EXPECT_EQ(*counter, 7);
}

}  // namespace
