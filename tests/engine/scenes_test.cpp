#include <gtest/gtest.h>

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
      engine::run().DontDestroyOnLoad(o);
      s.CreateObject("local");
    });
    list->Add(1, "Menu", [](engine::Scene& s) { s.CreateObject("menuRoot"); });
    list->Add(4, "Extra", [](engine::Scene& s) { s.CreateObject("extraRoot"); });
  }
};

TEST(Scenes, ImmediateLoadsApplyAtTheEndOfTheFrameAndKeepPersistentObjects) {
  Build b;
  TestRun t(b.list);
  EXPECT_EQ(t.activeSceneName(), "First");
  ASSERT_TRUE(t->LoadScene("Menu"));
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
  b.listener->Register();
  b.listener->Register();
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
  t.Frames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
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
  EXPECT_FALSE(t->LoadScene(2));
  EXPECT_FALSE(t->LoadScene(99));
  auto op = t->LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "First");
  EXPECT_TRUE(t.Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings or "
                       "the AssetBundle has not been loaded."));
  EXPECT_TRUE(t.Logged("Cannot load scene: Invalid scene index 99. The scene is not in the build list."));
}

TEST(Clock, TimeScaleScalesGameTimeButNotRealTime) {
  TestRun t;
  t->clock().frameStep = 0.02;
  t->clock().timeScale = 0;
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
  list->Add(0, "Main", [&](engine::Scene& s) { p = &s.CreateObject("p").AddComponent<probe::Plain>(); });
  TestRun t(list);
  const auto& info = p->Class();
  struct Case {
    std::string method;
    std::vector<std::string> args;
    bool ok;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"Add", {"2", "3"}, true, "5"},      {"Add", {"2"}, true, "12"},
      {"Add", {"x", "3"}, false, ""},      {"Add", {}, false, ""},
      {"Greet", {"Asha Rao"}, true, "hi Asha Rao"}, {"Greet", {"Bo", "true"}, true, "HI Bo"},
      {"Greet", {"Bo", "yes"}, false, ""}, {"Half", {"3"}, true, "1.5"},
      {"Ping", {"1"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto result = info.FindMethod(c.method)->Call(*p, c.args);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    if (c.ok) {
      EXPECT_EQ(result.value.value_or(""), c.value);
    }
  }
  EXPECT_EQ(info.FindMethod("Ping")->Call(*p, {}).value, std::nullopt);
  EXPECT_EQ(p->calls, 1);
}

}  // namespace
