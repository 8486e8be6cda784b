// Where a grid layout puts its active children: a 300 x 200 rect, cells of 80 x 40 with 10 between
// them, six children of which the third is hidden. Positions are cell centres from the rect's
// centre, y up.
#include "engine/ui/grid_layout_group.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GridLayoutGroup;
using engine::TextAnchor;
using engine::Vector2;
using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

// Builds the board and its tiles in the run's active scene, which owns them; the pointers kept
// here must not be used after the run is gone.
struct Grid {
  explicit Grid(engine::Run& run) {
    auto& board = run.activeScene()->CreateObject("Board");
    board.AddComponent<engine::RectShape>().sizeDelta = {300, 200};
    layout = &board.AddComponent<GridLayoutGroup>();
    layout->cellSize = {80, 40};
    layout->spacing = {10, 10};
    for (int i = 0; i < 6; ++i) children.push_back(&run.activeScene()->CreateObject("Tile" + std::to_string(i), board));
    children[2]->SetActive(false);
  }
  GridLayoutGroup* layout;
  std::vector<engine::GameObject*> children;
};

// The rect spans -150 to 150 across and 100 to -100 down. The first cell's centre is therefore at
// -150 + 40 = -110 and 100 - 20 = 80, and the next ones lie 90 further right or 50 further down.
// Four columns would need 4 * 80 + 3 * 10 = 350, more than 300, so three fit.
TEST(GridLayoutGroup, PlacesItsActiveChildrenInCellsFromItsCornerAlongItsAxis) {
  struct Case {
    const char* name;
    Corner corner;
    Axis axis;
    TextAnchor alignment;
    Constraint constraint;
    int count;
    engine::RectOffset padding;
    std::vector<Vector2> positions;  // of the five active children in order
  };
  // Alignment moves the block of used cells; the corner only decides which cell is filled first.
  // Centred, three columns by two rows measure 260 x 90, so the first centre is -130 + 40 = -90
  // and 45 - 20 = 25. In the padded case 10 comes off the left and 5 off the top: the 170 wide
  // block has 290 - 170 = 120 to spare, and half of that puts its first centre at -150 + 10 + 60 +
  // 40 = -40.
  const Case cases[] = {
      {"as many columns as fit: three", Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft, Constraint::Flexible, 0,
       {}, {{-110, 80}, {-20, 80}, {70, 80}, {-110, 30}, {-20, 30}}},
      {"centred in the rect", Corner::UpperLeft, Axis::Horizontal, TextAnchor::MiddleCenter, Constraint::Flexible, 0, {},
       {{-90, 25}, {0, 25}, {90, 25}, {-90, -25}, {0, -25}}},
      {"from the lower right", Corner::LowerRight, Axis::Horizontal, TextAnchor::UpperLeft, Constraint::Flexible, 0, {},
       {{70, 30}, {-20, 30}, {-110, 30}, {70, 80}, {-20, 80}}},
      {"down the columns, two rows", Corner::UpperLeft, Axis::Vertical, TextAnchor::UpperLeft, Constraint::FixedRowCount, 2,
       {}, {{-110, 80}, {-110, 30}, {-20, 80}, {-20, 30}, {70, 80}}},
      {"two columns, padded, centred across", Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperCenter,
       Constraint::FixedColumnCount, 2, {10, 0, 5, 0}, {{-40, 75}, {50, 75}, {-40, 25}, {50, 25}, {-40, -25}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestRun run;
    Grid grid(run.run());
    grid.layout->startCorner = c.corner;
    grid.layout->startAxis = c.axis;
    grid.layout->childAlignment = c.alignment;
    grid.layout->constraint = c.constraint;
    grid.layout->constraintCount = c.count;
    grid.layout->padding = c.padding;
    const auto cells = grid.layout->CellPositions();
    // Stops here on a mismatch, because the loop uses one index for both lists. Five cells are
    // expected, as the hidden tile takes up no place.
    ASSERT_EQ(cells.size(), c.positions.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(cells[i].child->name);
      EXPECT_FLOAT_EQ(cells[i].position.x, c.positions[i].x);
      EXPECT_FLOAT_EQ(cells[i].position.y, c.positions[i].y);
    }
  }
}

TEST(GridLayoutGroup, ApplyPlacesTheChildrenUnlessTheGridIsSwitchedOff) {
  engine::testing::TestRun run;
  Grid grid(run.run());
  // The tiles start at the origin, so an Apply that ignored the switch would move this one and
  // fail the check.
  grid.layout->SetEnabled(false);
  grid.layout->Apply();
  EXPECT_EQ(grid.children[1]->transform().localPosition(), (engine::Vector3{0, 0, 0}));

  grid.layout->SetEnabled(true);
  grid.layout->Apply();
  EXPECT_EQ(grid.children[1]->transform().localPosition(), (engine::Vector3{-20, 80, 0}));
  // The tiles were made without a RectShape; Apply adds one to each child it places, which is why
  // the hidden tile still has none.
  const auto* shape = grid.children[1]->GetComponent<engine::RectShape>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->sizeDelta, (Vector2{80, 40}));
  EXPECT_EQ(shape->anchoredPosition, (Vector2{-20, 80}));
  EXPECT_EQ(grid.children[2]->GetComponent<engine::RectShape>(), nullptr) << "a hidden child is left alone";
}

}  // namespace
