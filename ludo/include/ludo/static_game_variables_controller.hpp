#pragma once
// Holds the Ludo game's avatar and emoji picture tables while Ludo runs, across its scene loads.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

namespace ludomultiplayer {

class StaticGameVariablesController : public engine::Script<StaticGameVariablesController> {
 public:
  inline static engine::Static<engine::Ref<StaticGameVariablesController>> ins;

  void Awake() override;
  // Destroys this object at once.
  void destroy();

  static void Describe(engine::ClassBuilder<StaticGameVariablesController>& c) {
    c.Name("StaticGameVariablesController").Method("destroy", &StaticGameVariablesController::destroy);
  }
};

}  // namespace ludomultiplayer
