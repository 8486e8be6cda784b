/*
 * Connects a level scene to the GameManager that outlives it. Start paints the camera background
 * and has the manager set up the level, and every frame is then passed on to it.
 */
#include "pipes/level_loader.hpp"

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/level_manager.hpp"
#include "shell/activity_exit.hpp"

namespace pipes {

void LevelLoader::Start() {
  if (auto* camera = engine::Camera::main()) camera->backgroundColor = cameraColor;
  if (auto* manager = GameManager::instance->Get()) manager->LoadLevel();
  else engine::LogWarning("LevelLoader: no GameManager, the level is not set up");
}

void LevelLoader::Update() {
  if (auto* manager = GameManager::instance->Get()) manager->UpdateLevel();
}

void LevelLoader::OnDestroy() {
  // A level left while paused would otherwise pass its stopped clock on to the next scene.
  if (engine::time().timeScale == 0) activity_exit::RestoreTimeScale();
}

}  // namespace pipes
