#pragma once
// A colour swatch of the painting screen: a click raises its own event (the scene binds it to the
// book's brush choice with the swatch as sender); lifting the finger restores its scale when the
// swatch plays a press animation.
#include <functional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/pointer_events.hpp"

class ButtonScript : public engine::Script<ButtonScript>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
 public:
  class MyOwnEvent {
   public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void Invoke() const {
      for (const auto& listener : listeners_) listener();
    }

   private:
    std::vector<std::function<void()>> listeners_;
  };

  bool useAnimationClick = false;
  MyOwnEvent myOwnEvent;
  float currentScale = 1;

  MyOwnEvent& onMyOwnEvent() { return myOwnEvent; }

  void Awake() override { currentScale = transform().localScale().x; }
  void OnPointerDown(const engine::PointerEventData&) override {}
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData&) override { myOwnEvent.Invoke(); }

  static void Describe(engine::ClassBuilder<ButtonScript>& c) { c.Name("ButtonScript"); }
};
