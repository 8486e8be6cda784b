/*
 * Takes the player from the stake screen to a match: a stake and mode are picked, or a room code
 * is typed, and then the waiting screen fills up with opponents. The choices and the seats live in
 * the shared GameManager session, which the screens read and write instead of handing state to
 * each other. startGame leads to SetMyData::MatchPlayer, which runs reset before it shows the
 * canvas, so type and JoinedByID must be settled by then. After that PlayerJoined and
 * PlayerDisconnected keep the seat count, and the room's master client decides whether to wait on
 * or start.
 */
#include "ludo/lobby/control_avatars.hpp"

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/native_share_ludo.hpp"
#include "ludo/static_strings.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

namespace {
// An unset reference is skipped, so callers can pass optional scene objects without testing them
// first.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
// Looked up afresh at each call and possibly null, so the callers test the result before using it.
PlayFabManager* Manager() { return GameManager::Instance().playfabManager.Get(); }
int Coins() { return GameManager::Instance().myPlayerData.GetCoins(); }
}  // namespace

// These strings are the names a method can be called by: cancelMatching passes "cancelGameInvoke"
// to Invoke, so a renamed method needs its entry and that string changed together.
void ControlAvatars::Describe(engine::ClassBuilder<ControlAvatars>& c) {
  c.Name("ControlAvatars")
      .Method("reset", &ControlAvatars::reset)
      .Method("ShareCode", &ControlAvatars::ShareCode)
      .Method("setCancelButton", &ControlAvatars::setCancelButton)
      .Method("updateRoomID", &ControlAvatars::updateRoomID)
      .Method("PlayerJoined", &ControlAvatars::PlayerJoined)
      .Method("PlayerDisconnected", &ControlAvatars::PlayerDisconnected)
      .Method("ShowJoinFailed", &ControlAvatars::ShowJoinFailed)
      .Method("CancelWaitingForPlayer", &ControlAvatars::CancelWaitingForPlayer)
      .Method("StartGamePrivate", &ControlAvatars::StartGamePrivate)
      .Method("cancelMatching", &ControlAvatars::cancelMatching)
      .Method("cancelGameInvoke", &ControlAvatars::cancelGameInvoke)
      .Method("showLongTimeMessage", &ControlAvatars::showLongTimeMessage)
      .Method("hideLongTimeMessage", &ControlAvatars::hideLongTimeMessage)
      .Method("hideMessageBubble", &ControlAvatars::hideMessageBubble);
}

void ControlAvatars::Awake() { GameManager::Instance().controlAvatars = this; }

// Both the host and a guest who typed a code can have the Private type; JoinedByID is what tells
// them apart.
bool ControlAvatars::OwnPrivateRoom() {
  const auto& session = GameManager::Instance();
  return session.type == MyGameType::Private && !session.JoinedByID;
}

void ControlAvatars::SetStartUsable(bool usable) {
  if (startButtonPrivate) startButtonPrivate->interactable = usable;
}

// Sets the waiting screen up from the session's type. With four player mode enabled, a FourPlayer
// or Private game needs 4 players and all three opponent slots show progress; a TwoPlayer game
// needs 2 and shows slot 0 alone. The seat count and the stored opponent data are left as they
// are.
void ControlAvatars::reset() {
  auto& session = GameManager::Instance();
  SetStartUsable(false);
  const bool own = OwnPrivateRoom();
  engine::Log(own ? "Timeout infinity" : "Timeout 0.2s");
  // The host gets the long background timeout, since sending the code to friends can take the
  // player out of the app while the room has to stay open.
  if (auto* manager = Manager())
    manager->SetBackgroundTimeout(own ? StaticStrings::photonDisconnectTimeoutLong : StaticStrings::photonDisconnectTimeout);
  session.requiredPlayers = session.type == MyGameType::TwoPlayer ? 2 : (StaticStrings::isFourPlayerModeEnabled ? 4 : 2);
  Show(RoomIDObject, own);
  // A placeholder until updateRoomID brings the real code.
  if (own && RoomIDText) RoomIDText->text = "Fetching...";
  Show(CancelButton, false);
  for (int i = 0; i < 3; ++i) {
    // With four player mode off, requiredPlayers is 2, so only slot 0 can be invited to.
    const bool slotUsed = StaticStrings::isFourPlayerModeEnabled || i == 0;
    Show(InviteToJoinButtons[i], own && slotUsed);
    Show(OppoAvatar[i], false);
    Show(OppoProgressBar[i], session.requiredPlayers > 2 || i == 0);
  }
  Show(matchPlayersCanvas, true);
}

// The code comes from the session, where updateRoomID puts it, so sharing belongs after that call.
void ControlAvatars::ShareCode() {
  const std::string code = GameManager::Instance().privateRoomID;
  NativeShareLudo::Share(std::string(StaticStrings::SharePrivateLinkMessage) + " " + code + "\n\n" +
                             std::string(StaticStrings::SharePrivateLinkMessage2) + " " + AppSettings::Current().storePage,
                         "Share via");
}

void ControlAvatars::setCancelButton() { Show(CancelButton, GameManager::Instance().type == MyGameType::Private); }

void ControlAvatars::updateRoomID(const std::string& id) {
  // The session copy is the one that counts: ShareCode and the friend challenge read the code from
  // there, not from the label.
  GameManager::Instance().privateRoomID = id;
  if (RoomIDText) RoomIDText->text = id;
  if (OwnPrivateRoom()) engine::Log("Private room name: " + id);
}

// The count rises for each call, but a slot is drawn only if index is 0 to 2 and the session
// already holds this id there. The caller therefore fills opponentsIDs and opponentsAvatars before
// calling.
void ControlAvatars::PlayerJoined(int index, const std::string& id) {
  auto& session = GameManager::Instance();
  engine::Log("PLAYJOINED");
  ++session.currentPlayersCount;
  if (index >= 0 && index < 3 && session.opponentsIDs[index] == id) {
    if (playerJoin) playerJoin->Play();
    Show(InviteToJoinButtons[index], false);
    Show(OppoAvatar[index], true);
    if (OppoAvatarImage[index] && !session.opponentsAvatars[index].empty()) OppoAvatarImage[index]->sprite = session.opponentsAvatars[index];
  }
  engine::Log("Current players count: " + std::to_string(session.currentPlayersCount));
  auto* manager = Manager();
  // Only the master client goes past this point, so the clients in a room do not each start the
  // game from here. With 4 required, a count going from 2 to 3 waits for another player and the
  // step to 4 starts the match.
  if (!manager || !manager->multiplayer()->isMasterClient()) return;
  if (session.currentPlayersCount < session.requiredPlayers) {
    engine::Log("INVOKE PLAYJOINED");
    manager->WaitForNewPlayer();
  } else {
    manager->StartGame();
  }
}

// The reverse of PlayerJoined. The count falls even when index is outside 0 to 2, just as it rises
// there, so the two stay in balance.
void ControlAvatars::PlayerDisconnected(int index) {
  auto& session = GameManager::Instance();
  if (playerLeft) playerLeft->Play();
  --session.currentPlayersCount;
  if (index >= 0 && index < 3) {
    // With the id gone, a late PlayerJoined for the departed player no longer matches the slot and
    // cannot draw the avatar again.
    session.opponentsIDs[index].clear();
    session.opponentsNames[index].clear();
    session.opponentsAvatars[index].clear();
    if (OwnPrivateRoom()) Show(InviteToJoinButtons[index], true);
    Show(OppoAvatar[index], false);
  }
  engine::Log("Current players count: " + std::to_string(session.currentPlayersCount));
}

void ControlAvatars::ShowJoinFailed(const std::string& error) {
  if (FailedToJoinText) FailedToJoinText->text = error;
  Show(FailedToJoinRoomWindow, true);
}

void ControlAvatars::CancelWaitingForPlayer() {
  if (auto* manager = Manager()) manager->LeaveRoom();
}

// Does not compare the count with requiredPlayers, so a private room can be started with fewer
// players than PlayerJoined would wait for.
void ControlAvatars::StartGamePrivate() {
  if (auto* manager = Manager()) manager->StartGame();
}

// The button is hidden at once so the cancel cannot be pressed again during the delay;
// cancelGameInvoke then decides whether leaving is still right.
void ControlAvatars::cancelMatching() {
  Show(cancelGameButton, false);
  Invoke("cancelGameInvoke", 3);
}

void ControlAvatars::cancelGameInvoke() {
  auto* manager = Manager();
  if (!manager) return;
  const auto& players = manager->multiplayer()->room().players;
  // The list is taken to include this player. Two entries give 1 other, and the cancel is dropped
  // because an opponent arrived during the delay; one entry gives 0 and the room is left. The test
  // for an empty list keeps the result from being -1.
  const int others = players.empty() ? 0 : static_cast<int>(players.size()) - 1;
  engine::Log("Length: " + std::to_string(others));
  if (others > 0) return;
  manager->LeaveRoom();
  Show(matchPlayersCanvas, false);
  manager->SetBackgroundTimeout(StaticStrings::photonDisconnectTimeoutLong);
  engine::Log("Timeout 2");
}

void ControlAvatars::showLongTimeMessage() {
  // A call by name can come after the screen was closed; an inactive screen then leaves the
  // message alone.
  if (gameObject().activeInHierarchy()) Show(longTimeMessage, true);
}
void ControlAvatars::hideLongTimeMessage() { Show(longTimeMessage, false); }
void ControlAvatars::hideMessageBubble() {
  if (!messageBubble) return;
  if (auto* animator = messageBubble->GetComponent<engine::Animator>()) animator->Play("HideBubble");
}

// --- Matchmaking screen ---------------------------------------------------------------------

void SetMyData::MatchPlayer() {
  auto& session = GameManager::Instance();
  // Without an avatar in the session, the picture already on the image stays.
  if (avatar && !session.avatarMy.empty()) avatar->sprite = session.avatarMy;
  if (name) name->text = session.nameMy;
  if (controlAvatars) controlAvatars->reset();
  if (matchCanvas) matchCanvas->SetActive(true);
}

void SetMyData::setBackButton(bool active) { Show(backButton, active); }

// --- Configuration screen -------------------------------------------------------------------

void GameConfigrationController::Describe(engine::ClassBuilder<GameConfigrationController>& c) {
  c.Name("GameConfigrationController")
      .Method("IncreaseBid", &GameConfigrationController::IncreaseBid)
      .Method("DecreaseBid", &GameConfigrationController::DecreaseBid)
      .Method("UpdateBid", &GameConfigrationController::UpdateBid)
      .Method("ChangeGameMode", &GameConfigrationController::ChangeGameMode)
      .Method("startGame", &GameConfigrationController::startGame)
      .Method("HideThisScreen", &GameConfigrationController::HideThisScreen);
}

void GameConfigrationController::OnEnable() {
  // The listeners hold a Ref and test it, so a toggle event that comes after this controller is
  // gone does nothing.
  engine::Ref<GameConfigrationController> self = this;
  for (int i = 0; i < 3; ++i) {
    if (!Toggles[i]) continue;
    Toggles[i]->AddListener([self, i](bool on) {
      if (self) self->ChangeGameMode(on, static_cast<int>(self->modes[i]));
    });
  }
  // The index goes back to the first stake before UpdateBid(true) writes it to the session, so the
  // label and payoutCoins agree from the start. The mode is then set to Classic directly, which
  // holds whether or not setting the toggle raises an event.
  currentBidIndex = 0;
  UpdateBid(true);
  if (Toggles[0]) Toggles[0]->SetIsOn(true);
  auto& session = GameManager::Instance();
  session.mode = MyGameMode::Classic;
  if (TitleText)
    TitleText->text = session.type == MyGameType::TwoPlayer ? "Two Players" : session.type == MyGameType::FourPlayer ? "Four Players" : "Private Room";
  Show(privateRoomJoin, session.type == MyGameType::Private);
}

void GameConfigrationController::OnDisable() {
  // Listeners go before the toggles are reset below; otherwise switching Toggles[0] on would
  // overwrite the mode just chosen for the match. It also keeps OnEnable from adding a second set
  // next time.
  for (auto& toggle : Toggles) {
    if (toggle) toggle->RemoveAllListeners();
  }
  Show(privateRoomJoin, false);
  currentBidIndex = 0;
  // Passing false resets the label only: payoutCoins must keep the chosen stake, because the match
  // still needs it after this screen closes.
  UpdateBid(false);
  if (Toggles[0]) Toggles[0]->SetIsOn(true);
  if (Toggles[1]) Toggles[1]->SetIsOn(false);
  if (Toggles[2]) Toggles[2]->SetIsOn(false);
}

// The number and its text are read at the same index, so bidValues and bidValuesStrings must keep
// the same order, and currentBidIndex must stay between 0 and last.
void GameConfigrationController::UpdateBid(bool changeBidInGM) {
  constexpr int last = static_cast<int>(StaticStrings::bidValues.size()) - 1;
  if (bidText) bidText->text = std::string(StaticStrings::bidValuesStrings[currentBidIndex]);
  if (changeBidInGM) GameManager::Instance().payoutCoins = StaticStrings::bidValues[currentBidIndex];
  if (MinusButton) MinusButton->interactable = currentBidIndex != 0;
  if (PlusButton) PlusButton->interactable = currentBidIndex != last;
}

void GameConfigrationController::IncreaseBid() {
  // The bound is checked here as well as through the button's state, since the method can also be
  // called by name.
  if (currentBidIndex >= static_cast<int>(StaticStrings::bidValues.size()) - 1) return;
  ++currentBidIndex;
  UpdateBid(true);
}

void GameConfigrationController::DecreaseBid() {
  if (currentBidIndex <= 0) return;
  --currentBidIndex;
  UpdateBid(true);
}

void GameConfigrationController::ChangeGameMode(bool isActive, int mode) {
  // A toggle reports being switched off too; ignoring that means a change from one toggle to
  // another leaves the mode of the one switched on, whichever event comes first.
  if (isActive && mode >= 0 && mode <= 2) GameManager::Instance().mode = static_cast<MyGameMode>(mode);
}

void GameConfigrationController::startGame() {
  auto& session = GameManager::Instance();
  // A balance equal to the stake is enough: 500 coins allow a stake of 500, while 499 open the
  // dialog.
  if (Coins() < session.payoutCoins) {
    Show(session.dialog, true);
    return;
  }
  if (session.type != MyGameType::Private) {
    // startRandomGame puts up the waiting screen itself, hence the return before the private room
    // steps.
    if (auto* facebook = session.facebookManager.Get()) facebook->startRandomGame();
    return;
  }
  // A guest was already sent to the room by JoinByRoomID, so only a host creates one here. Both go
  // on to the waiting screen.
  if (session.JoinedByID) {
    engine::Log("Joined by id!");
  } else {
    engine::Log("Joined and created");
    if (auto* manager = Manager()) manager->CreatePrivateRoom();
  }
  if (auto* object = session.matchPlayerObject.Get()) {
    if (auto* screen = object->GetComponent<SetMyData>()) screen->MatchPlayer();
  }
}

void GameConfigrationController::HideThisScreen() { gameObject().SetActive(false); }

// --- Code dialog ----------------------------------------------------------------------------

void EnterPrivateCodeDialogController::OnEnable() {
  if (field) field->SetText("");
  // The hint starts hidden although the empty field is incomplete; onValueChanged shows it at the
  // first edit that is still too short.
  Show(confirmationText, false);
  if (join) join->interactable = false;
}

void EnterPrivateCodeDialogController::onValueChanged() {
  const bool complete = field && static_cast<int>(field->text().size()) >= kCodeLength;
  Show(confirmationText, !complete);
  if (join) join->interactable = complete;
}

void EnterPrivateCodeDialogController::JoinByRoomID() {
  auto* manager = Manager();
  if (!manager || !field) return;
  auto& session = GameManager::Instance();
  // Set before the lookup, so that startGame, called from the answer, does not create a room of
  // its own.
  session.JoinedByID = true;
  // Copied now, so editing the field while the lookup runs cannot change which room is joined.
  const std::string code = field->text();
  engine::Ref<EnterPrivateCodeDialogController> self = this;
  // The service looks the one code up: private rooms are never listed, and a stake stays as it
  // was until a room is found.
  manager->FindPrivateRoom(code, [self, code](const std::vector<platform::RoomInfo>& rooms, const std::string& error) {
    if (!self) return;
    if (!error.empty()) engine::Log("Room lookup refused: " + error);
    engine::Log("Rooms count: " + std::to_string(rooms.size()));
    // A refused lookup that brings no rooms ends here too, with the same dialog as an unknown
    // code.
    if (rooms.empty()) {
      engine::Log("no rooms!");
      Show(self->failedDialog, true);
      return;
    }
    auto& session = GameManager::Instance();
    const auto& props = rooms.front().properties;
    // A room without a whole-number stake is priced at the largest int, so a smaller balance fails
    // the check below instead of joining for an unknown stake.
    session.payoutCoins = props.contains("pc") && props.at("pc").is_number_integer() ? props.at("pc").get<int>() : 2147483647;
    if (props.contains("rt") && props.at("rt").is_number_integer()) session.mode = static_cast<MyGameMode>(props.at("rt").get<int>());
    // startGame repeats this comparison. With too few coins nothing is joined here and startGame
    // opens its dialog; with enough, the join is already under way when startGame shows the
    // waiting screen.
    if (Coins() >= session.payoutCoins) {
      if (auto* manager = Manager()) {
        // join takes no arguments, so the room name has to be in place first.
        manager->roomname = code;
        manager->join();
      }
    }
    if (self->GameConfiguration) self->GameConfiguration->startGame();
  });
}

}  // namespace ludomultiplayer
