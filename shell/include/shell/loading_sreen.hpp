#pragma once
// A loading overlay that hides itself when created; the platformer menus show it on request.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class LoadingSreen : public engine::Script<LoadingSreen> {
 public:
  inline static engine::Static<engine::Ref<LoadingSreen>> Instance;  // the overlay created last

  void Awake() override;
  // Shows the overlay's object; without an overlay nothing happens.
  static void Show();

  static void Describe(engine::ClassBuilder<LoadingSreen>& c) {
    c.Name("LoadingSreen").Method("Show", &LoadingSreen::ShowOverlay);
  }

 private:
  void ShowOverlay() { Show(); }
};
