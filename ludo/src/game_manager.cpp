/*
 * Makes the shared session object on first use and returns its turn, timer and result fields to
 * their starting values.
 */
#include "ludo/game_manager.hpp"

namespace ludomultiplayer {

GameManager& GameManager::Instance() {
  if (!*session) session = std::make_shared<GameManager>();
  return **session;
}

void GameManager::resetAllData() {
  opponents = {};
  readyPlayers = 1;
  myTurn = false;
  timerRunning = false;
  gameOver = false;
  won = false;
  opponentActive = true;
}

}  // namespace ludomultiplayer
