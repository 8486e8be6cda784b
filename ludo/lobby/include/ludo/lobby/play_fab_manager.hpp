/*
 * Runs the online side of a visit, from sign-in to a started table. The ways of signing in lead to
 * SignedIn, and the waiting routines then step through token, lobby and room, since each needs the
 * one before. Room and chat news arrives through the two listener handles and is passed to the
 * private On methods, which work on the opponent slots and the shared session. The rest of the
 * lobby calls the public methods and leaves the connections to this object.
 */
#pragma once
// The Ludo game's connection manager: it signs the device in (a guest id kept on the device, or
// an e-mail account), waits for its writes, takes a multiplayer token, connects to the room and
// chat services, loads the player's record and opens the lobby; then, for the whole visit, it
// finds and creates rooms, fills them with bots and starts the table.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"
#include "ludo/game_manager.hpp"
#include "platform/chat.hpp"
#include "platform/multiplayer.hpp"

namespace ludomultiplayer {

class PlayFabManager : public engine::Script<PlayFabManager> {
 public:
  // The waits are polled: 0.1 s means ten checks a second for the token and the lobby, and 0.05 s
  // means twenty for the room.
  static constexpr double kTokenCheckSeconds = 0.1, kLobbyCheckSeconds = 0.1, kRoomCheckSeconds = 0.05;
  static constexpr double kAddBotsAfterSeconds = 3, kStartAfterSeconds = 3;
  static constexpr int kRoomCreationTries = 3;

  std::vector<std::string> avatarSprites;
  std::string PlayFabId;
  std::string authToken;
  bool multiGame = true;
  bool roomOwner = false;
  engine::Ref<engine::GameObject> menuCanvas, MatchPlayersCanvas, splashCanvas, loginCanvas, registerCanvas;
  engine::Ref<engine::InputField> loginEmail, loginPassword, regiterEmail, registerPassword, registerNickname, resetPasswordEmail;
  engine::Ref<engine::GameObject> loginInvalidEmailorPassword, registerInvalidInput;
  engine::Ref<engine::Text> registerInvalidInputText, resetPasswordInformationText;
  bool isInLobby = false, isInMaster = false;
  std::string roomname;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // Sign-in and connections.
  void Login();
  void LoginWithEmailAccount();
  void RegisterNewAccountWithID();
  void resetPassword();
  void GetPhotonToken();
  void getPlayerDataRequest();
  void connectToChat();
  void switchUser();
  void DisconnecteFromPhoton();
  void OnPlayFabError(const std::string& message);
  void showMenu();
  void destroy();

  // Rooms, bots and the start.
  void JoinRoomAndStartGame();
  void CreatePrivateRoom();
  void join();
  void WaitForNewPlayer();
  void StartGameWithBots();
  void LoadBots();
  void AddBots();
  void StartGame();
  void startGameScene();
  void LoadGameScene();
  // Reads the text form that generateBotMoves produces, so a change to the format has to be made
  // in both.
  void extractBotMoves(const std::string& data);
  std::string generateBotMoves();
  // Slots run from 0 to 2, as in GameManager::opponents. A full room has no free slot, so check
  // the result before using it as an index.
  int GetFirstFreeSlot();
  void SetBackgroundTimeout(float seconds);
  void RaiseEvent(EnumPhoton code, const platform::RoomPayload& payload = {});
  void LeaveRoom();
  // The result comes through the callback and not as a return value. It is a list, so the callback
  // has to handle an empty one as well as a match.
  void FindPrivateRoom(const std::string& code, std::function<void(const std::vector<platform::RoomInfo>&, const std::string&)> answer);
  // Lends the pointer while this object keeps ownership. It is null until the connection has been
  // created, and callers must neither delete it nor keep it beyond the manager's life.
  platform::Multiplayer* multiplayer() { return multiplayer_.get(); }

  // Friends, leaderboard and invitations (play_fab_manager_social.cpp).
  void GetPlayfabFriends();
  void GetLeaderboards();
  void UpdatePlayerLeaderboard();
  void challengeFriend(const std::string& id, const std::string& message);

  static void Describe(engine::ClassBuilder<PlayFabManager>& c);

 private:
  void SignedIn(const std::string& id, const std::string& loggedType, bool newAccount, const std::string& newName);
  void SetDisplayName(int attempt);
  // The attempt number travels with the call, so each retry knows how many came before it without
  // a counter in the class.
  engine::Routine RetryDisplayName(int attempt);
  engine::Routine TokenWait();
  engine::Routine LobbyWait();
  // Takes its text by value because a routine can go on after the caller has returned, when a
  // reference to the caller's string would dangle.
  engine::Routine WhenConnected(std::string what);
  engine::Routine ReconnectChat(int attempt);
  engine::Routine BotJoins(int slot, double delay);
  void Connected(const std::string& token);
  void Listen();
  void CreateRandomRoom();
  void RoomCreateFailed(const std::string& why);
  void OnJoinedRoom();
  void OnPlayerEntered(const std::string& id);
  void OnPlayerLeft(const std::string& id);
  void OnMasterSwitched(const std::string& id);
  void OnLeftRoom();
  void OnJoinFailed(const std::string& why);
  void OnEvent(const platform::RoomEvent& event);
  void FetchOpponent(int slot, const std::string& id);
  void OnPrivateMessage(const std::string& sender, const std::string& text);
  void OnStatusUpdate(const std::string& user, int status);
  // Asked afresh instead of being stored like roomOwner, because the master role can pass to
  // another player while the room is open, as OnMasterSwitched reflects.
  bool IsMaster() const;
  void CloseRoom();

  std::unique_ptr<platform::Multiplayer> multiplayer_;
  std::unique_ptr<platform::Chat> chatClient_;
  // The handles are declared after the clients they listen to. Members are destroyed in reverse
  // order, so the handles go first, while the clients still exist; keep this order.
  platform::ListenerSet<platform::MultiplayerListener>::Handle hearRooms_;
  platform::ListenerSet<platform::ChatListener>::Handle hearChat_;
  std::string pendingMatch_;
  // Counts towards kRoomCreationTries, so failed room creation ends after three tries instead of
  // repeating without limit.
  int createTries_ = 0;
  bool lobbyLoaded_ = false;
};

}  // namespace ludomultiplayer
