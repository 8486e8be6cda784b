#pragma once
// The Ludo bundle's scenes: the entry scene "Ludo" (the persistent service objects, the splash
// and the sign-in dialogs), the lobby "MenuScene" and the table "GameScene" (ludo/table).
#include "engine/core/behaviour.hpp"
#include "engine/scene/scene.hpp"

namespace ludomultiplayer {

void BuildLudoEntryScene(engine::Scene& scene);
void BuildLudoMenuScene(engine::Scene& scene);
void AddLudoScenes(engine::BuildList& list);

}  // namespace ludomultiplayer
