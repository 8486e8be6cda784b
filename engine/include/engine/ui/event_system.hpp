#pragma once
// The run's pointer events: a finger pressed on an element sends pointer enter and down, and when
// it lifts, up, a click when it lifts over what took the press, and exit. Down and click go to the
// nearest object, from the element up through its parents, that has a handler for them; enter and
// exit go to every object that the finger comes onto or leaves, element and parents alike.
// Fingers reach elements by path (the player) or through the main camera's ray onto colliders.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_picking.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;  // screen pixels a finger moves before a drag begins

  // Finger `pointerId` goes down on `element`. Empty when it did; otherwise why it could not
  // ("is hidden", "is not interactable", "lets touches through"...), and nothing is sent.
  std::string Press(int pointerId, GameObject& element, Vector2 position = {});
  // The held finger is now over `over` (nullptr: over nothing).
  void Move(int pointerId, GameObject* over, Vector2 position = {});
  // The held finger lifts over `over` (nullptr: over nothing). A finger that is not down is ignored.
  void Release(int pointerId, GameObject* over, Vector2 position = {});
  bool IsDown(int pointerId) const { return pointers_.contains(pointerId); }

  // Whether a press on `element` reaches a handler of a pointer event on it or above it.
  static bool Reaches(const GameObject& element);
  // Why a finger cannot go down on `element`; empty when it can.
  static std::string Refusal(const GameObject& element);

  // Called by the run each frame: fingers on the screen press, move over and lift from the
  // objects that `picking` finds under them.
  void FollowTouches(const Input& input, const PointerPicking& picking);

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press;                // what took the press: it gets up and click
    Ref<GameObject> drag;                 // the nearest drag handler of the pressed element
    bool dragging = false;
    Ref<GameObject> enter;                // the element the finger is over
    std::vector<Ref<GameObject>> hovered;  // the element and the parents that got enter
    bool fromTouch = false;
  };
  void Down(int pointerId, GameObject* element, Vector2 position, bool fromTouch);
  void Hover(int pointerId, GameObject* target);
  void FollowDrag(int pointerId);

  std::map<int, Pointer> pointers_;
};

}  // namespace engine
