#pragma once
// A grid layout as a model: where the active children of its object sit, in cells of one size
// laid out from a corner along an axis, aligned inside the object's rect (its RectShape's size).
// Positions are worked out when asked; Apply puts the children there, unless the grid is switched
// off (SetEnabled(false)), so code that takes the children over keeps them where it puts them.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/vector.hpp"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Script<GridLayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  static void Describe(ClassBuilder<GridLayoutGroup>& c) { c.Name("GridLayoutGroup"); }

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;  // the cells fill along this axis first
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;  // flexible: as many cells as fit the rect
  int constraintCount = 2;  // columns or rows of a fixed constraint, at least 1
  RectOffset padding;

  struct Cell {
    GameObject* child = nullptr;  // valid during the call only
    Vector2 position;             // the cell's centre, from the rect's centre, y up
  };
  // The active children in sibling order with their cells.
  std::vector<Cell> CellPositions() const;
  // Each active child takes its cell's size and centre: its RectShape's size and anchored
  // position (anchored at the rect's centre) and its local x and y. Nothing while switched off.
  void Apply();
};

}  // namespace engine
