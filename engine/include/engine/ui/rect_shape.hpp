#pragma once
// Where a UI element sits inside its parent: its corners hang on anchors (fractions of the
// parent's rectangle) with offsets in canvas units, so a panel stretches with its parent.
#include "engine/core/rect.hpp"
#include "engine/core/vector.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class RectShape : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // the point that anchoredPosition places, as a fraction of the own size
  Vector2 sizeDelta;          // the size beyond the anchors' span
  Vector2 anchoredPosition;   // of the pivot, from the point the anchors give it

  // The lower-left and upper-right corners, each from its own anchor. Setting one moves that
  // corner only.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);

  // In its own space, from the pivot. An element on an object with a CanvasScaler covers the canvas.
  Rect rect() const;
  // In the parent's rectangle, from its lower-left corner. A parent without a RectShape stands for
  // the canvas: the screen in the units of the nearest CanvasScaler above (pixels without one).
  Rect InParent() const;

 private:
  Vector2 ParentSize() const;
};

}  // namespace engine
