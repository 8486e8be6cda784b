/*
 * Exercises scenes that can be loaded only while some loaded bundle lists them, and the unloading
 * of scenes in general. ZooBuild supplies the code that fills each scene, whereas a bundle
 * contributes just the scene names, so a bundled scene needs both. Loads and unloads are checked
 * when requested and again when applied on a later frame; many tests change the state between
 * those two moments. Components record their callbacks in the shared probe journal, which tests
 * clear before the step they watch.
 */
#include <gtest/gtest.h>

#include "engine/web/asset_bundle.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::AssetBundle;
using engine::LoadSceneMode;
using engine::Ref;
using engine::testing::TestRun;

namespace {

// Expected both when a request is refused at once and when an accepted load fails later.
const std::string kUnknownLion =
    "Scene 'Lion' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
    "not been loaded.";

// "Home" in the build; "Lion" and "Zebra" exist only inside bundles; "Stray" is bundled but no
// bundle below lists it.
std::shared_ptr<engine::BuildList> ZooBuild() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Home", [](engine::Scene& s) { s.CreateObject("homeRoot"); });
  list->Add(1, "Side", [](engine::Scene& s) { s.CreateObject("sideRoot"); });
  list->AddBundled("Lion", [](engine::Scene& s) {
    auto& lion = s.CreateObject("lion");
    // The label is the prefix of this component's journal lines, as in "lion.OnDestroy".
    lion.AddComponent<probe::Plain>().label = "lion";
    s.CreateObject("mane").transform().SetParent(&lion.transform());
  });
  list->AddBundled("Zebra", [](engine::Scene& s) { s.CreateObject("zebra"); });
  list->AddBundled("Stray", [](engine::Scene& s) { s.CreateObject("stray"); });
  return list;
}

// The returned Ref may be dropped, as some tests do: the bundle remains loaded until it is
// unloaded.
Ref<AssetBundle> LoadZoo(std::vector<std::string> scenes = {"Lion", "Zebra"}) {
  return AssetBundle::LoadFromMemory(engine::EncodeBundle({"zoo", std::move(scenes), {}, std::nullopt}));
}

// Matches whole lines, not parts of them.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- loading a bundle's scene ----

TEST(BundledScenes, LoadOnlyWhileALoadedBundleListsThem) {
  TestRun t(ZooBuild());
  EXPECT_FALSE(t->LoadScene("Lion"));
  // A refused asynchronous load still returns an operation, already done and failed, so callers
  // can query it without a null check.
  auto early = t->LoadSceneAsync("Lion");
  EXPECT_TRUE(early->isDone());
  EXPECT_TRUE(early->failed());
  EXPECT_TRUE(t.Logged(kUnknownLion));

  auto zoo = LoadZoo();
  ASSERT_TRUE(zoo);
  // Registered as bundled but listed by no loaded bundle: the same refusal as an unknown scene.
  EXPECT_FALSE(t->LoadScene("Stray"));
  EXPECT_TRUE(t.Logged("Scene 'Stray' couldn't be loaded because it has not been added to the build settings or "
                       "the AssetBundle has not been loaded."));

  // Success here means only that the load was accepted; Home stays active until the next frame
  // applies it.
  ASSERT_TRUE(t->LoadScene("Lion"));
  EXPECT_EQ(t.activeSceneName(), "Home");
  t.Frames(1);
  ASSERT_EQ(t.activeSceneName(), "Lion");
  EXPECT_EQ(t->activeScene()->buildIndex(), -1);
  EXPECT_NE(t->Find("lion/mane"), nullptr);

  zoo->Unload(false);
  EXPECT_FALSE(t->LoadScene("Zebra"));
}

TEST(BundledScenes, AsyncLoadKeepsItsProgressAndActivationRules) {
  TestRun t(ZooBuild());
  LoadZoo();
  auto op = t->LoadSceneAsync("Zebra", LoadSceneMode::Additive);
  // Holds the load at 0.9 with none of the scene's objects created, however many frames pass. Once
  // the flag is set again, one frame completes it.
  op->allowSceneActivation = false;
  t.Frames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(t->Find("zebra"), nullptr);
  op->allowSceneActivation = true;
  t.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(t.activeSceneName(), "Home");
  EXPECT_EQ(t->loadedScenes().size(), 2u);
  EXPECT_NE(t->Find("zebra"), nullptr);
}

class UnloadingTheBundle : public ::testing::TestWithParam<bool> {};

TEST_P(UnloadingTheBundle, DestroysTheScenesObjectsOnlyWhenAsked) {
  const bool destroyObjects = GetParam();
  TestRun t(ZooBuild());
  auto zoo = LoadZoo();
  t->LoadScene("Lion");
  t.Frames(2);
  // The journal outlives single tests, so it is emptied to make sure that an OnDestroy line found
  // below comes from this unload.
  probe::journal().clear();
  zoo->Unload(destroyObjects);
  EXPECT_EQ(t->Find("lion") == nullptr, destroyObjects);
  EXPECT_EQ(t->Find("lion/mane") == nullptr, destroyObjects);
  EXPECT_EQ(Has(probe::journal(), "lion.OnDestroy"), destroyObjects);
  // The objects of build-list scenes never belong to a bundle.
  t->LoadScene("Side", LoadSceneMode::Additive);
  t.Frames(1);
  // The name "zoo" is free again after the first unload. Side was loaded before this bundle, yet
  // its objects must outlast Unload(true).
  auto again = LoadZoo();
  again->Unload(true);
  EXPECT_NE(t->Find("sideRoot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(KeepOrDestroy, UnloadingTheBundle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroy" : "Keep"; });

TEST(BundledScenes, ABundleUnloadedBeforeTheLoadAppliesRefusesItThen) {
  TestRun t(ZooBuild());
  auto zoo = LoadZoo();
  ASSERT_TRUE(t->LoadScene("Lion"));
  auto op = t->LoadSceneAsync("Zebra", LoadSceneMode::Additive);
  // Both loads were accepted while the bundle listed their scenes. With the bundle gone before a
  // frame runs, the single load leaves Home in place and the operation ends as failed.
  zoo->Unload(false);
  t.Frames(3);
  EXPECT_EQ(t.activeSceneName(), "Home");
  EXPECT_EQ(t->Find("lion"), nullptr);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(t.Logged(kUnknownLion));
}

TEST(BundledScenes, AnotherLoadedBundleListingTheSceneTakesOver) {
  TestRun t(ZooBuild());
  auto zoo = LoadZoo({"Lion"});
  t->LoadScene("Lion");
  // Lion is requested but not yet applied, so what counts is which bundle lists it on the next
  // frame. The scene then belongs to safari, whose Unload(true) destroys its objects.
  zoo->Unload(false);
  auto safari = AssetBundle::LoadFromMemory(engine::EncodeBundle({"safari", {"Lion"}, {}, std::nullopt}));
  t.Frames(1);
  ASSERT_EQ(t.activeSceneName(), "Lion");
  safari->Unload(true);
  EXPECT_EQ(t->Find("lion"), nullptr);
}

// ---- unloading a scene ----

TEST(SceneUnload, RemovesTheSceneOnALaterFrameWithCallbacks) {
  TestRun t(ZooBuild());
  LoadZoo();
  // Loaded additively so that Home remains, since the last loaded scene cannot be unloaded.
  t->LoadScene("Lion", LoadSceneMode::Additive);
  t.Frames(1);
  probe::journal().clear();
  auto op = t->UnloadSceneAsync("Lion");
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.f);
  // An unload takes two frames: after the first the objects are still there, and after the second
  // they are gone and the operation is done.
  t.Frames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(t->Find("lion"), nullptr);
  t.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(t->Find("lion"), nullptr);
  EXPECT_TRUE(Has(probe::journal(), "lion.OnDisable"));
  EXPECT_TRUE(Has(probe::journal(), "lion.OnDestroy"));
  ASSERT_EQ(t->loadedScenes().size(), 1u);
  EXPECT_EQ(t->loadedScenes()[0]->name(), "Home");
}

TEST(SceneUnload, UnloadingTheActiveSceneMakesAnotherOneActive) {
  TestRun t(ZooBuild());
  t->LoadScene("Side", LoadSceneMode::Additive);
  t.Frames(1);
  t->UnloadSceneAsync("Home");
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "Side");
  EXPECT_EQ(t->Find("homeRoot"), nullptr);
}

TEST(SceneUnload, RefusesWhatCannotBeUnloadedWithADoneFailedOperation) {
  struct Case {
    std::string name;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"Nowhere", "Scene to unload is invalid: 'Nowhere' is not loaded."},
      {"Side", "Scene to unload is invalid: 'Side' is not loaded."},
      {"DontDestroyOnLoad", "Scene to unload is invalid: 'DontDestroyOnLoad' is not loaded."},
      {"Home", "Unloading the last loaded scene 'Home' is not supported. Load another scene instead."},
  };
  // Each case gets a run of its own, so one refusal cannot influence the next. "Side" is in the
  // build list but not loaded, and "Home" is the only scene left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t(ZooBuild());
    auto op = t->UnloadSceneAsync(c.name);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(t.Logged(c.line));
    // As long as an accepted unload would take, which shows that the refused one left nothing
    // pending.
    t.Frames(2);
    EXPECT_EQ(t.activeSceneName(), "Home");
    EXPECT_NE(t->Find("homeRoot"), nullptr);
  }
}

TEST(SceneUnload, WhatChangesBeforeItAppliesIsCheckedAgain) {
  TestRun t(ZooBuild());
  t->LoadScene("Side", LoadSceneMode::Additive);
  t.Frames(1);
  // Both were allowed when asked for; together they would leave no scene at all.
  auto home = t->UnloadSceneAsync("Home");
  // Requests apply in the order they were made: Home goes first, which makes Side the last scene
  // and its unload a failure.
  auto side = t->UnloadSceneAsync("Side");
  t.Frames(2);
  EXPECT_FALSE(home->failed());
  EXPECT_TRUE(side->isDone());
  EXPECT_TRUE(side->failed());
  EXPECT_TRUE(t.Logged("Unloading the last loaded scene 'Side' is not supported. Load another scene instead."));
  EXPECT_EQ(t.activeSceneName(), "Side");

  // A single load replaces the scene before the unload comes round.
  t->LoadScene("Home", LoadSceneMode::Additive);
  t.Frames(1);
  auto gone = t->UnloadSceneAsync("Side");
  // Replaces all loaded scenes on the next frame, one frame before the unload is due, so the
  // unload no longer finds Side.
  t->LoadScene("Home");
  t.Frames(2);
  EXPECT_TRUE(gone->failed());
  EXPECT_EQ(t.activeSceneName(), "Home");
}

// ---- quitting ----

TEST(Quit, RequestQuitOnlyRaisesTheFlag) {
  TestRun t;
  const auto lines = t.LogLines().size();
  // Quitting is left to whoever reads the flag: the run goes on, does not count as ended, and logs
  // nothing.
  t->RequestQuit();
  EXPECT_TRUE(t->quitRequested);
  t.Frames(1);
  EXPECT_FALSE(t->ended());
  EXPECT_EQ(t.LogLines().size(), lines);
}

}  // namespace
