#pragma once
// The table scene's talk: the chat window and button, the seats' bubbles, the friend-request
// dialog with its confirmation, and the small player menu.
#include "engine/scene/game_object.hpp"

namespace ludomultiplayer {

class GameGUIController;

void AddTableTalk(engine::GameObject& gui, GameGUIController& table);

}  // namespace ludomultiplayer
