#include "shell/scene_loader.hpp"

#include "engine/run.hpp"

void SceneLoader::NextScene() { engine::run().LoadSceneAsync("Test2"); }
