/*
 * Starts loading the scene set in sceneLoad after delay seconds have passed.
 */
#include "shell/flash_scene.hpp"

#include "engine/core/run.hpp"

void FlashScene::Start() { StartCoroutine(LoadSceneCo()); }

engine::Routine FlashScene::LoadSceneCo() {
  co_await engine::WaitSeconds{delay};
  engine::run().LoadSceneAsync(sceneLoad);
}
