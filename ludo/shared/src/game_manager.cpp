/*
 * Makes the shared session object on first use and puts its per-match fields back to their
 * starting values.
 */
#include "ludo/game_manager.hpp"

namespace ludomultiplayer {

GameManager& GameManager::Instance() {
  // The slot behind `session` is tested, so emptying it yields a fresh manager on the next call.
  if (!*session) session = std::make_shared<GameManager>();
  return **session;
}

void GameManager::resetAllData() {
  gameSceneStarted = false;
  gameStartUserDataUpdateCounter = 0;
  readyPlayersCount = 1;
  opponentsIDs = {};
  opponentsNames = {};
  opponentsAvatars = {};
  currentPlayersCount = 0;
  opponentDisconnected = false;
  offlineMode = false;
  PlayersIDs.clear();
}

}  // namespace ludomultiplayer
