#pragma once
// An element's pointer events as bindings: scenes bind methods by name (and code adds listeners)
// to a finger's enter, exit, down, up and click on the trigger's object. The trigger takes every
// pointer event that reaches it, bound or not, so none of them goes on to its parents.
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public Script<EventTrigger>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  static void Describe(ClassBuilder<EventTrigger>& c) { c.Name("EventTrigger"); }

  UiEvent<>& On(EventTriggerType type) { return entries_[static_cast<std::size_t>(type)]; }

  void OnPointerEnter(const PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
  void OnPointerExit(const PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
  void OnPointerDown(const PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
  void OnPointerUp(const PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
  void OnPointerClick(const PointerEventData&) override { Fire(EventTriggerType::PointerClick); }

 private:
  void Fire(EventTriggerType type) { On(type).Invoke("EventTrigger '" + gameObject().name + "'"); }
  std::array<UiEvent<>, 5> entries_;
};

}  // namespace engine
