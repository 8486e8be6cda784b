#include "zones/switch_ar.hpp"

#include "engine/core/run.hpp"
#include "zones/dino_universe_zones.hpp"

namespace zones {

void ARSwitchCore::LoadData() {
  if (!touchController || touchController->transform().childCount() == 0) return;
  obj = &touchController->transform().GetChild(0).gameObject();
  engine::Log(obj->name);
}

}  // namespace zones

void SwitchARUniverse::Start() {
  ins = this;
  if (auto* manager = UniverseManager::ins->Get()) manager->LoadObj();
}

void SwitchARUniverse::Describe(engine::ClassBuilder<SwitchARUniverse>& c) {
  c.Name("SwitchARUniverse").Method("LoadData", static_cast<void (SwitchARUniverse::*)()>(&ARSwitchCore::LoadData));
}

void SwitchARDino::Start() {
  ins = this;
  if (auto* manager = JurassicManager::ins->Get()) manager->LoadObj();
}

void SwitchARDino::Describe(engine::ClassBuilder<SwitchARDino>& c) {
  c.Name("SwitchARDino").Method("LoadData", static_cast<void (SwitchARDino::*)()>(&ARSwitchCore::LoadData));
}
