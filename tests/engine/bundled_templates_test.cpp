/*
 * Loads asset bundles encoded in memory and checks when a bundle's asset name turns into a live
 * object, what stops that, and what unloading does to the result. ToyBuild supplies templates on
 * the app's side and LoadToys supplies the names a bundle lists; LoadAssetAsync needs both to
 * agree before it builds anything. A request applies on a later frame, so the tests step the run
 * before reading its asset. The last tests leave bundles aside and check the order and filtering
 * of GetComponentsInChildren on a small labelled tree.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/web/asset_bundle.hpp"
#include "engine/web/bundle_format.hpp"
#include "engine/testing/test_run.hpp"
#include "probe.hpp"

using engine::AssetBundle;
using engine::Ref;
using engine::testing::TestRun;

namespace {

// "Kite" and "Boat" are object templates of the app that only bundles hand out; "Ghost" is an asset
// name no template answers to.
std::shared_ptr<engine::BuildList> ToyBuild() {
  // Each template adds a child through the root's scene, so a test can tell a template that really
  // ran from a bare object with the right name.
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Home", [](engine::Scene& s) { s.CreateObject("shelf"); });
  list->AddBundledTemplate("Kite", [](engine::GameObject& root) {
    root.AddComponent<probe::Plain>().label = "kite";
    root.scene().CreateObject("tail", root);
  });
  list->AddBundledTemplate("Boat", [](engine::GameObject& root) { root.scene().CreateObject("sail", root); });
  return list;
}

// Encodes a bundle and loads it straight back, so the tests pass through the real format. "Plane"
// is left off the list on purpose: one case asks for it and must get nothing.
Ref<AssetBundle> LoadToys(std::string name = "toys") {
  return AssetBundle::LoadFromMemory(engine::EncodeBundle(
      {std::move(name), {}, {{"Kite", {}}, {"Boat", {1, 2}}, {"Ghost", {}}}, std::nullopt}));
}

// Matches a whole journal line, not a part of one. The journal is shared by all runs in the
// process, so clear it before the step under test.
bool Has(const std::string& line) {
  const auto& lines = probe::journal();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BundledTemplates, LoadingAListedAssetBuildsTheAppsTemplateUnderTheParentOnALaterFrame) {
  TestRun t(ToyBuild());
  auto toys = LoadToys();
  auto& shelf = *t->Find("shelf");
  probe::journal().clear();
  auto request = toys->LoadAssetAsync("Kite", &shelf.transform());
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(t->Find("shelf/Kite"), nullptr);
  t.Frames(1);
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->asset());
  EXPECT_EQ(request->asset().Get(), t->Find("shelf/Kite"));
  EXPECT_NE(t->Find("shelf/Kite/tail"), nullptr);
  // The template sets the label after AddComponent, so this line can read "kite" only if Awake
  // waits until the template has returned.
  EXPECT_TRUE(Has("kite.Awake")) << "awoken as soon as it is whole";

  // A copy of the made object needs no bundle any more.
  toys->Unload(false);
  auto& copy = t->Instantiate(*request->asset(), &shelf.transform());
  EXPECT_EQ(copy.name, "Kite");
  // The loaded kite and its copy: Unload(false) removed neither the first object nor the ability
  // to clone it.
  EXPECT_EQ(shelf.transform().childCount(), 2);
}

TEST(BundledTemplates, NothingIsBuiltForWhatTheBundleOrTheAppDoesNotHave) {
  struct Case {
    const char* what;
    const char* asset;
    bool unloadFirst;
    bool parentGone;
  };
  // Each row breaks one condition of a successful load and leaves the others intact. The last two
  // break it between the request and the frame that would apply it.
  const Case cases[] = {
      {"an asset the bundle does not list", "Plane", false, false},
      {"a listed asset with no template of its name", "Ghost", false, false},
      {"a bundle unloaded before the load applies", "Kite", true, false},
      {"a parent destroyed before the load applies", "Kite", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun t(ToyBuild());
    auto toys = LoadToys();
    auto& shelf = *t->Find("shelf");
    auto request = toys->LoadAssetAsync(c.asset, &shelf.transform());
    if (c.unloadFirst) toys->Unload(false);
    if (c.parentGone) t->DestroyImmediate(shelf);
    // One frame more than a successful load needs, so an object built late would still be caught.
    t.Frames(2);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());
    // Searches the whole run by name, since an object built by mistake need not sit under the
    // shelf, which one case has destroyed. The request must still report done, or a caller waiting
    // on it would hang.
    const auto objects = t->AllObjects();
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(), [&](auto* o) { return o->name == c.asset; }));
  }
}

TEST(BundledTemplates, TheRunsOwnTemplatesAndTheBundledOnesStayApart) {
  TestRun t(ToyBuild());
  // A bundled template is not a run template: Instantiate by name does not reach it.
  EXPECT_THROW(t->Instantiate("Kite"), std::invalid_argument);
  // And a run template of a listed name is not what a bundle builds.
  t->RegisterTemplate("Ghost", [](engine::GameObject&) {});
  auto request = LoadToys()->LoadAssetAsync("Ghost");
  t.Frames(1);
  EXPECT_FALSE(request->asset());
}

// The parameter is passed straight to Unload: true destroys the objects made from the bundle,
// false keeps them.
class UnloadingMadeObjects : public ::testing::TestWithParam<bool> {};

TEST_P(UnloadingMadeObjects, KeepsTheCopyUnlessAskedToDestroyIt) {
  const bool destroyObjects = GetParam();
  TestRun t(ToyBuild());
  auto toys = LoadToys();
  auto request = toys->LoadAssetAsync("Boat");
  t.Frames(1);
  ASSERT_TRUE(request->asset());
  EXPECT_EQ(&request->asset()->scene(), t->activeScene()) << "without a parent: a root of the active scene";
  toys->Unload(destroyObjects);
  // One comparison covers both runs: with true the lookup must be null, with false it must not be.
  // Looking for the sail shows that the template's child shares the fate of its root.
  EXPECT_EQ(t->Find("Boat/sail") == nullptr, destroyObjects);
  // The same bundle loads again once unloaded, and builds a second boat.
  auto again = LoadToys()->LoadAssetAsync("Boat");
  t.Frames(1);
  EXPECT_TRUE(again->asset());
}

INSTANTIATE_TEST_SUITE_P(KeepOrDestroy, UnloadingMadeObjects, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroy" : "Keep"; });

// ---- components under an object ----

struct Tree {
  // Plain pointers to objects the scene owns, usable while the TestRun that built them is alive.
  engine::GameObject* root;
  engine::GameObject* hidden;
};

// root(a) -> first(b) -> deep(c); root -> hidden(d, inactive) -> under(e); root -> last(f)
Tree BuildTree(TestRun& t) {
  auto& scene = *t->activeScene();
  auto& root = scene.CreateObject("root");
  auto add = [](engine::GameObject& o, const char* label) { o.AddComponent<probe::Plain>().label = label; };
  add(root, "a");
  auto& first = scene.CreateObject("first", root);
  add(first, "b");
  add(scene.CreateObject("deep", first), "c");
  auto& hidden = scene.CreateObject("hidden", root);
  add(hidden, "d");
  add(scene.CreateObject("under", hidden), "e");
  add(scene.CreateObject("last", root), "f");
  // Only "hidden" is switched off. "under" keeps its own active flag and counts as inactive
  // through its parent, which is why "e" drops out together with "d".
  hidden.SetActive(false);
  return {&root, &hidden};
}

// Joins the labels in the order found, so one string comparison checks both which components came
// back and their order.
std::string Labels(const std::vector<probe::Plain*>& found) {
  std::string labels;
  for (auto* p : found) labels += p->label;
  return labels;
}

TEST(ComponentsInChildren, DepthFirstInChildOrderWithOrWithoutInactiveObjects) {
  struct Case {
    const char* from;
    bool includeInactive;
    const char* expected;
  };
  const Case cases[] = {
      {"root", false, "abcf"},
      {"root", true, "abcdef"},
      {"hidden", false, ""},
      {"hidden", true, "de"},
  };
  TestRun t;
  const Tree tree = BuildTree(t);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.includeInactive ? " with inactive" : ""));
    const auto* from = std::string(c.from) == "root" ? tree.root : tree.hidden;
    EXPECT_EQ(Labels(from->GetComponentsInChildren<probe::Plain>(c.includeInactive)), c.expected);
  }
}

TEST(ComponentsInChildren, PassesOverDestroyedComponents) {
  TestRun t;
  const Tree tree = BuildTree(t);
  // Destroys the component but not its object, so the walk must still go on below "hidden" and
  // find "e".
  t->DestroyImmediate(*tree.hidden->GetComponent<probe::Plain>());
  EXPECT_EQ(Labels(tree.root->GetComponentsInChildren<probe::Plain>(true)), "abcef");
}

}  // namespace
