/*
 * Places the active children of an object in a grid of equal cells. CellPositions settles the
 * number of columns and rows, trims them to what the children fill, aligns that block inside the
 * padded rect and gives a centre for each child, changing nothing. Apply then writes those centres
 * and the cell size to the children.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/ui.hpp"

namespace engine {

namespace {

struct Counts {
  int x = 1, y = 1;
};

// Rounds up, so 7 children at 3 per line need (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells fit along one side: a non-positive step fits any number.
int Fitting(float side, float cell, float space) {
  if (cell + space <= 0) return INT_MAX;
  // One space is added to the side because the last cell needs none after it: for side 320, cell
  // 100 and space 10, 330 / 110 gives 3. The small extra keeps an exact fit from being rounded
  // down to 2, and at least one cell is always granted.
  return std::max(1, static_cast<int>(std::floor((side + space + 0.001f) / (cell + space))));
}

}  // namespace

std::vector<GridLayoutGroup::Cell> GridLayoutGroup::CellPositions() const {
  std::vector<Cell> cells;
  for (auto* child : transform().children())
    if (child->gameObject().activeInHierarchy()) cells.push_back({&child->gameObject(), {}});
  const int n = static_cast<int>(cells.size());
  if (n == 0) return cells;

  // Without a RectShape the rect counts as zero by zero, and the cells are placed around that
  // point.
  const auto* shape = gameObject().GetComponent<RectShape>();
  const Vector2 rect = shape ? shape->sizeDelta : Vector2{};
  const Vector2 inner{rect.x - static_cast<float>(padding.left + padding.right),
                      rect.y - static_cast<float>(padding.top + padding.bottom)};
  const int fixed = std::max(1, constraintCount);
  Counts grid;
  if (constraint == Constraint::FixedColumnCount) grid = {fixed, CeilDiv(n, fixed)};
  else if (constraint == Constraint::FixedRowCount) grid = {CeilDiv(n, fixed), fixed};
  else grid = {Fitting(inner.x, cellSize.x, spacing.x), Fitting(inner.y, cellSize.y, spacing.y)};

  // The grid as filled: along the start axis first, no wider than the children need.
  const bool horizontal = startAxis == Axis::Horizontal;
  const int perLine = std::max(1, horizontal ? grid.x : grid.y);
  const int lines = CeilDiv(n, perLine);
  // With 3 fixed columns and only 2 children, used is 2 by 1, so alignment centres the two cells
  // that exist and not a row of three.
  const Counts used = horizontal ? Counts{std::clamp(grid.x, 1, n), std::clamp(grid.y, 1, lines)}
                                 : Counts{std::clamp(grid.x, 1, lines), std::clamp(grid.y, 1, n)};
  const Vector2 step{cellSize.x + spacing.x, cellSize.y + spacing.y};
  const Vector2 needed{static_cast<float>(used.x) * step.x - spacing.x, static_cast<float>(used.y) * step.y - spacing.y};
  // The remainder by 3 picks the horizontal share and the quotient the vertical one, in halves: a
  // value of 4 gives 1 and 1, so half of the surplus lies before the grid on both axes.
  const int anchor = static_cast<int>(childAlignment);
  // From the rect's left and top edges to the grid's, the surplus shared as the alignment says.
  const Vector2 start{static_cast<float>(padding.left) + (inner.x - needed.x) * static_cast<float>(anchor % 3) * 0.5f,
                      static_cast<float>(padding.top) + (inner.y - needed.y) * static_cast<float>(anchor / 3) * 0.5f};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int column = horizontal ? i % perLine : i / perLine;
    int row = horizontal ? i / perLine : i % perLine;
    // Mirrored within the used columns: with 3 of them, the first child goes to column 2.
    if (fromRight) column = used.x - 1 - column;
    if (fromBottom) row = used.y - 1 - row;
    const float left = start.x + step.x * static_cast<float>(column);
    const float top = start.y + step.y * static_cast<float>(row);
    // Changes from a top left origin with y down to the rect's centre with y up. In a 200 by 200
    // rect, a 100 by 100 cell at left 0 and top 0 gets (-50, 50).
    cells[static_cast<std::size_t>(i)].position = {left + cellSize.x / 2 - rect.x / 2, rect.y / 2 - top - cellSize.y / 2};
  }
  return cells;
}

void GridLayoutGroup::Apply() {
  if (!enabled()) return;
  for (const Cell& cell : CellPositions()) {
    auto* shape = cell.child->GetComponent<RectShape>();
    if (!shape) shape = &cell.child->AddComponent<RectShape>();
    shape->sizeDelta = cellSize;
    shape->anchoredPosition = cell.position;
    Transform& t = cell.child->transform();
    t.SetLocalPosition({cell.position.x, cell.position.y, t.localPosition().z});
  }
}

}  // namespace engine
