// A vertical layout over a 200 x 300 rect with 10 of padding at the top and bottom and 20 between
// children; three children of 50 high, the second hidden. Positions are from the rect's centre.
#include "engine/ui/vertical_layout_group.hpp"

#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"

namespace {

// Builds the list in the run's active scene. The objects belong to that scene, so the pointers
// kept here are good while the run lives.
struct Column {
  explicit Column(engine::Run& run) {
    auto& list = run.activeScene()->CreateObject("List");
    list.AddComponent<engine::RectShape>().sizeDelta = {200, 300};
    layout = &list.AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->padding.top = 10;
    layout->padding.bottom = 10;
    for (int i = 0; i < 3; ++i) {
      auto& child = run.activeScene()->CreateObject("Row" + std::to_string(i), list);
      child.AddComponent<engine::RectShape>().sizeDelta = {200, 50};
      rows.push_back(child.GetComponent<engine::RectShape>());
    }
    // Hidden after its shape is set, so the middle row has a height of 50 that the layout must
    // neither count nor change.
    rows[1]->gameObject().SetActive(false);
  }
  engine::VerticalLayoutGroup* layout;
  std::vector<engine::RectShape*> rows;
};

TEST(VerticalLayoutGroup, StacksActiveChildrenFromTheTopWithOrWithoutHeightControl) {
  struct Case {
    const char* name;
    bool control;
    float height;  // of each shown row afterwards
    float firstY, lastY;
  };
  // The rect's top edge is at 300 / 2 = 150. A row's y is that edge less the top padding, the rows
  // and gaps above it, and half its own height. With own heights this gives 115 for the first row
  // and 45 for the last.
  const Case cases[] = {
      // (300 - 20 padding - 20 gap) / 2 = 130 each.
      {"controlled", true, 130, 150 - 10 - 65, 150 - 10 - 130 - 20 - 65},
      {"own heights", false, 50, 150 - 10 - 25, 150 - 10 - 50 - 20 - 25},
  };
  for (const auto& c : cases) {
    // A new run per case, so heights set by the controlled case do not carry into the next.
    engine::testing::TestRun t;
    Column column(t.run());
    column.layout->childControlHeight = c.control;
    column.layout->Apply();
    EXPECT_FLOAT_EQ(column.rows[0]->sizeDelta.y, c.height) << c.name;
    EXPECT_FLOAT_EQ(column.rows[2]->sizeDelta.y, c.height) << c.name;
    EXPECT_FLOAT_EQ(column.rows[0]->anchoredPosition.y, c.firstY) << c.name;
    EXPECT_FLOAT_EQ(column.rows[2]->anchoredPosition.y, c.lastY) << c.name;
    EXPECT_FLOAT_EQ(column.rows[1]->sizeDelta.y, 50) << "a hidden child is left alone";
  }
}

// The rows are created at y 0; a layout that ran would have put the first one above the centre.
TEST(VerticalLayoutGroup, SwitchedOffItMovesNothing) {
  engine::testing::TestRun t;
  Column column(t.run());
  column.layout->SetEnabled(false);
  column.layout->Apply();
  EXPECT_FLOAT_EQ(column.rows[0]->sizeDelta.y, 50);
  EXPECT_FLOAT_EQ(column.rows[0]->anchoredPosition.y, 0);
}

TEST(ScrollRect, ViewportHeightIsReadAndSetWithItsWidthKept) {
  engine::testing::TestRun t;
  auto& view = t.run().activeScene()->CreateObject("Scroll View");
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  // Read before a viewport is assigned, which gives 0 instead of failing.
  EXPECT_FLOAT_EQ(scroll.viewportHeight(), 0) << "no viewport";
  view.AddComponent<engine::RectShape>().sizeDelta = {600, 1000};
  auto& port = t.run().activeScene()->CreateObject("Viewport", view);
  auto& shape = port.AddComponent<engine::RectShape>();
  shape.anchorMin = {0, 0};
  shape.anchorMax = {1, 1};  // stretched over the scroll view
  scroll.viewport = engine::Ref(port);
  EXPECT_FLOAT_EQ(scroll.viewportHeight(), 1000);
  // The width of 600 comes from the anchors stretched over the scroll view, and a change of height
  // must not disturb it.
  scroll.SetViewportHeight(820);
  EXPECT_FLOAT_EQ(scroll.viewportHeight(), 820);
  EXPECT_FLOAT_EQ(shape.rect().width, 600);
}

}  // namespace
