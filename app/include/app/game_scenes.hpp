#pragma once
// The mini-games' first scenes, as the scene launcher opens them (by name, or build index 7, the
// pipe puzzle's home).
#include "engine/scene/scene.hpp"

namespace app {

// Until the games bring their own content, each scene holds one root named after it with a
// SceneChanger, so that a game's way back can be driven.
void AddGameScenes(engine::BuildList& build);
// The mini-game scene's own screens beside its game: the game-over freeze, the frame-rate
// readout, the warning panel and the two-clip player.
void AddMiniGameShell(engine::Scene& scene);
// "AR" (build index 6): the camera's picture behind a video that plays when its target is seen.
void BuildARScene(engine::Scene& scene);
inline constexpr int kARSceneIndex = 6;

}  // namespace app
