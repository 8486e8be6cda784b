/*
 * Turns the state of button 0 into mouse callbacks on the object under the pointer. The object
 * picked at the press is remembered, and drag and release go to it wherever the pointer has moved
 * since.
 */
#include "engine/input/mouse_events.hpp"

#include "engine/core/run.hpp"

namespace engine {

namespace {

Vector2 Pointer(const Input& input) { return {input.mousePosition().x, input.mousePosition().y}; }

// To every live, enabled behaviour of the object; one that throws is logged and the others still hear.
void Send(GameObject& object, void (Behaviour::*callback)(), const char* what) {
  Run& run = Run::Current();
  std::vector<Ref<Behaviour>> receivers;
  // Collected before any callback runs, since a callback may add or destroy components; each
  // reference is tested again just before its call.
  for (auto* behaviour : object.GetComponents<Behaviour>()) receivers.emplace_back(behaviour);
  for (auto& receiver : receivers)
    if (receiver && receiver->isActiveAndEnabled()) run.Guarded(*receiver, what, [&] { ((*receiver).*callback)(); });
}

}  // namespace

void MouseEvents::Follow(const Input& input, const PointerPicking& picking) {
  if (input.GetMouseButtonDown(0)) {
    pressed_ = picking.Pick(Pointer(input));
    if (pressed_) Send(*pressed_, &Behaviour::OnMouseDown, "OnMouseDown");
  } else if (input.GetMouseButtonUp(0)) {
    const Ref<GameObject> pressed = pressed_;
    // Forgotten before the handlers run, so the press is over even for code they call.
    pressed_.Reset();
    if (!pressed) return;
    if (picking.Pick(Pointer(input)) == pressed.Get()) Send(*pressed, &Behaviour::OnMouseUpAsButton, "OnMouseUpAsButton");
    // The handler above may have destroyed the object.
    if (pressed) Send(*pressed, &Behaviour::OnMouseUp, "OnMouseUp");
  } else if (input.GetMouseButton(0) && pressed_) {
    Send(*pressed_, &Behaviour::OnMouseDrag, "OnMouseDrag");
  }
}

}  // namespace engine
