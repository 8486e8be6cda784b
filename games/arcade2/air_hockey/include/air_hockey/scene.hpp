#pragma once
// The air hockey scene: table, goals, puck, paddles, menus and texts.
#include "engine/scene/scene.hpp"

namespace AirHockey {

inline constexpr const char* kSceneName = "AirHockey";
inline constexpr int kBuildIndex = 84;

// Half the camera's view height: on the 1080x1920 portrait screen it shows x in [-4.5, 4.5] and
// y in [-8, 8], 120 pixels per world unit, the origin at the screen's centre.
inline constexpr float kCameraSize = 8;

void BuildScene(engine::Scene& scene);

}  // namespace AirHockey
