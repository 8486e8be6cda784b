/*
 * Finds the UI element under a screen point. RaycastUI walks the loaded scenes in drawing order,
 * and Visit replaces the result with each later hit, so the last one drawn wins. ScreenRect
 * supplies the tested area by adding up positions to the canvas and scaling to pixels.
 */
#include "engine/ui/ui_raycast.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_shape.hpp"

namespace engine {

namespace {

bool IsCanvas(const GameObject& object) { return object.GetComponent<Canvas>() || object.GetComponent<CanvasScaler>(); }

bool Contains(Rect r, Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

bool TakesHit(const GameObject& object, Vector2 screen) {
  const auto* graphic = object.GetComponent<Graphic>();
  if (!graphic || !graphic->enabled || !graphic->raycastTarget || !GroupBlocksRaycasts(object)) return false;
  const auto rect = ScreenRect(object);
  return rect && Contains(*rect, screen);
}

// Depth first in drawing order: what comes later is drawn over what came before.
void Visit(GameObject& object, Vector2 screen, GameObject*& topmost) {
  if (!object.activeInHierarchy()) return;
  if (TakesHit(object, screen)) topmost = &object;
  // Children are visited even when the parent was missed, so one that sticks out of its parent's
  // rect can still be hit.
  for (auto* child : object.transform().children()) Visit(child->gameObject(), screen, topmost);
}

}  // namespace

std::optional<Rect> ScreenRect(const GameObject& element) {
  const auto* shape = element.GetComponent<RectShape>();
  if (!shape) return std::nullopt;
  Rect rect = shape->InParent();
  const Transform* at = &element.transform();
  // Adds the corner of each RectShape between the element and its canvas; objects without one add
  // nothing. An element at (10, 20) in a panel at (100, 50) lies at (110, 70), which a scale of 2
  // turns into (220, 140). With no canvas above, there is no screen rect.
  while (!IsCanvas(at->gameObject())) {
    at = at->parent();
    if (!at) return std::nullopt;
    if (IsCanvas(at->gameObject())) break;
    if (const auto* outer = at->gameObject().GetComponent<RectShape>()) {
      const Rect placed = outer->InParent();
      rect.x += placed.x;
      rect.y += placed.y;
    }
  }
  const float scale = CanvasScaleFactor(element);
  return Rect{rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

GameObject* RaycastUI(Vector2 screen) {
  GameObject* topmost = nullptr;
  for (auto* scene : Run::Current().loadedScenes())
    for (auto* root : scene->GetRootGameObjects()) Visit(*root, screen, topmost);
  return topmost;
}

}  // namespace engine
