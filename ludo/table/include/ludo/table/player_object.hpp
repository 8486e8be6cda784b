#pragma once
// One seat at the Ludo table: who sits there (a human by backend id, or a bot whose id holds
// "_BOT"), the corner objects it was given, its statistics and its pawns home.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "ludo/my_player_data.hpp"

namespace ludomultiplayer {

class PlayerObject : public std::enable_shared_from_this<PlayerObject> {
 public:
  engine::Ref<engine::GameObject> dice;
  std::vector<engine::Ref<engine::GameObject>> pawns;
  engine::Ref<engine::GameObject> homeLockObjects;
  bool canEnterHome = false;
  std::string name;
  std::string avatar;  // sprite name; empty: none
  std::string id;
  engine::Ref<engine::GameObject> timer;
  bool isActive = true;
  engine::Ref<engine::GameObject> AvatarObject;
  engine::Ref<engine::GameObject> ChatBubble, ChatBubbleText, ChatbubbleImage;
  MyPlayerData data;
  bool isBot = false;
  int finishedPawns = 0;

  // A bot gets drawn statistics at once; a human's are asked of the player-data service.
  static std::shared_ptr<PlayerObject> Make(std::string name, std::string id, std::string avatar);
  void getPlayerDataRequest(const std::string& id);

  static bool IsBotId(const std::string& id) { return id.find("_BOT") != std::string::npos; }
};

// Plausible statistics of a bot: games 500-999, wins 1-249 each, earnings and coins in hundreds.
PlayerRecord DrawBotStatistics();

}  // namespace ludomultiplayer
