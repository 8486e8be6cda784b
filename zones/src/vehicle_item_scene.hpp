#pragma once
// The vehicle hub's AR scene: the vehicle with its scrolling tracks, its dust, water and fire
// effects and a torpedo, the controls that switch them, and the landscape screen it plays in.
#include <string>

#include "engine/scene/scene.hpp"

namespace zones {

void BuildVehicleItem(engine::Scene& scene, const std::string& exit);

}  // namespace zones
