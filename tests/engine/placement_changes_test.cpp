/*
 * Follows several readers through one shared record of changed objects. Setters on an object or
 * its transform add the object to the record, and Read visits what was added since that reader
 * last caught up, by Read or by MarkRead, without moving the other readers. Readers are added
 * before the changes they are expected to hear of. Read returns false when the record no longer
 * reaches back far enough, and a destroyed object shows only in a separate counter.
 */
#include "engine/scene/placement_changes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"

namespace {

using engine::GameObject;
using engine::PlacementChanges;

// Names come in the order visited, and a repeated object is repeated here. Reading also moves the
// reader forward, so the tests call this to drop pending changes as well.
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
  // Being created is not reported as a change: b already exists but stays unlisted until its layer
  // is set.
  EXPECT_EQ(Names(changes, often), (std::vector<std::string>{"a"}));
  b.SetLayer(3);
  a.SetActive(false);
  EXPECT_EQ(Names(changes, often), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Names(changes, often), std::vector<std::string>{}) << "read";
  // The first entry of a was still waiting for this reader but already read by the other, so
  // switching a off needed a second entry. That is why a comes twice here.
  EXPECT_EQ(Names(changes, seldom), (std::vector<std::string>{"a", "b", "a"}));

  b.transform().SetLocalEulerAngles({0, 0, 10});
  // The turn leaves b unread, so the destruction has to withdraw an entry that is waiting, not
  // just add none.
  const auto before = changes.destroyed();
  t->DestroyImmediate(b);
  EXPECT_GT(changes.destroyed(), before);
  EXPECT_EQ(Names(changes, often), std::vector<std::string>{}) << "a destroyed object is not visited";
}

// A reader that can leave alone what rides along with a move must never miss the other
// changes made to the same object before it reads, in either order.
TEST(PlacementChanges, AMoveIsToldApartFromOtherChangesMadeBeforeOrAfterIt) {
  engine::testing::TestRun t;
  auto& changes = t->placementChanges();
  const auto reader = changes.AddReader();
  struct Case {
    const char* name;
    std::function<void(GameObject&)> change;
    bool movedOnly;
  };
  // Position and rotation count as moving; scale, layer and active state do not. One such change
  // among the unread ones makes the flag false, whichever came first.
  const Case cases[] = {
      {"moved", [](GameObject& o) { o.transform().SetLocalPosition({1, 0, 0}); }, true},
      {"turned", [](GameObject& o) { o.transform().SetLocalEulerAngles({0, 0, 30}); }, true},
      {"moved, then grown", [](GameObject& o) { o.transform().SetLocalPosition({1, 0, 0}); o.transform().SetLocalScale({2, 2, 2}); }, false},
      {"moved, then switched off", [](GameObject& o) { o.transform().SetLocalPosition({1, 0, 0}); o.SetActive(false); }, false},
      {"re-layered, then moved", [](GameObject& o) { o.SetLayer(2); o.transform().SetLocalPosition({1, 0, 0}); }, false},
  };
  for (const Case& c : cases) c.change(t->CreateObject(c.name));
  std::vector<std::pair<std::string, bool>> seen;
  changes.Read(reader, [&](GameObject& o, bool movedOnly) { seen.emplace_back(o.name, movedOnly); });
  // Two changes to one object give one visit, so the visits pair with the cases by index.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, cases[i].name);
    EXPECT_EQ(seen[i].second, cases[i].movedOnly) << cases[i].name;
  }
}

// Writing the place an object already has changes nothing, so no reader is told of it; a
// difference far below what Vector3's == forgives is a real move and is.
TEST(PlacementChanges, AWriteOfTheHeldValueIsNoChangeButTheSmallestDifferenceIs) {
  engine::testing::TestRun t;
  auto& changes = t->placementChanges();
  const auto reader = changes.AddReader();
  auto& o = t->CreateObject("o");
  o.transform().SetLocalPosition({1, 2, 3});
  o.transform().SetLocalEulerAngles({0, 0, 30});
  o.transform().SetLocalScale({2, 2, 2});
  Names(changes, reader);
  o.transform().SetLocalPosition({1, 2, 3});
  o.transform().SetLocalEulerAngles({0, 0, 30});
  o.transform().SetLocalScale({2, 2, 2});
  EXPECT_FALSE(changes.HasUnread(reader));
  // The next float after 1, about 1.00000012. Multiplied by 30 or by 2 it still gives a different
  // float from the plain number.
  const float nudge = std::nextafter(1.f, 2.f);
  const std::pair<const char*, std::function<void(engine::Transform&)>> writes[] = {
      {"position", [&](engine::Transform& tr) { tr.SetLocalPosition({nudge, 2, 3}); }},
      {"turn", [&](engine::Transform& tr) { tr.SetLocalEulerAngles({0, 0, 30 * nudge}); }},
      {"scale", [&](engine::Transform& tr) { tr.SetLocalScale({2 * nudge, 2, 2}); }},
  };
  // The read after each write empties the record, so a write that went unnoticed cannot hide
  // behind an earlier one.
  for (const auto& [what, write] : writes) {
    write(o.transform());
    EXPECT_EQ(Names(changes, reader), (std::vector<std::string>{"o"})) << what;
  }
}

TEST(PlacementChanges, AReaderThatFellTooFarBehindIsToldToLookAtEverything) {
  engine::testing::TestRun t;
  auto& changes = t->placementChanges();
  const auto often = changes.AddReader();
  const auto never = changes.AddReader();
  auto& o = t->CreateObject("o");
  // Marking the entry read each time makes the next move write a new one. Without that, one
  // waiting entry would stand for all the moves and the record would never outgrow the idle
  // reader.
  for (int i = 0; i < 70'000; ++i) {
    o.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    changes.MarkRead(often);
  }
  bool whole = true;
  // A failed read visits nothing, yet it brings the reader up to date: the next change is reported
  // to it normally.
  EXPECT_TRUE(Names(changes, never, &whole).empty());
  EXPECT_FALSE(whole);
  o.transform().SetLocalPosition({});
  EXPECT_EQ(Names(changes, never, &whole), std::vector<std::string>{"o"});
  EXPECT_TRUE(whole) << "caught up again";
}

}  // namespace
