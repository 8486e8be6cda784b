#pragma once
// The painting scenes' AR switches, as far as the object load needs them: at its start a switch
// asks its zone's live manager to load the coloured object, and the manager calls LoadData back
// once the object sits under `touchController`.
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"

namespace zones {

class ARSwitchCore : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> touchController;  // its first child is the loaded object
  engine::Ref<engine::GameObject> obj;               // set by LoadData

  void LoadData();
};

}  // namespace zones

class SwitchARUniverse : public zones::ARSwitchCore {
 public:
  inline static engine::Static<engine::Ref<SwitchARUniverse>> ins;  // the switch that started last

  const engine::ClassInfo& Class() const override { return engine::ClassOf<SwitchARUniverse>(); }
  void Start() override;

  static void Describe(engine::ClassBuilder<SwitchARUniverse>& c);
};

class SwitchARDino : public zones::ARSwitchCore {
 public:
  inline static engine::Static<engine::Ref<SwitchARDino>> ins;  // the switch that started last

  const engine::ClassInfo& Class() const override { return engine::ClassOf<SwitchARDino>(); }
  void Start() override;

  static void Describe(engine::ClassBuilder<SwitchARDino>& c);
};
