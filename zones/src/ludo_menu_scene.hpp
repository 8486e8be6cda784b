#pragma once
// The Ludo game's first scene while the lobby is not built: the way out the game takes, the menu's
// glints, its coin and start-screen labels, and the control that wipes the preferences.
#include <string>

#include "engine/scene/scene.hpp"

namespace zones {

void BuildLudoMenuScene(engine::Scene& scene, const std::string& exit);

}  // namespace zones
