#pragma once
#include "engine/scene/scene.hpp"

namespace app {

// The animal and hero-monument stage scenes that the stage bundles hold (loadable only while a
// bundle listing them is loaded), and the stage scene at build index 19.
void AddStageScenes(engine::BuildList& list);

}  // namespace app
