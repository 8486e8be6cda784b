#include "zones/auto_hide_ui.hpp"

#include "engine/core/run.hpp"

namespace {

float Now() { return static_cast<float>(engine::run().clock().time); }

// Inactive objects too: an overlay hidden now is still faded with the rest.
void Collect(engine::GameObject& object, std::vector<engine::Ref<engine::Graphic>>& into) {
  for (auto* graphic : object.GetComponents<engine::Graphic>()) into.emplace_back(graphic);
  for (auto* child : object.transform().children()) Collect(child->gameObject(), into);
}

bool AnyPress(const engine::Input& input) {
  return input.touchCount() > 0 || input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) ||
         input.GetMouseButtonDown(2);
}

}  // namespace

void AutoHideUI::Start() {
  AllChildrenUIObjects.clear();
  Collect(gameObject(), AllChildrenUIObjects);
  Tap();
}

void AutoHideUI::Update() {
  if (AnyPress(engine::run().input())) Tap();
  if (Now() > LastTapTime + BeforeHideTimeInterval) SetVisibility(false);
}

void AutoHideUI::Tap() {
  LastTapTime = Now();
  SetVisibility(true);
}

void AutoHideUI::SetVisibility(bool visible) {
  if (visible == Visible) return;
  for (auto& graphic : AllChildrenUIObjects) {
    if (!graphic) continue;
    // A graphic on this object itself never hides: it keeps taking the taps that bring the rest back.
    if (!visible && &graphic->gameObject() == &gameObject()) continue;
    graphic->raycastTarget = visible;
    graphic->color.a = visible ? 1.f : 0.f;
  }
  Visible = visible;
}
