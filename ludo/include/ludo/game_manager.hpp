#pragma once
// The Ludo session: one plain object per run, created on first use, that the Ludo game's
// persistent objects register with and that the scene launcher clears when the child leaves.
#include <array>
#include <memory>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"

namespace ludomultiplayer {

class PlayFabManager;
class FacebookManager;
class ConnectionLostController;

struct OpponentSlot {
  std::string id;
  std::string name;
  std::string avatar;
};

class GameManager {
 public:
  static constexpr int kOpponentSlots = 3;

  static GameManager& Instance();

  // Each of these stores itself here when it starts; any of them may be empty or already gone.
  engine::Ref<PlayFabManager> playfabManager;
  engine::Ref<FacebookManager> facebookManager;
  engine::Ref<ConnectionLostController> connectionLost;

  std::string avatarMy;  // sprite name of the player's avatar
  bool logged = false;   // signed in to the player-data backend

  std::array<OpponentSlot, kOpponentSlots> opponents;
  int readyPlayers = 1;
  bool myTurn = false;
  bool timerRunning = false;
  bool gameOver = false;
  bool won = false;
  bool opponentActive = true;

  // Ready for a new game: empty opponent slots, one ready player, no turn, timer or result.
  void resetAllData();

 private:
  // Emptied by every new run, so each run starts a fresh session.
  inline static engine::Static<std::shared_ptr<GameManager>> session;
};

}  // namespace ludomultiplayer
