#pragma once
// Builders of the scenes that have content of their own; the build list maps them to indexes.
#include "engine/scene/game_object.hpp"
#include <string>

#include "engine/scene/scene.hpp"

namespace app {

// Build index 0: the app-wide manager object and the move on to the main menu.
void BuildFirstScene(engine::Scene& scene);
// "AppManager": every manager that lives for the whole run sits on this one object, which
// ScrOrientation keeps alive across scene loads.
engine::GameObject& BuildAppManager(engine::Scene& scene);
// "Menu", the main menu.
void BuildMenuScene(engine::Scene& scene);
// "LoginSplash".
void BuildLoginSplashScene(engine::Scene& scene);
// A scene whose content comes later: one root named after it, so that a load of it can be seen.
engine::SceneBuilder PlaceholderScene(std::string name);

}  // namespace app
