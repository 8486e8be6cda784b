/*
 * Works out the rectangle of a UI element from its anchors, pivot, size delta and anchored
 * position. Sizes are resolved upwards: rect asks ParentSize, which asks the parent's rect, until
 * a scaler, the root or a parent without a RectShape supplies the screen's size in canvas units.
 */
#include "engine/ui/rect_shape.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace engine {

namespace {

constexpr Vector2 kOne{1, 1};

// The screen in the canvas units that hold for `object`.
Vector2 CanvasArea(const GameObject& object) {
  const Screen& screen = run().screen();
  return Vector2{static_cast<float>(screen.width()), static_cast<float>(screen.height())} /
         CanvasScaleFactor(object);
}

}  // namespace

Vector2 RectShape::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vector2 RectShape::offsetMax() const { return anchoredPosition + sizeDelta * (kOne - pivot); }

void RectShape::SetOffsetMin(Vector2 offset) {
  // Moves the min corner and leaves the max corner in place. With size 100, pivot 0.5 and position
  // 0, changing the min from -50 to -30 gives size 80 and position 10, so the max stays at 50.
  const Vector2 moved = offset - offsetMin();
  sizeDelta = sizeDelta - moved;
  anchoredPosition = anchoredPosition + moved * (kOne - pivot);
}

void RectShape::SetOffsetMax(Vector2 offset) {
  const Vector2 moved = offset - offsetMax();
  sizeDelta = sizeDelta + moved;
  anchoredPosition = anchoredPosition + moved * pivot;
}

Vector2 RectShape::ParentSize() const {
  const Transform* parent = transform().parent();
  if (!parent) return CanvasArea(gameObject());
  if (auto* shape = parent->gameObject().GetComponent<RectShape>()) return shape->rect().size();
  return CanvasArea(parent->gameObject());
}

Rect RectShape::rect() const {
  // An object with a scaler spans the whole canvas whatever its own anchors and size delta say,
  // and this also ends the recursion through the parents.
  const Vector2 size = gameObject().GetComponent<CanvasScaler>()
                           ? CanvasArea(gameObject())
                           : ParentSize() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectShape::InParent() const {
  if (gameObject().GetComponent<CanvasScaler>()) return {0, 0, rect().width, rect().height};
  const Vector2 parent = ParentSize();
  const Vector2 min = parent * anchorMin + offsetMin(), max = parent * anchorMax + offsetMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace engine
