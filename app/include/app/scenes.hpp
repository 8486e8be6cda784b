#pragma once
// Builders of the scenes that have content of their own; the build list maps them to indexes.
#include "engine/scene/game_object.hpp"
#include <string>

#include "engine/scene/scene.hpp"

namespace app {

// The Ludo bundle's scenes, with what the Ludo game uses of the app (tracking, the gate, the exit).
void AddLudoGame(engine::BuildList& list);

// Build index 0: the app-wide manager object and the move on to the main menu.
void BuildFirstScene(engine::Scene& scene);
// "AppManager": every manager that lives for the whole run sits on this one object, which
// ScrOrientation keeps alive across scene loads.
engine::GameObject& BuildAppManager(engine::Scene& scene);
// "Menu", the main menu: one button for every opener of its controller, built from the openers'
// tables and named after what it opens:
//   ZoneButtons/<zone class>     a zone menu through the fade ("ZoneButtons/WildAnimalsV1")
//   StageHubs/<hub scene>        a stage hub through the fade ("StageHubs/AnimalMenu")
//   Stages/<stage>               an animal or monument stage, fetched by the stage-scene loader
//   Shortcuts/Taj, Shortcuts/FighterJet   the two shortcuts to the stage scene of build index 19
//   LoginButton                  the sign-in (the menu again when a user id is stored)
//   QuitButton                   the quit prompt quitPop, answered by quitPop/YesButton or NoButton
//   HowToVideoButton             the how-to video panel VideoCanvas (playB, plus10, minus10,
//                                replayButton, FullScreenButton, ExitFullScreenButton, CloseButton)
//   UiHandler/menuButton         the menu button whose insideMenu entries ride in and out
void BuildMenuScene(engine::Scene& scene);
// "LoginSplash".
void BuildLoginSplashScene(engine::Scene& scene);
// A scene whose content comes later: one root named after it, so that a load of it can be seen.
engine::SceneBuilder PlaceholderScene(std::string name);

}  // namespace app
