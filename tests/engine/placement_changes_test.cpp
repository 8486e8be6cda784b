#include "engine/scene/placement_changes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"

namespace {

using engine::GameObject;
using engine::PlacementChanges;

std::vector<std::string> Names(PlacementChanges& changes, PlacementChanges::Reader reader, bool* whole = nullptr) {
  std::vector<std::string> seen;
  const bool all = changes.Read(reader, [&](GameObject& o) { seen.push_back(o.name); });
  if (whole) *whole = all;
  return seen;
}

TEST(PlacementChanges, EachReaderSeesWhatChangedSinceItLastReadAndNothingTwice) {
  engine::testing::TestRun t;
  auto& changes = t->placementChanges();
  const auto often = changes.AddReader();
  const auto seldom = changes.AddReader();
  auto& a = t->CreateObject("a");
  auto& b = t->CreateObject("b");
  a.transform().SetLocalPosition({1, 0, 0});
  a.transform().SetLocalScale({2, 2, 2});  // waiting for both already: not written again
  EXPECT_EQ(Names(changes, often), (std::vector<std::string>{"a"}));
  b.SetLayer(3);
  a.SetActive(false);
  EXPECT_EQ(Names(changes, often), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Names(changes, often), std::vector<std::string>{}) << "read";
  EXPECT_EQ(Names(changes, seldom), (std::vector<std::string>{"a", "b", "a"}));

  b.transform().SetLocalEulerAngles({0, 0, 10});
  const auto before = changes.destroyed();
  t->DestroyImmediate(b);
  EXPECT_GT(changes.destroyed(), before);
  EXPECT_EQ(Names(changes, often), std::vector<std::string>{}) << "a destroyed object is not visited";
}

TEST(PlacementChanges, AReaderThatFellTooFarBehindIsToldToLookAtEverything) {
  engine::testing::TestRun t;
  auto& changes = t->placementChanges();
  const auto often = changes.AddReader();
  const auto never = changes.AddReader();
  auto& o = t->CreateObject("o");
  for (int i = 0; i < 70'000; ++i) {
    o.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    changes.MarkRead(often);
  }
  bool whole = true;
  EXPECT_TRUE(Names(changes, never, &whole).empty());
  EXPECT_FALSE(whole);
  o.transform().SetLocalPosition({});
  EXPECT_EQ(Names(changes, never, &whole), std::vector<std::string>{"o"});
  EXPECT_TRUE(whole) << "caught up again";
}

}  // namespace
