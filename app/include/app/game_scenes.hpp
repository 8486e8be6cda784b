#pragma once
// The mini-games' first scenes, as the scene launcher opens them (by name, or build index 7).
#include "engine/scene/scene.hpp"

namespace app {

// Until the games bring their own content, each scene holds one root named after it with a
// SceneChanger, so that a game's way back can be driven.
void AddGameScenes(engine::BuildList& build);

}  // namespace app
