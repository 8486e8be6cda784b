#pragma once
// The lobby's social windows: the friends list and leaderboard, the invitation dialog, the
// store's chat and emoji packs and the fortune wheel, with the menu buttons that open them.
#include "engine/scene/game_object.hpp"

namespace ludomultiplayer {

class InitMenuScript;

void AddSocialWindows(engine::GameObject& canvas, InitMenuScript& menu);

}  // namespace ludomultiplayer
