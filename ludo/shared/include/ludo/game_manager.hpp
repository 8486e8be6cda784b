#pragma once
// The Ludo session: one plain object per run, created on first use, that carries the current
// visit across the Ludo scenes (who plays, which table, the opponents, the bots) and that the
// game's persistent objects register with; the scene launcher clears it when the child leaves.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "ludo/my_player_data.hpp"

namespace ludomultiplayer {

class PlayFabManager;
class FacebookManager;
class ConnectionLostController;
class ReconnectWindowController;
class InitMenuScript;
class ControlAvatars;
class FacebookFriendsMenu;
class PhotonChatListener;

enum class MyGameMode { Classic = 0, Master = 1, Quick = 2 };
enum class MyGameType { TwoPlayer = 0, FourPlayer = 1, Private = 2 };
enum class EnumPhoton {
  ReadyToPlay = 179,
  BeginPrivateGame = 171,
  NextPlayerTurn = 172,
  StartWithBots = 173,
  StartGame = 174,
  SendChatMessage = 175,
  SendChatEmojiMessage = 176,
  AddFriend = 177,
  FinishedGame = 178,
};
const char* ModeName(MyGameMode mode);
const char* TypeName(MyGameType type);

class GameManager {
 public:
  static constexpr int kOpponentSlots = 3;

  static GameManager& Instance();

  int requiredPlayers = 4;
  float playerTime = 20;
  MyGameMode mode = MyGameMode::Classic;
  MyGameType type = MyGameType::TwoPlayer;
  int payoutCoins = 15000000;
  int tableNumber = 0;
  MyPlayerData myPlayerData;
  std::string nameMy;
  std::string avatarMy;        // sprite name; empty: none
  std::string facebookAvatar;  // never loaded: the social sign-in is not connected
  bool logged = false;
  std::array<std::string, kOpponentSlots> opponentsIDs, opponentsNames, opponentsAvatars;
  int currentPlayersCount = 0;
  int readyPlayersCount = 1;
  int firstPlayerInGame = 0;
  std::vector<int> botDiceValues;
  std::vector<float> botDelays;
  bool roomOwner = false;
  bool gameSceneStarted = false;
  std::string GameScene;
  std::string privateRoomID;
  bool JoinedByID = false;
  bool offlineMode = false;
  bool opponentDisconnected = false;
  int gameStartUserDataUpdateCounter = 0;
  bool LinkFbAccount = false;
  std::vector<std::string> PlayersIDs;

  // Each of these stores itself here when it starts; any of them may be empty or already gone.
  engine::Ref<PlayFabManager> playfabManager;
  engine::Ref<FacebookManager> facebookManager;
  engine::Ref<ConnectionLostController> connectionLost;
  engine::Ref<ReconnectWindowController> reconnectWindow;
  engine::Ref<InitMenuScript> initMenuScript;
  engine::Ref<ControlAvatars> controlAvatars;
  engine::Ref<engine::GameObject> matchPlayerObject, backButtonMatchPlayers, dialog;
  // Friends and invitations: whose statuses the chat follows, the last status of each, the
  // lobby's friends screen and the invitation dialog that started last.
  std::vector<std::string> friendsIDForStatus;
  std::vector<std::pair<std::string, std::string>> friendsStatuses;
  engine::Ref<FacebookFriendsMenu> facebookFriendsMenu;
  engine::Ref<PhotonChatListener> invitationDialog;

  // Ready for a new game: empty opponent slots, one ready player, no table flags; the identity,
  // the choice of table, the bots and the references stay.
  void resetAllData();
  void resetTurnVariables() {}

 private:
  // Emptied by every new run, so each run starts a fresh session.
  inline static engine::Static<std::shared_ptr<GameManager>> session;
};

}  // namespace ludomultiplayer
