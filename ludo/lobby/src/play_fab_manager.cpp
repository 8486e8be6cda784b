/*
 * Takes a player from sign-in through lobby and chat into a room and on to the table scene. The
 * sign-in paths meet in SignedIn, which leads through GetPhotonToken to Connected; from there the
 * room connection, the player's record and the chat proceed side by side. LobbyWait loads the menu
 * once the record has arrived and both connection flags are set. Room requests wait in
 * WhenConnected, and their results return through the listener built in Listen. Opponents and bots
 * are written into slots of the shared GameManager session, and the master client times the bots.
 */
#include "ludo/lobby/play_fab_manager.hpp"

#include <random>

#include "engine/core/run.hpp"
#include "ludo/lobby/control_avatars.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/room_codecs.hpp"
#include "ludo/social_picture.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

namespace {

constexpr const char* kEntryScene = "Ludo";
constexpr const char* kLobbyScene = "MenuScene";
constexpr const char* kTableScene = "GameScene";
constexpr const char* kInvitationsChannel = "invitationsChannel";
constexpr int kGuidBytes = 16;

// The room connection and the chat connection both pass this string.
std::string Version() { return std::string(kVersionPrefix) + AppSettings::Current().packageName; }
const std::string& TitleId() { return AppSettings::Current().ludoTitleId; }

// A random GUID in its 36-character lower-case form, from the system's random source: the
// guest id is the account's only credential.
std::string NewGuid() {
  std::random_device source;
  unsigned char bytes[kGuidBytes];
  for (auto& byte : bytes) byte = static_cast<unsigned char>(source() & 0xff);
  // These two lines set the version and variant bits of a random UUID: the high digit of byte 6
  // becomes 4 and the top two bits of byte 8 become 10. A drawn 0xb7 at byte 6 turns into 0x47,
  // and 0x3c at byte 8 into 0xbc.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < kGuidBytes; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12, which makes 36
    // characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += hex[bytes[i] >> 4];
    text += hex[bytes[i] & 0xf];
  }
  return text;
}

// Text made of whitespace alone returns early, so the subtraction below never works with npos.
std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

platform::PlayerData& Client() { return PlayFabHttp::Instance().client(); }

}  // namespace

// StartGameWithBots, AddBots and startGameScene are also passed as strings to Invoke or
// CancelInvoke further down, so renaming one of them means changing both places.
void PlayFabManager::Describe(engine::ClassBuilder<PlayFabManager>& c) {
  c.Name("PlayFabManager")
      .Method("Login", &PlayFabManager::Login)
      .Method("LoginWithEmailAccount", &PlayFabManager::LoginWithEmailAccount)
      .Method("RegisterNewAccountWithID", &PlayFabManager::RegisterNewAccountWithID)
      .Method("resetPassword", &PlayFabManager::resetPassword)
      .Method("GetPhotonToken", &PlayFabManager::GetPhotonToken)
      .Method("getPlayerDataRequest", &PlayFabManager::getPlayerDataRequest)
      .Method("connectToChat", &PlayFabManager::connectToChat)
      .Method("switchUser", &PlayFabManager::switchUser)
      .Method("DisconnecteFromPhoton", &PlayFabManager::DisconnecteFromPhoton)
      .Method("showMenu", &PlayFabManager::showMenu)
      .Method("destroy", &PlayFabManager::destroy)
      .Method("JoinRoomAndStartGame", &PlayFabManager::JoinRoomAndStartGame)
      .Method("CreatePrivateRoom", &PlayFabManager::CreatePrivateRoom)
      .Method("join", &PlayFabManager::join)
      .Method("WaitForNewPlayer", &PlayFabManager::WaitForNewPlayer)
      .Method("StartGameWithBots", &PlayFabManager::StartGameWithBots)
      .Method("LoadBots", &PlayFabManager::LoadBots)
      .Method("AddBots", &PlayFabManager::AddBots)
      .Method("StartGame", &PlayFabManager::StartGame)
      .Method("startGameScene", &PlayFabManager::startGameScene)
      .Method("LoadGameScene", &PlayFabManager::LoadGameScene)
      .Method("GetFirstFreeSlot", &PlayFabManager::GetFirstFreeSlot)
      .Method("GetPlayfabFriends", &PlayFabManager::GetPlayfabFriends)
      .Method("GetLeaderboards", &PlayFabManager::GetLeaderboards)
      .Method("UpdatePlayerLeaderboard", &PlayFabManager::UpdatePlayerLeaderboard)
      .Method("challengeFriend", &PlayFabManager::challengeFriend);
}

// The listener is added as soon as the client exists, before anything asks it to connect. The
// object is then kept across scene loads, because it owns the connection that the lobby and the
// table go on using.
void PlayFabManager::Awake() {
  engine::Log("Playfab awake");
  multiplayer_ = std::make_unique<platform::Multiplayer>(LudoTransport());
  engine::Log("PORT: 5055");
  Listen();
  engine::run().DontDestroyOnLoad(gameObject());
}

void PlayFabManager::Start() {
  engine::Log("Playfab start");
  SetBackgroundTimeout(StaticStrings::photonDisconnectTimeoutLong);
  GameManager::Instance().playfabManager = this;
  avatarSprites = *StaticGameVariablesController::ins ? (*StaticGameVariablesController::ins)->avatars : AvatarSprites();
}

void PlayFabManager::destroy() {
  if (Alive()) engine::run().DestroyImmediate(gameObject());
}

void PlayFabManager::OnPlayFabError(const std::string& message) { engine::Log("Playfab Error: " + message); }

void PlayFabManager::OnApplicationPause(bool paused) {
  if (GameManager::Instance().matchPlayerObject && GameManager::Instance().matchPlayerObject->activeInHierarchy())
    engine::Log(paused ? "Application pause" : "Application resume");
}

// --- Sign-in ----------------------------------------------------------------------------------

void PlayFabManager::Login() {
  auto& prefs = engine::run().prefs();
  std::string id = prefs.GetString("unique_identifier");
  if (id.empty()) {
    id = NewGuid();
    prefs.SetString("unique_identifier", id);
    prefs.Save();
  }
  // The id signs the account in: the log shows only enough of it to tell devices apart.
  engine::Log("UNIQUE IDENTIFIER: " + id.substr(0, 8));
  engine::Ref<PlayFabManager> self = this;
  Client().SignInWithCustomId(TitleId(), id, true, [self](const platform::SignInAnswer& answer) {
    if (!self) return;
    if (!answer.ok) {
      engine::Log("Error logging in player with custom ID:" + answer.error);
      if (auto* dialog = GameManager::Instance().connectionLost.Get()) dialog->showDialog();
      return;
    }
    std::string name;
    if (answer.newlyCreated) {
      engine::Log("(new account guest)");
      name = "Guest";
      // Six digits are drawn one by one, so leading zeros can occur, as in Guest042917. Only a
      // newly created account gets such a name; for an existing one the name stays empty and
      // SignedIn leaves the stored name alone.
      for (int i = 0; i < 6; ++i) name += static_cast<char>('0' + engine::run().random().Range(0, 9));
    } else {
      engine::Log("(existing account)");
    }
    self->SignedIn(answer.playFabId, "Guest", answer.newlyCreated, name);
  });
}

// Guest, registration and email sign-in all end here. PlayFabId is stored first because the
// display name, the room connection and the chat take it from the member. An empty newName means
// that only the login type is written to the player's record, while newAccount merely decides
// whether the record is checked afterwards.
void PlayFabManager::SignedIn(const std::string& id, const std::string& loggedType, bool newAccount, const std::string& newName) {
  PlayFabId = id;
  engine::Log("Got PlayFabID: " + id);
  SetDisplayName(0);
  PlayerRecord changes = {{MyPlayerData::LoggedTypeKey, loggedType}};
  if (!newName.empty()) changes[MyPlayerData::PlayerName] = newName;
  MyPlayerData::UpdateUserData(changes);
  if (!newAccount) {
    // The record of the first sign-in comes with the account; an account without one is the
    // service's to mend, so the check only tells.
    Client().GetUserData("", [](const platform::UserDataAnswer& answer) {
      if (!answer.ok) engine::Log("Data updated error " + answer.error);
      else if (!answer.data.contains(MyPlayerData::TitleFirstLoginKey)) engine::Log("First login for this title. Set initial data");
    });
  }
  auto& prefs = engine::run().prefs();
  prefs.SetString("LoggedType", loggedType);
  prefs.Save();
  if (auto* facebook = GameManager::Instance().facebookManager.Get()) facebook->showLoadingCanvas();
  GetPhotonToken();
}

void PlayFabManager::SetDisplayName(int attempt) {
  engine::Ref<PlayFabManager> self = this;
  // The service's display name is the account id. The name that other players see travels in the
  // player record under PlayerName, where FetchOpponent reads it.
  const std::string name = PlayFabId;
  Client().UpdateDisplayName(name, [self, name, attempt](const platform::TextAnswer& answer) {
    if (!self) return;
    if (answer.ok) {
      engine::Log("Title Display name updated successfully " + name);
      return;
    }
    engine::Log("Title Display name updated error: " + answer.error);
    // Requests repeat until one succeeds or this object is gone. The first request is attempt 0
    // and its first retry is attempt 1, and the number sets the pause through RetryDelay.
    self->StartCoroutine(self->RetryDisplayName(attempt + 1));
  });
}

engine::Routine PlayFabManager::RetryDisplayName(int attempt) {
  co_await engine::WaitRealtime(RetryDelay(attempt));
  SetDisplayName(attempt);
}

void PlayFabManager::RegisterNewAccountWithID() {
  const std::string email = regiterEmail ? regiterEmail->text() : "";
  const std::string password = registerPassword ? registerPassword->text() : "";
  const std::string nickname = registerNickname ? registerNickname->text() : "";
  Show(registerInvalidInput, false);
  // These checks run before any request is sent. size() counts bytes, so five plain letters are
  // refused and six pass.
  if (!IsValidEmail(email) || password.size() < 6 || nickname.empty()) {
    if (registerInvalidInputText) registerInvalidInputText->text = "Invalid input specified";
    Show(registerInvalidInput, true);
    return;
  }
  engine::Ref<PlayFabManager> self = this;
  Client().RegisterWithEmail(TitleId(), email, password, [self, email, nickname](const platform::SignInAnswer& answer) {
    if (!self) return;
    if (!answer.ok) {
      if (self->registerInvalidInputText) self->registerInvalidInputText->text = answer.error;
      Show(self->registerInvalidInput, true);
      engine::Log("Error registering new account with email: " + answer.error + "\n" + answer.error);
      return;
    }
    Show(self->registerCanvas, false);
    engine::run().prefs().SetString("email_account", email);
    GameManager::Instance().nameMy = nickname;
    self->SignedIn(answer.playFabId, "EmailAccount", true, nickname);
  });
}

// Two requests run in a row: the sign-in, then a read of the player's record. SignedIn waits for
// the second answer because what it writes depends on whether the record already holds a name.
void PlayFabManager::LoginWithEmailAccount() {
  Show(loginInvalidEmailorPassword, false);
  auto& prefs = engine::run().prefs();
  std::string email = loginEmail ? loginEmail->text() : "";
  const std::string password = loginPassword ? loginPassword->text() : "";
  engine::Ref<PlayFabManager> self = this;
  Client().SignInWithEmail(TitleId(), email, password, [self, email](const platform::SignInAnswer& answer) {
    if (!self) return;
    if (!answer.ok) {
      Show(self->loginInvalidEmailorPassword, true);
      engine::Log("Error logging in player with custom ID: " + answer.error);
      return;
    }
    Show(self->loginCanvas, false);
    engine::run().prefs().SetString("email_account", email);
    engine::Log(answer.newlyCreated ? "(new account)" : "(existing account)");
    self->PlayFabId = answer.playFabId;
    Client().GetUserData("", [self, id = answer.playFabId](const platform::UserDataAnswer& data) {
      if (!self) return;
      const auto name = data.data.find(MyPlayerData::PlayerName);
      PlayerRecord changes;
      // A stored name goes into the session and changes stays empty, so SignedIn receives an empty
      // name and writes none. Without a stored name, the one already in the session is passed on
      // and saved.
      if (name != data.data.end()) GameManager::Instance().nameMy = name->second;
      else changes[MyPlayerData::PlayerName] = GameManager::Instance().nameMy;
      self->SignedIn(id, "EmailAccount", false, changes.empty() ? "" : GameManager::Instance().nameMy);
    });
  });
  (void)prefs;
}

void PlayFabManager::resetPassword() {
  if (resetPasswordInformationText) resetPasswordInformationText->gameObject().SetActive(false);
  const std::string email = resetPasswordEmail ? resetPasswordEmail->text() : "";
  engine::Ref<PlayFabManager> self = this;
  Client().SendRecoveryEmail(TitleId(), email, [self](const platform::ServiceResult& answer) {
    // The text object is needed for either outcome, so without it the answer is dropped. It was
    // hidden before the request and reappears only with the new message.
    if (!self || !self->resetPasswordInformationText) return;
    self->resetPasswordInformationText->text =
        answer.ok ? "Email sent to your address. Check your inbox" : "Account with specified email doesn't exist";
    self->resetPasswordInformationText->gameObject().SetActive(true);
  });
}

void PlayFabManager::GetPhotonToken() { StartCoroutine(TokenWait()); }

// Holds the token request back until gameStartUserDataUpdateCounter is zero. The check comes after
// the wait, so at least one interval passes even when the counter is zero from the start.
engine::Routine PlayFabManager::TokenWait() {
  auto& session = GameManager::Instance();
  do {
    co_await engine::WaitSeconds(kTokenCheckSeconds);
    engine::Log("Checking if can get photon token: " + std::to_string(session.gameStartUserDataUpdateCounter));
  } while (session.gameStartUserDataUpdateCounter != 0);
  engine::Log("Is inside check if can get photon token");
  engine::Ref<PlayFabManager> self = this;
  Client().GetMultiplayerToken(Trimmed(AppSettings::Current().ludoMultiplayerAppId), [self](const platform::TextAnswer& answer) {
    if (!self) return;
    if (!answer.ok) return self->OnPlayFabError(answer.error);
    self->Connected(answer.value);
  });
}

// The token is kept in a member because connectToChat uses it again each time ReconnectChat opens
// a new chat connection. PlayFabId must be set by now, since both connections identify the player
// with it.
void PlayFabManager::Connected(const std::string& token) {
  engine::Log("Signed in to the multiplayer service");
  authToken = token;
  multiplayer_->Connect(PlayFabId, token, Version());
  getPlayerDataRequest();
  connectToChat();
}

// Translates the room client's events into flags and method calls on this object. The callbacks
// hold an engine reference and test it, since an event may arrive after the object is destroyed.
// Besides Awake, DisconnecteFromPhoton calls this again, because it drops the registration.
void PlayFabManager::Listen() {
  engine::Ref<PlayFabManager> self = this;
  platform::MultiplayerListener l;
  l.connectedToMaster = [self] {
    if (!self) return;
    self->isInMaster = true;
    engine::Log("Connected to master");
    self->SetBackgroundTimeout(self->multiplayer_->backgroundTimeout());
    // Reaching the master server is only half of the way. LobbyWait and WhenConnected need both
    // flags, and isInLobby follows from this request.
    self->multiplayer_->JoinLobby();
  };
  l.joinedLobby = [self] {
    if (!self) return;
    self->isInLobby = true;
    engine::Log("Joined lobby");
  };
  l.leftLobby = [self] {
    // Both flags fall together, so a room request made after this waits until the master server
    // and the lobby have been reached again.
    if (self) self->isInLobby = self->isInMaster = false;
  };
  l.disconnected = [self](const std::string&) {
    if (!self) return;
    engine::Log("Disconnected from photon");
    // A lost connection ends the whole session: switchUser clears it, returns to the entry scene
    // and destroys this object.
    self->switchUser();
  };
  l.createdRoom = [self] {
    if (!self) return;
    engine::Log("OnCreatedRoom");
    // The flag is held both here and in the session; OnLeftRoom clears the two together.
    // OnJoinedRoom reads the member to decide whether there are earlier players to load.
    self->roomOwner = GameManager::Instance().roomOwner = true;
    GameManager::Instance().currentPlayersCount = 1;
    self->createTries_ = 0;
    if (auto* screen = GameManager::Instance().controlAvatars.Get()) screen->updateRoomID(self->multiplayer_->room().name);
  };
  l.joinedRoom = [self] { if (self) self->OnJoinedRoom(); };
  l.createRoomFailed = [self](const std::string& why) { if (self) self->RoomCreateFailed(why); };
  // A failed random join means making a room of the same kind, so the reason is not needed.
  // pendingMatch_ still holds the description used for the search.
  l.joinRandomFailed = [self](const std::string&) { if (self) self->CreateRandomRoom(); };
  l.joinRoomFailed = [self](const std::string& why) { if (self) self->OnJoinFailed(why); };
  l.playerEntered = [self](const std::string& id) { if (self) self->OnPlayerEntered(id); };
  l.playerLeft = [self](const std::string& id) { if (self) self->OnPlayerLeft(id); };
  l.masterSwitched = [self](const std::string& id) { if (self) self->OnMasterSwitched(id); };
  l.leftRoom = [self] { if (self) self->OnLeftRoom(); };
  l.event = [self](const platform::RoomEvent& event) { if (self) self->OnEvent(event); };
  l.eventRefused = [](int code, const std::string& why) { engine::Log("Event " + std::to_string(code) + " refused: " + why); };
  hearRooms_ = multiplayer_->AddListener(std::move(l));
}

void PlayFabManager::getPlayerDataRequest() {
  engine::Log("Get player data request!!");
  engine::Ref<PlayFabManager> self = this;
  Client().GetUserData("", [self](const platform::UserDataAnswer& answer) {
    if (!self) return;
    if (!answer.ok) {
      engine::Log("Data updated error " + answer.error);
      return;
    }
    // The record is in the session before LobbyWait starts, so the menu scene is not loaded by
    // that routine without player data.
    GameManager::Instance().myPlayerData = MyPlayerData(answer.data, true);
    engine::Log("Get player data request finish!!");
    self->StartCoroutine(self->LobbyWait());
  });
}

// Polls instead of reacting to the lobby event, because the record and the lobby can become ready
// in either order. A routine started after lobbyLoaded_ is set ends at once and does not load the
// menu again.
engine::Routine PlayFabManager::LobbyWait() {
  while (!lobbyLoaded_) {
    co_await engine::WaitSeconds(kLobbyCheckSeconds);
    engine::Log("check for load");
    engine::Log(std::string("Master: ") + TrueFalse(isInMaster) + " Lobby: " + TrueFalse(isInLobby));
    if (isInMaster && isInLobby) {
      lobbyLoaded_ = true;
      engine::run().LoadScene(kLobbyScene);
    }
  }
}

// Builds a new chat client on each call, also when reconnecting. The steps then chain through the
// callbacks: connected subscribes to the channel, and subscribed sets the online status and
// restores the friends. The listener is added before Connect so that it is in place for the first
// event.
void PlayFabManager::connectToChat() {
  chatClient_ = std::make_unique<platform::Chat>(LudoTransport());
  engine::Ref<PlayFabManager> self = this;
  platform::ChatListener l;
  l.connected = [self] {
    if (!self) return;
    engine::Log("Photon Chat connected!!!");
    self->chatClient_->Subscribe(kInvitationsChannel);
  };
  l.subscribed = [self](const std::string&) {
    if (!self) return;
    engine::Log("Subscribed to CHAT - set online status!");
    self->chatClient_->SetOnlineStatus(platform::Chat::kOnline);
    // A new connection follows the friends the old one followed.
    const auto& friends = GameManager::Instance().friendsIDForStatus;
    if (!friends.empty()) self->chatClient_->AddFriends(friends);
  };
  l.disconnected = [self](const std::string&) {
    if (!self) return;
    engine::Log("Chat disconnected - Reconnect");
    self->StartCoroutine(self->ReconnectChat(1));
  };
  l.privateMessage = [self](const std::string& sender, const std::string& text) {
    if (self) self->OnPrivateMessage(sender, text);
  };
  l.statusUpdate = [self](const std::string& user, int status) {
    if (self) self->OnStatusUpdate(user, status);
  };
  hearChat_ = chatClient_->AddListener(std::move(l));
  chatClient_->Connect(PlayFabId, authToken, Version());
}

engine::Routine PlayFabManager::ReconnectChat(int attempt) {
  // A service that refuses every connection must not be asked again every frame.
  co_await engine::WaitRealtime(RetryDelay(attempt));
  connectToChat();
}

// Objects that would otherwise carry the old session along are destroyed and the session is
// cleared before the entry scene is requested. destroy comes last because it removes this object,
// which the steps above still run on.
void PlayFabManager::switchUser() {
  auto& session = GameManager::Instance();
  if (auto* facebook = session.facebookManager.Get()) facebook->destroy();
  if (auto* dialog = session.connectionLost.Get()) dialog->destroy();
  if (auto* window = session.reconnectWindow.Get()) window->destroy();
  session.avatarMy.clear();
  session.logged = false;
  session.resetAllData();
  engine::run().LoadScene(kEntryScene);
  destroy();
}

void PlayFabManager::DisconnecteFromPhoton() {
  // The registration is dropped before Disconnect, so a disconnected event raised during that call
  // does not reach switchUser. Listen then registers again for the next connection.
  hearRooms_.Reset();
  multiplayer_->Disconnect();
  Listen();
}

void PlayFabManager::showMenu() {
  Show(menuCanvas, true);
  Show(splashCanvas, false);
}

// --- Rooms ------------------------------------------------------------------------------------

bool PlayFabManager::IsMaster() const { return multiplayer_->isMasterClient(); }

void PlayFabManager::SetBackgroundTimeout(float seconds) { multiplayer_->SetBackgroundTimeout(seconds); }

void PlayFabManager::RaiseEvent(EnumPhoton code, const platform::RoomPayload& payload) {
  multiplayer_->RaiseEvent(static_cast<int>(code), payload);
}

void PlayFabManager::LeaveRoom() { multiplayer_->LeaveRoom(); }

void PlayFabManager::FindPrivateRoom(const std::string& code, std::function<void(const std::vector<platform::RoomInfo>&, const std::string&)> answer) {
  multiplayer_->FindPrivateRoom(code, std::move(answer));
}

void PlayFabManager::CloseRoom() { multiplayer_->CloseRoom(); }

// Room requests may be made while the client is still on its way to the lobby, so they wait here.
// The stake, mode and player count are read after the wait and reflect the session at that moment.
// The parameter is taken by value because the coroutine can outlive the caller's argument.
engine::Routine PlayFabManager::WhenConnected(std::string what) {
  while (!(isInMaster && isInLobby)) co_await engine::WaitSeconds(kRoomCheckSeconds);
  auto& session = GameManager::Instance();
  if (what == "join") multiplayer_->JoinRandomRoom(pendingMatch_);
  else if (what == "create") multiplayer_->CreateRandomRoom(pendingMatch_, session.requiredPlayers);
  else if (what == "private") multiplayer_->CreatePrivateRoom(session.payoutCoins, static_cast<int>(session.mode));
}

// pendingMatch_ combines mode, type and stake, and serves both the search and the room made if the
// search fails. Such a room can therefore be found by others looking for the same kind of match.
// Resetting the counter gives this request its full number of creation tries.
void PlayFabManager::JoinRoomAndStartGame() {
  auto& session = GameManager::Instance();
  pendingMatch_ = MatchName(session.mode, session.type, session.payoutCoins);
  createTries_ = 0;
  StartCoroutine(WhenConnected("join"));
}

void PlayFabManager::CreateRandomRoom() {
  engine::Log("Create Room: " + pendingMatch_);
  StartCoroutine(WhenConnected("create"));
}

void PlayFabManager::CreatePrivateRoom() {
  auto& session = GameManager::Instance();
  session.JoinedByID = false;
  // An empty pendingMatch_ marks the request as private; RoomCreateFailed reads it to choose which
  // kind of room to try again.
  pendingMatch_.clear();
  StartCoroutine(WhenConnected("private"));
}

void PlayFabManager::RoomCreateFailed(const std::string& why) {
  engine::Log("Failed to create room");
  // The same kind of room again, a few times; then the player hears that it failed.
  if (++createTries_ <= kRoomCreationTries) {
    if (pendingMatch_.empty()) CreatePrivateRoom();
    else CreateRandomRoom();
    return;
  }
  createTries_ = 0;
  if (auto* screen = GameManager::Instance().controlAvatars.Get()) screen->ShowJoinFailed(why);
}

void PlayFabManager::join() { multiplayer_->JoinRoom(roomname); }

// Runs for the creator as well as for someone joining. The room's own properties replace the local
// mode and bot script, so the client follows the room it is in and not the choice it made before.
void PlayFabManager::OnJoinedRoom() {
  engine::Log("OnJoinedRoom");
  auto& session = GameManager::Instance();
  const auto& room = multiplayer_->room();
  const auto& props = room.properties;
  if (props.contains("rt") && props.at("rt").is_number_integer()) session.mode = static_cast<MyGameMode>(props.at("rt").get<int>());
  if (props.contains("bt") && props.at("bt").is_string()) extractBotMoves(props.at("bt").get<std::string>());
  session.firstPlayerInGame = props.contains("fp") && props.at("fp").is_number_integer() ? props.at("fp").get<int>() : 0;
  engine::Log("Players in room " + std::to_string(room.players.size()));
  session.currentPlayersCount = 1;
  auto* screen = session.controlAvatars.Get();
  if (screen) screen->setCancelButton();
  // Being alone here means there is nobody to load yet, so the countdown to bots begins.
  // WaitForNewPlayer itself leaves out private rooms and clients that are not the master.
  if (room.players.size() == 1) {
    session.roomOwner = true;
    WaitForNewPlayer();
  }
  if (static_cast<int>(room.players.size()) >= room.maxPlayers) CloseRoom();
  // Someone who joins finds the earlier players in the room's list and loads them here. Those who
  // come later reach both sides through OnPlayerEntered.
  if (!roomOwner) {
    if (session.backButtonMatchPlayers) session.backButtonMatchPlayers->SetActive(false);
    for (const auto& id : room.players) {
      if (id == PlayFabId) continue;
      int slot = GetFirstFreeSlot();
      if (slot < 0) slot = 0;
      // Writing the id claims the slot before the record is requested, so the next search moves
      // on. With three free slots and two earlier players, they get slots 0 and 1 even if their
      // records arrive in the reverse order.
      session.opponentsIDs[slot] = id;
      FetchOpponent(slot, id);
    }
  }
}

void PlayFabManager::OnPlayerEntered(const std::string& id) {
  // An arrival stops the pending countdown to bots. In a public match startGameScene can start it
  // again on the master client if players are still missing.
  CancelInvoke("StartGameWithBots");
  const auto& room = multiplayer_->room();
  engine::Log("New player joined " + id);
  engine::Log("Players Count: " + std::to_string(room.players.size()));
  if (static_cast<int>(room.players.size()) >= room.maxPlayers && IsMaster()) CloseRoom();
  auto& session = GameManager::Instance();
  if (auto* screen = session.controlAvatars.Get()) screen->SetStartUsable(true);
  int slot = GetFirstFreeSlot();
  if (slot < 0) slot = 0;
  session.opponentsIDs[slot] = id;
  FetchOpponent(slot, id);
}

void PlayFabManager::OnPlayerLeft(const std::string& id) {
  auto& session = GameManager::Instance();
  session.opponentDisconnected = true;
  auto* screen = session.controlAvatars.Get();
  if (!screen) return;
  engine::Log("PLAYER DISCONNECTED " + id);
  // Starting needs at least two people in the room, so the button is disabled when one remains.
  screen->SetStartUsable(multiplayer_->room().players.size() > 1);
  for (int slot = 0; slot < GameManager::kOpponentSlots; ++slot) {
    if (session.opponentsIDs[slot] == id) screen->PlayerDisconnected(slot);
  }
}

// The countdown to bots runs on the master client alone, so in a public match the new master has
// to start its own. A private room is given up instead when its master changes while the waiting
// screen is present: those left behind leave and are told that it closed.
void PlayFabManager::OnMasterSwitched(const std::string& id) {
  auto& session = GameManager::Instance();
  auto* screen = session.controlAvatars.Get();
  if (screen && session.type == MyGameType::Private) {
    LeaveRoom();
    screen->ShowJoinFailed("Room closed");
    return;
  }
  if (id == PlayFabId) {
    engine::Log("Im new master client");
    WaitForNewPlayer();
  }
}

void PlayFabManager::OnLeftRoom() {
  engine::Log("OnLeftRoom called");
  roomOwner = GameManager::Instance().roomOwner = false;
  GameManager::Instance().resetAllData();
}

// In a public match another room will do, so the search starts afresh. A private code names one
// particular room, so the player is told why it could not be joined.
void PlayFabManager::OnJoinFailed(const std::string& why) {
  engine::Log("Failed to join room");
  auto& session = GameManager::Instance();
  if (session.type != MyGameType::Private) {
    if (auto* facebook = session.facebookManager.Get()) facebook->startRandomGame();
    return;
  }
  if (auto* screen = session.controlAvatars.Get()) screen->ShowJoinFailed(why);
}

void PlayFabManager::OnEvent(const platform::RoomEvent& event) {
  auto& session = GameManager::Instance();
  switch (static_cast<EnumPhoton>(event.code)) {
    case EnumPhoton::StartWithBots:
      // The master raises this event from AddBots while filling its own slots. The sender test
      // keeps it from going through LoadBots a second time if the event comes back to it.
      if (event.sender != PlayFabId) LoadBots();
      break;
    case EnumPhoton::BeginPrivateGame:
    case EnumPhoton::StartGame:
      LoadGameScene();
      break;
    case EnumPhoton::ReadyToPlay:
      ++session.readyPlayersCount;
      break;
    default:
      break;
  }
}

// The name comes with the record and the picture from a second asynchronous step, and PlayerJoined
// is called only after both. The id is compared with the slot after each step, so a late answer
// cannot put one player's data over another's. The callbacks touch only the shared session and
// therefore need no reference to this object.
void PlayFabManager::FetchOpponent(int slot, const std::string& id) {
  Client().GetUserData(id, [slot, id](const platform::UserDataAnswer& answer) {
    auto& session = GameManager::Instance();
    if (!answer.ok) {
      engine::Log("Get user data error: " + answer.error);
      return;
    }
    if (session.opponentsIDs[slot] != id) return;  // the slot was freed while the record came
    const auto& data = answer.data;
    const auto type = data.find(MyPlayerData::LoggedTypeKey);
    const auto name = data.find(MyPlayerData::PlayerName);
    // A record must hold a login type, and a name too unless the type is Facebook. A Facebook
    // player without a name gets the fixed guest name below.
    if (type == data.end() || (type->second != "Facebook" && name == data.end())) {
      engine::Log("ERROR");
      return;
    }
    session.opponentsNames[slot] = name != data.end() ? name->second : "Guest857643";
    const auto avatar = data.find(MyPlayerData::AvatarIndexKey);
    if (avatar == data.end() || avatar->second != "fb") engine::Log("GET OPPONENT DATA: " + (avatar == data.end() ? "0" : avatar->second));
    LoadRecordAvatar(data, [slot, id](const std::string& sprite) {
      auto& now = GameManager::Instance();
      if (now.opponentsIDs[slot] != id) return;
      now.opponentsAvatars[slot] = sprite;
      if (auto* screen = now.controlAvatars.Get()) screen->PlayerJoined(slot, id);
    });
  });
}

// Takes the lowest empty slot, so one that has been cleared is reused before higher ones. The
// result is -1 when all are occupied, which a caller must handle before using it as an index.
int PlayFabManager::GetFirstFreeSlot() {
  const auto& ids = GameManager::Instance().opponentsIDs;
  for (int i = 0; i < GameManager::kOpponentSlots; ++i) {
    if (ids[i].empty()) return i;
  }
  return -1;
}

// The script arrives as a room property, so clients that join the same room read the same dice and
// delays from it. Its format is the one WriteBotScript produces in generateBotMoves, and the two
// must change together.
void PlayFabManager::extractBotMoves(const std::string& data) {
  const BotScript script = ReadBotScript(data);
  GameManager::Instance().botDiceValues = script.dice;
  GameManager::Instance().botDelays = script.delays;
}

std::string PlayFabManager::generateBotMoves() { return WriteBotScript(DrawBotScript(GameManager::Instance().playerTime)); }

void PlayFabManager::WaitForNewPlayer() {
  if (!IsMaster() || GameManager::Instance().type == MyGameType::Private) return;
  engine::Log("START INVOKE");
  // Cancelling first restarts the countdown, where a bare Invoke could leave two calls pending.
  CancelInvoke("StartGameWithBots");
  Invoke("StartGameWithBots", StaticStrings::WaitTimeUntilStartWithBots);
}

void PlayFabManager::StartGameWithBots() {
  // The master role may have moved and players may have arrived during the wait, so both are
  // checked when the timer fires.
  if (!IsMaster()) {
    engine::Log("Not Master client");
    return;
  }
  if (static_cast<int>(multiplayer_->room().players.size()) < GameManager::Instance().requiredPlayers) {
    engine::Log("Master Client");
    LoadBots();
  }
}

// The master closes the room and lets a short delay pass, so someone who got in just before the
// closing is included when AddBots counts again. Other clients arrive here through the
// StartWithBots event and add the bots at once.
void PlayFabManager::LoadBots() {
  engine::Log("Close room - add bots");
  if (IsMaster()) {
    CloseRoom();
    Invoke("AddBots", static_cast<float>(kAddBotsAfterSeconds));
  } else {
    AddBots();
  }
}

void PlayFabManager::AddBots() {
  engine::Log("Add Bots with delay");
  auto& session = GameManager::Instance();
  if (static_cast<int>(multiplayer_->room().players.size()) >= session.requiredPlayers) return;
  if (IsMaster()) RaiseEvent(EnumPhoton::StartWithBots);
  // The local player takes no slot, so four required players mean slots 0 to 2. If slot 1 holds a
  // person, slots 0 and 2 become _BOT0 and _BOT2. The ids depend on the slot number alone.
  for (int i = 0; i <= session.requiredPlayers - 2; ++i) {
    if (!session.opponentsIDs[i].empty()) continue;
    session.opponentsIDs[i] = "_BOT" + std::to_string(i);
    // The slot number is the base delay in seconds and a random part of at most 0.9 is added, so
    // bots appear one after another: slot 1 within 1 to 1.9 seconds, slot 2 within 2 to 2.9. The
    // slot is already taken during the wait, so nobody else is assigned to it.
    StartCoroutine(BotJoins(i, i + engine::run().random().Range(0.f, 0.9f)));
  }
}

engine::Routine PlayFabManager::BotJoins(int slot, double delay) {
  co_await engine::WaitSeconds(static_cast<float>(delay));
  auto& session = GameManager::Instance();
  auto& random = engine::run().random();
  // An empty table would make the upper index below -1, so AvatarSprites() is used in its place.
  // With 12 sprites the index runs from 0 to 11.
  const auto& table = avatarSprites.empty() ? AvatarSprites() : avatarSprites;
  session.opponentsAvatars[slot] = table[random.Range(0, static_cast<int>(table.size()) - 1)];
  session.opponentsNames[slot] = "Guest" + std::to_string(random.Range(100000, 999999));
  engine::Log("Name: " + session.opponentsNames[slot]);
  if (auto* screen = session.controlAvatars.Get()) screen->PlayerJoined(slot, session.opponentsIDs[slot]);
}

// The room is closed and the countdown to bots cancelled before the delay begins, so neither a
// newcomer nor that timer changes the line-up while startGameScene is pending.
void PlayFabManager::StartGame() {
  CloseRoom();
  CancelInvoke("StartGameWithBots");
  Invoke("startGameScene", static_cast<float>(kStartAfterSeconds));
}

void PlayFabManager::startGameScene() {
  auto& session = GameManager::Instance();
  const bool isPrivate = session.type == MyGameType::Private;
  // A private game starts with whoever is present. A public one needs the full number: with two of
  // four players the master returns to waiting and the countdown to bots runs again.
  if (session.currentPlayersCount >= session.requiredPlayers || isPrivate) {
    LoadGameScene();
    RaiseEvent(isPrivate ? EnumPhoton::BeginPrivateGame : EnumPhoton::StartGame);
  } else if (IsMaster()) {
    WaitForNewPlayer();
  }
}

// Reached from startGameScene on the client that starts the game and from the start event on the
// others. gameSceneStarted lets the first call load the table and turns later ones away, for
// instance when a client receives its own event or two start events.
void PlayFabManager::LoadGameScene() {
  auto& session = GameManager::Instance();
  session.GameScene = kTableScene;
  if (session.gameSceneStarted) return;
  session.gameSceneStarted = true;
  engine::run().LoadScene(kTableScene);
}

}  // namespace ludomultiplayer
