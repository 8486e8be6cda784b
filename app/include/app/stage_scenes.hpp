#pragma once
#include "engine/scene/scene.hpp"

namespace app {

// The animal and hero-monument stage scenes that the stage bundles hold (loadable only while a
// bundle listing them is loaded), the stage scene at build index 19 and its non-AR form
// "FighterJetNonAR". Each has "<scene>/BackButton", its exit: an animal stage back to the animal
// hub, a monument stage to the monument hub, the other two as the menu's shortcut recorded.
void AddStageScenes(engine::BuildList& list);

}  // namespace app
