/*
 * Sets the screen orientation from the build index whenever a scene loads, using an object that
 * survives scene changes: 0 and 1 are portrait, 2 to 4 landscape, and the rest rotate freely.
 */
#include "shell/scr_ori.hpp"

#include "engine/core/run.hpp"

namespace {
constexpr const char* kHandlerKey = "ScrOri.SetScreenOrientationBehaviour";

engine::ScreenOrientation OrientationForBuildIndex(int buildIndex) {
  switch (buildIndex) {
    case 0:
    case 1: return engine::ScreenOrientation::Portrait;
    case 2:
    case 3:
    case 4: return engine::ScreenOrientation::LandscapeLeft;
    default: return engine::ScreenOrientation::AutoRotation;
  }
}
}  // namespace

void ScrOri::Awake() {
  auto& run = engine::run();
  run.DontDestroyOnLoad(gameObject());
  // Removing the handler first keeps a repeated Awake from registering it twice under the same
  // key.
  run.RemoveSceneLoaded(*this, kHandlerKey);
  run.AddSceneLoaded(*this, kHandlerKey,
                     [this](engine::Scene& scene, engine::LoadSceneMode mode) { SetScreenOrientationBehaviour(scene, mode); });
}

void ScrOri::SetScreenOrientationBehaviour(engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
  engine::run().screen().orientation = OrientationForBuildIndex(scene.buildIndex());
}
