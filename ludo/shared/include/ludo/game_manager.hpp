#pragma once
// The Ludo session: one plain object per run, created on first use, that carries the current
// visit across the Ludo scenes (who plays, which table, the opponents, the bots) and that the
// game's persistent objects register with; the scene launcher clears it when the child leaves.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "ludo/my_player_data.hpp"
#include "ludo/rules/protocol.hpp"

namespace ludomultiplayer {

class PlayFabManager;
class FacebookManager;
class ConnectionLostController;
class ReconnectWindowController;
class InitMenuScript;
class ControlAvatars;
class PlayerObject;
class FacebookFriendsMenu;
class PhotonChatListener;

enum class MyGameMode { Classic = 0, Master = 1, Quick = 2 };
enum class MyGameType { TwoPlayer = 0, FourPlayer = 1, Private = 2 };
// The room events' names; their codes are the one list the room service reads too.
enum class EnumPhoton {
  ReadyToPlay = rules::event::ReadyToPlay,
  BeginPrivateGame = rules::event::BeginPrivateGame,
  NextPlayerTurn = rules::event::NextPlayerTurn,
  StartWithBots = rules::event::StartWithBots,
  StartGame = rules::event::StartGame,
  SendChatMessage = rules::event::SendChatMessage,
  SendChatEmojiMessage = rules::event::SendChatEmojiMessage,
  AddFriend = rules::event::AddFriend,
  FinishedGame = rules::event::FinishedGame,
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
  // The table's state (the table scene fills it; the board controller is the mini game).
  std::vector<std::shared_ptr<PlayerObject>> playerObjects;
  std::shared_ptr<PlayerObject> currentPlayer;
  int myPlayerIndex = 0;
  bool isMyTurn = false;
  bool diceShot = false;
  bool needToKillOpponentToEnterHome = false;
  engine::Ref<engine::Behaviour> miniGame;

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
  // The table's add-friend button and its small player menu.
  engine::Ref<engine::GameObject> friendButtonMenu, smallMenu;

  // Ready for a new game: empty opponent slots, one ready player, no table flags; the identity,
  // the choice of table, the bots and the references stay.
  void resetAllData();
  void resetTurnVariables() {}

 private:
  // Emptied by every new run, so each run starts a fresh session.
  inline static engine::Static<std::shared_ptr<GameManager>> session;
};

}  // namespace ludomultiplayer
