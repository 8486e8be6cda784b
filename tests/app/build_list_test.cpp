// The app's scene list: a placeholder may give way to the real scene of its name, but two scenes
// of different names never share a build index (the later one would silently hide the other).
#include <gtest/gtest.h>

#include "app/build.hpp"
#include "engine/scene/scene.hpp"

namespace {

TEST(AppBuildList, NoTwoScenesClaimOneIndex) {
  const auto list = app::Build();
  EXPECT_TRUE(list->clashes().empty()) << ::testing::PrintToString(list->clashes());
}

TEST(AppBuildList, ARealSceneReplacesItsPlaceholderButAnotherNameIsAClash) {
  engine::BuildList list;
  list.Add(4, "Home", [](engine::Scene&) {});
  list.Add(4, "Home", [](engine::Scene& scene) { scene.CreateObject("real"); });
  EXPECT_TRUE(list.clashes().empty());
  list.Add(4, "Away", [](engine::Scene&) {});
  ASSERT_EQ(list.clashes().size(), 1u);
  EXPECT_EQ(list.clashes()[0], "4: Home <- Away");
  EXPECT_EQ(list.At(4)->name, "Away");
}

}  // namespace
