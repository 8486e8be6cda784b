/*
 * Requests the scene named "Test2" asynchronously, keeping no state.
 */
#include "shell/scene_loader.hpp"

#include "engine/core/run.hpp"

void SceneLoader::NextScene() { engine::run().LoadSceneAsync("Test2"); }
