// Scene fades, the second splash, the loading overlay and the fixed-scene loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/fade_control.hpp"
#include "shell/loading_sreen.hpp"
#include "shell/scene_loader.hpp"
#include "shell/scene_switcher.hpp"

using engine::testing::TestRun;

namespace {

// A fader's scene: the overlay image on the fader's own object, as the scenes lay it out.
void AddFader(engine::Scene& scene, const std::string& name = "Fader", float alpha = 0.5f) {
  auto& object = scene.CreateObject(name);
  auto& image = object.AddComponent<engine::Image>();
  image.color = {0.1f, 0.2f, 0.3f, alpha};
  object.AddComponent<FadeControl>();
}

// Build indexes follow the order of the list, starting at 0. The second scene is therefore index
// 1, which is what FadeOut(1) and the switcher's default load rely on.
std::shared_ptr<engine::BuildList> Build(std::vector<std::pair<std::string, engine::SceneBuilder>> scenes) {
  auto build = std::make_shared<engine::BuildList>();
  int index = 0;
  for (auto& [name, builder] : scenes) build->Add(index++, name, std::move(builder));
  return build;
}

// Needs a live fader, since neither the instance nor its image is checked here.
engine::Image& Overlay() { return *(*FadeControl::instance)->fade; }

// The fade's own arithmetic, written out: each frame t grows by the frame time, and the alpha moves
// the fraction t of what is left, until t reaches 1.
struct ExpectedFade {
  // With a frame time of 1/60, the first step takes alpha from 1 to 59/60, about 0.983, and the
  // second removes 2/60 of that, giving about 0.951.
  float alpha;
  float target;
  float t = 0;
  bool Step(float frameTime) {  // false once the routine ends
    t += frameTime;
    // Tested before alpha moves, so the last step changes nothing and alpha stops just short of
    // the target.
    if (t >= 1) return false;
    alpha = alpha + (target - alpha) * t;
    return true;
  }
};

TEST(FadeControlTest, FadesInFrameByFrameFromOpaqueAndLetsTouchesThrough) {
  TestRun t(Build({{"Start", [](engine::Scene& s) { AddFader(s); }}}));
  ASSERT_TRUE(*FadeControl::instance);
  // AddFader gave the image an alpha of 0.5, so reading 1 here shows that the fader itself made it
  // opaque.
  auto& overlay = Overlay();
  EXPECT_EQ(overlay.color.a, 1.f);
  EXPECT_FALSE(overlay.raycastTarget) << "taps reach the controls under the overlay";

  ExpectedFade expected{1, 0};
  // The expected fade has to use the run's own frame step, or the two would drift apart within a
  // few frames.
  const float frameTime = static_cast<float>(t->clock().frameStep);
  int frames = 0;
  while (expected.Step(frameTime)) {
    t.Frames(1);
    ++frames;
    ASSERT_NEAR(overlay.color.a, expected.alpha, 1e-6) << "frame " << frames;
    if (frames == 10) {
      EXPECT_NEAR(overlay.color.a, 0.38f, 0.01f) << "about 62% done after 10 frames";
    }
    if (frames == 20) {
      EXPECT_LT(overlay.color.a, 0.03f) << "about 98% done after 20 frames";
    }
  }
  EXPECT_GE(frames, 59);
  const float last = overlay.color.a;
  EXPECT_GT(last, 0.f) << "the alpha is never set to the target exactly";
  t.Frames(5);
  EXPECT_EQ(overlay.color.a, last) << "the routine has ended";
  EXPECT_EQ(overlay.color.r, 0.1f);
  EXPECT_EQ(overlay.color.g, 0.2f);
  EXPECT_EQ(overlay.color.b, 0.3f);
}

TEST(FadeControlTest, FadeOutLoadsItsSceneAtTheEndOfTheFrameTheRoutineEndsAndZeroLoadsNothing) {
  for (const int scene : {1, 0}) {
    SCOPED_TRACE("FadeOut(" + std::to_string(scene) + ")");
    TestRun t(Build({{"Start", [](engine::Scene& s) { AddFader(s); }}, {"Main", nullptr}}));
    t.Wait(2);  // the fade-in is over
    auto& overlay = Overlay();
    // Switched on by hand so that the check below proves FadeOut turns it off again, rather than
    // finding it still off from the fade-in.
    overlay.raycastTarget = true;
    (*FadeControl::instance)->FadeOut(scene);
    // The reset to 0 happens inside the call, before a frame has run.
    EXPECT_EQ(overlay.color.a, 0.f);
    EXPECT_FALSE(overlay.raycastTarget);

    ExpectedFade expected{0, 1};
    const float frameTime = static_cast<float>(t->clock().frameStep);
    // The loop ends on the step that reaches t = 1 without running a frame for it, so the routine
    // still has its last step to take.
    while (expected.Step(frameTime)) {
      t.Frames(1);
      ASSERT_EQ(t.activeSceneName(), "Start");
      ASSERT_NEAR(overlay.color.a, expected.alpha, 1e-6);
    }
    EXPECT_GT(overlay.color.a, 0.999f);
    t.Frames(1);  // the step that reaches t = 1
    EXPECT_EQ(t.activeSceneName(), scene == 1 ? "Main" : "Start");
    // A few more frames show that no late load follows, which matters most for FadeOut(0).
    t.Frames(3);
    EXPECT_EQ(t.activeSceneName(), scene == 1 ? "Main" : "Start");
  }
}

TEST(FadeControlTest, ASceneEnteredWhileTheGameIsPausedStillFadesIn) {
  TestRun t(Build({{"Start", nullptr}, {"Faded", [](engine::Scene& s) { AddFader(s); }}}));
  t->clock().timeScale = 0;
  t->LoadScene("Faded");
  t.Frames(1);
  // One frame after the load the time scale must be back at 1. The wait of 1.2 seconds then covers
  // the whole fade, which takes about one second.
  EXPECT_EQ(t->clock().timeScale, 1.0);
  t.Wait(1.2);
  EXPECT_LT(Overlay().color.a, 0.001f);
}

TEST(FadeControlTest, TheFirstLiveFaderStaysAndEachSceneClaimsItAgain) {
  auto build = Build({{"Start",
                       [](engine::Scene& s) {
                         AddFader(s, "First");
                         AddFader(s, "Second", 0.5f);
                       }},
                      {"Next", [](engine::Scene& s) { AddFader(s, "Next"); }}});
  TestRun t(build);
  t.Frames(1);
  auto* first = t->Find("First")->GetComponent<FadeControl>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*FadeControl::instance, first);
  EXPECT_EQ(t->Find("Second")->GetComponent<FadeControl>(), nullptr) << "the duplicate removed its component";
  // A second fader that had started its own fade would have made this image opaque, so 0.5 shows
  // it never began.
  EXPECT_EQ(t->Find("Second")->GetComponent<engine::Image>()->color.a, 0.5f) << "and did nothing else";

  // Off and on again: the holder fades in again.
  t.Wait(2);
  auto& holder = first->gameObject();
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_EQ(Overlay().color.a, 1.f);

  // The holder from Start must not block the fader of the next scene from becoming the instance.
  t->LoadScene("Next");
  t.Frames(1);
  ASSERT_TRUE(*FadeControl::instance);
  EXPECT_EQ((*FadeControl::instance)->gameObject().name, "Next");
}

// A switcher with its loading animation, hidden until the load starts.
void AddSwitcher(engine::Scene& s) {
  // The image starts transparent because the switcher counts up from alpha 0, and LoadingImg has
  // to be assigned by hand as a scene would do it.
  auto& object = s.CreateObject("Switcher");
  object.AddComponent<engine::Image>().color.a = 0;
  auto& loading = s.CreateObject("LoadingImg");
  loading.AddComponent<engine::Image>();
  loading.SetActive(false);
  object.AddComponent<SceneSwitcher>().LoadingImg = &loading;
}

TEST(SceneSwitcherTest, InTheFirstSceneWaitsTwoSecondsRaisesTheImageIn42StepsAndLoadsIndexOne) {
  TestRun t(Build({{"Start", AddSwitcher}, {"Main", nullptr}}));
  t.Frames(1);
  auto* switcher = SceneSwitcher::Instance->Get();
  ASSERT_NE(switcher, nullptr);
  ASSERT_TRUE(switcher->Img);
  ASSERT_TRUE(switcher->LoadingAnim);
  auto& image = *switcher->Img;
  auto loading = switcher->LoadingImg;

  t.Wait(1.9);
  EXPECT_EQ(image.color.a, 0.f);
  while (image.color.a == 0) t.Frames(1);
  // Starts at 1 because the loop above ended on the frame that made the first raise. Each raise is
  // 0.024: 41 of them give 0.984 and the 42nd passes 1.
  int steps = 1;
  while (image.color.a < 1) {
    ASSERT_FALSE(loading->activeSelf());
    t.Frames(1);
    ++steps;
  }
  EXPECT_EQ(steps, 42);
  EXPECT_FALSE(loading->activeSelf());
  t.Frames(1);  // the routine's next step sees the image opaque
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(t.activeSceneName(), "Start") << "the load is asynchronous";
  t.Frames(3);
  EXPECT_EQ(t.activeSceneName(), "Main");
}

TEST(SceneSwitcherTest, OutsideTheFirstSceneWaitsForToNextSceneAndThenFadesWithoutTheWait) {
  TestRun t(Build({{"Start", nullptr}, {"Splash", AddSwitcher}, {"Target", nullptr}}));
  t->LoadScene("Splash");
  // Longer than the two-second wait of the first scene, so a switcher that started by itself would
  // already show here.
  t.Wait(3);
  auto* switcher = SceneSwitcher::Instance->Get();
  ASSERT_NE(switcher, nullptr);
  EXPECT_EQ(switcher->Img->color.a, 0.f);
  EXPECT_EQ(t.activeSceneName(), "Splash");

  const auto* bound = switcher->Class().FindMethod("ToNextScene");
  ASSERT_NE(bound, nullptr);
  // The text "2" is the build index of Target, after Start at 0 and Splash at 1.
  ASSERT_TRUE(bound->Call(*switcher, {"2"}).ok);
  // The first raise happens inside the call, so 41 more frames complete the 42 steps, and the
  // frame after those shows the loading image.
  EXPECT_FLOAT_EQ(switcher->Img->color.a, 0.024f);
  t.Frames(41);
  EXPECT_FALSE(switcher->LoadingImg->activeSelf());
  t.Frames(1);
  EXPECT_TRUE(switcher->LoadingImg->activeSelf());
  t.Frames(3);
  EXPECT_EQ(t.activeSceneName(), "Target");
}

TEST(LoadingSreenTest, HidesItselfAtCreationAndShowsOnRequestOnlyWhenOneExists) {
  TestRun t(Build({{"Start", nullptr},
                   {"Menu", [](engine::Scene& s) {
                      s.CreateObject("OverlayA").AddComponent<LoadingSreen>();
                      s.CreateObject("OverlayB").AddComponent<LoadingSreen>();
                    }}}));
  LoadingSreen::Show();  // none yet: nothing happens
  // Instance must still be empty after Show, so the call creates no overlay of its own.
  EXPECT_FALSE(*LoadingSreen::Instance);

  t->LoadScene("Menu");
  t.Frames(1);
  ASSERT_TRUE(*LoadingSreen::Instance);
  // Both overlays hide themselves when created, and the later one replaces the earlier as
  // Instance.
  auto& last = (*LoadingSreen::Instance)->gameObject();
  EXPECT_EQ(last.name, "OverlayB");
  EXPECT_FALSE(last.activeSelf());
  LoadingSreen::Show();
  EXPECT_TRUE(last.activeSelf());
  // Find passes over inactive objects, so a null result here means OverlayA is still hidden.
  EXPECT_EQ(t->Find("OverlayA"), nullptr) << "only the overlay created last is shown";
}

TEST(SceneLoaderTest, NextSceneLoadsTest2WhenTheBuildHasIt) {
  for (const bool inBuild : {true, false}) {
    SCOPED_TRACE(inBuild ? "in the build" : "not in the build");
    auto scenes = std::vector<std::pair<std::string, engine::SceneBuilder>>{
        {"Start", [](engine::Scene& s) { s.CreateObject("Loader").AddComponent<SceneLoader>(); }}};
    if (inBuild) scenes.emplace_back("Test2", nullptr);
    TestRun t(Build(scenes));
    auto* loader = t->Find("Loader")->GetComponent<SceneLoader>();
    // The call reports ok in both cases; a missing Test2 shows only in the scene staying as it
    // was.
    ASSERT_TRUE(loader->Class().FindMethod("NextScene")->Call(*loader, {}).ok);
    t.Frames(3);
    EXPECT_EQ(t.activeSceneName(), inBuild ? "Test2" : "Start");
  }
}

}  // namespace
