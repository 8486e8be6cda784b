/*
 * Runs a Ludo table from seating to results: it orders the players, gives them screen corners,
 * passes the turn and decides when the game is over. OpenTable builds seats, corners and colours
 * in that order, starts the board's game, then waits until enough players are ready. Turns follow
 * the rules core: currentPlayerIndex is copied from it, and SetTurn then acts on that index. Room
 * events bring in what other humans did, while bot turns are ended locally. ActivePlayersInRoom,
 * iFinished and the panels' flags together decide when the finish window opens.
 */
#include "ludo/table/game_gui_controller.hpp"

#include <algorithm>

#include "engine/core/run.hpp"
#include "ludo/app_services.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/native_share_ludo.hpp"
#include "ludo/rules/table.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/table/game_dice_controller.hpp"
#include "ludo/table/game_finish_window_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/ludo_pawn_controller.hpp"
#include "ludo/table/player_info_controller.hpp"
#include "ludo/table/player_object.hpp"
#include "ludo/table/seat_widgets.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

PlayFabManager* Manager() { return GameManager::Instance().playfabManager.Get(); }

}  // namespace

// Also empty when there is no manager, no multiplayer service or no joined room.
// CountReadyAndDeparted then takes the other human seats for departed.
std::vector<std::string> RoomPlayers() {
  auto* manager = Manager();
  if (!manager || !manager->multiplayer() || !manager->multiplayer()->inRoom()) return {};
  return manager->multiplayer()->room().players;
}

void GameGUIController::Describe(engine::ClassBuilder<GameGUIController>& c) {
  c.Name("GameGUIController")
      .Method("SendFinishTurn", &GameGUIController::SendFinishTurn)
      .Method("BotDelay", &GameGUIController::BotDelay)
      .Method("LeaveGame", &GameGUIController::LeaveGame)
      .Method("TIPButton", &GameGUIController::TIPButton)
      .Method("ShareScreenShot", &GameGUIController::ShareScreenShot)
      .Method("ButtonClick", &GameGUIController::ButtonClick)
      .Method("AddFriendButtonClick", &GameGUIController::AddFriendButtonClick)
      .Method("ShowHideChatWindow", &GameGUIController::ShowHideChatWindow)
      .Method("GetCurrentPlayerIndex", &GameGUIController::GetCurrentPlayerIndex)
      .Method("setPlayerDisconnected", &GameGUIController::setPlayerDisconnected);
}

void GameGUIController::Awake() { Listen(); }

void GameGUIController::OnDestroy() { hearRoom_ = {}; }

void GameGUIController::Listen() {
  auto* manager = Manager();
  if (!manager || !manager->multiplayer()) return;
  // The callbacks hold a Ref and test it, because a room event can arrive when this controller no
  // longer exists.
  engine::Ref<GameGUIController> self = this;
  platform::MultiplayerListener listener;
  listener.event = [self](const platform::RoomEvent& event) {
    if (self) self->OnEvent(event);
  };
  listener.playerLeft = [self](const std::string& id) {
    if (self) self->OnPlayerLeft(id);
  };
  hearRoom_ = manager->multiplayer()->AddListener(std::move(listener));
}

// Converts the rules' event number to the manager's enum, so both lists must use the same numbers.
// Without a manager nothing is sent and the local game carries on.
void GameGUIController::Raise(int code, const platform::RoomPayload& payload) {
  if (auto* manager = Manager()) manager->RaiseEvent(static_cast<EnumPhoton>(code), payload);
}

void GameGUIController::ReloadMyRecord() {
  if (auto* manager = Manager()) manager->getPlayerDataRequest();
}

void GameGUIController::Start() { OpenTable(); }

// The order of the steps matters. Seats must exist before corners are assigned, myIndex must be
// known before colours are drawn, and the board needs the seat ids to begin its game. Departed
// players are counted after that, since their leaving is reported to the running game.
void GameGUIController::OpenTable() {
  auto& session = GameManager::Instance();
  requiredToStart = session.type == MyGameType::Private ? 2 : session.requiredPlayers;
  Raise(rules::event::ReadyToPlay, platform::RoomPayload::Int(0));
  // The fee was charged by the room service as the game started: the record shows it.
  ReloadMyRecord();
  currentPlayerIndex = 0;
  if (auto* tables = StaticGameVariablesController::ins->Get()) emojiSprites = tables->emoji;
  if (auto* manager = Manager()) myId = manager->PlayFabId;
  BuildSeats();
  AssignCorners();
  DrawColours();
  const int seats = static_cast<int>(playerObjects.size());
  // Keeps the starting seat inside the table: with 4 seats a value of 7 becomes 3 and a negative
  // one 0. An empty table gives 0, and the current player is then null.
  currentPlayerIndex = std::clamp(session.firstPlayerInGame, 0, std::max(0, seats - 1));
  session.playerObjects = playerObjects;
  session.currentPlayer = seats > 0 ? playerObjects[static_cast<std::size_t>(currentPlayerIndex)] : nullptr;
  if (auto* b = board.Get()) {
    std::vector<std::string> ids;
    for (const auto& seat : playerObjects) ids.push_back(seat->id);
    b->BeginGame(static_cast<rules::RuleSet>(session.mode), ids, currentPlayerIndex, {session.botDiceValues, session.botDelays});
  }
  ShowPrizes();
  const bool locked = rules::HomeLocked(static_cast<rules::RuleSet>(session.mode));
  for (const auto& seat : playerObjects) Show(seat->homeLockObjects, locked);
  session.needToKillOpponentToEnterHome = locked;
  CountReadyAndDeparted();
  CheckPlayersIfShouldFinishGame();
  StartCoroutine(WaitForPlayers());
}

// Collects the local player and the occupied opponent slots in three parallel lists, then creates
// the seats in the shared order. For ids C, A, B the seats become A, B, C, and seat 0 takes its
// name and avatar from entry 1 of the lists.
void GameGUIController::BuildSeats() {
  auto& session = GameManager::Instance();
  std::vector<std::string> ids{myId};
  names = {session.nameMy};
  avatars = {session.avatarMy};
  for (int slot = 0; slot < GameManager::kOpponentSlots; ++slot) {
    if (session.opponentsIDs[slot].empty()) continue;
    ids.push_back(session.opponentsIDs[slot]);
    names.push_back(session.opponentsNames[slot]);
    avatars.push_back(session.opponentsAvatars[slot]);
  }
  PlayersIDs = ids;
  session.PlayersIDs = ids;
  // Byte order of the ids, never the device's locale: every device seats the table alike.
  const auto order = rules::SeatOrder(ids);
  playerObjects.clear();
  for (const auto& id : order) {
    const auto at = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    playerObjects.push_back(PlayerObject::Make(names[at], id, avatars[at]));
    engine::Log(id);
  }
  ActivePlayersInRoom = static_cast<int>(playerObjects.size());
}

// Three numberings meet here: the seat is the turn order, the colour is a fixed quarter of the
// board, and the corner is where that quarter appears on this screen. Panels, clocks, bubbles and
// dice are picked by corner, pawns and home locks by colour.
void GameGUIController::AssignCorners() {
  auto& session = GameManager::Instance();
  const int seats = static_cast<int>(playerObjects.size());
  // If the own id is not among the seats, seat 0 is taken, so that later indexing does not start
  // from -1.
  myIndex = std::max(0, GetPlayerPosition(myId));
  session.myPlayerIndex = myIndex;
  const int myColour = rules::SeatColour(myIndex, seats);
  std::array<bool, 4> used{};
  seatPanels_.assign(static_cast<std::size_t>(seats), {});
  seatClocks_.assign(static_cast<std::size_t>(seats), {});
  auto* b = board.Get();
  // Sized before the loop, which appends pawns to the entry of each seat.
  if (b) b->seatPawns.assign(static_cast<std::size_t>(seats), {});
  for (int s = 0; s < seats; ++s) {
    auto& seat = *playerObjects[static_cast<std::size_t>(s)];
    const int colour = rules::SeatColour(s, seats);
    const auto corner = static_cast<std::size_t>(rules::ScreenCorner(colour, myColour));
    used[corner] = true;
    if (PlayersTimers[corner]) seat.timer = &PlayersTimers[corner]->gameObject();
    seat.ChatBubble = PlayersChatBubbles[corner];
    seat.ChatBubbleText = PlayersChatBubblesText[corner];
    seat.ChatbubbleImage = PlayersChatBubblesImage[corner];
    seat.dice = PlayersDices[corner];
    // Pawns and home locks belong to the board's colours; the board turns the seat's own
    // colour to the bottom corner.
    seat.pawns = PlayersPawns[static_cast<std::size_t>(colour)];
    seat.homeLockObjects = HomeLockObjects[static_cast<std::size_t>(colour)];
    for (const auto& object : seat.pawns) {
      auto* pawn = object ? object->GetComponent<LudoPawnController>() : nullptr;
      if (!pawn) continue;
      // The pawn stores its seat rather than its colour, since the rules core addresses pawns by
      // seat.
      pawn->setPlayerIndex(s);
      if (b) b->seatPawns[static_cast<std::size_t>(s)].emplace_back(pawn);
    }
    seatPanels_[static_cast<std::size_t>(s)] = Players[corner];
    seatClocks_[static_cast<std::size_t>(s)] = PlayersTimers[corner];
    if (auto* panel = Players[corner].Get()) {
      seat.AvatarObject = &panel->gameObject();
      if (auto* name = panel->Name.Get()) name->text = seat.name;
      if (auto* picture = panel->Avatar.Get(); picture && !seat.avatar.empty()) picture->sprite = seat.avatar;
    }
    // The own avatar button keeps the listeners it has. The others are rebound to pass their
    // seat's id to ButtonClick.
    if (auto* button = PlayersAvatarsButton[corner].Get(); button && s != myIndex) {
      button->RemoveAllListeners();
      button->Bind(this, "ButtonClick", {seat.id});
    }
  }
  ActivePlayers.clear();
  for (std::size_t corner = 0; corner < 4; ++corner) {
    if (used[corner]) ActivePlayers.push_back(Players[corner]);
    // Corners without a seat show nothing of one.
    if (!used[corner] && Players[corner]) Players[corner]->gameObject().SetActive(false);
    if (!used[corner]) {
      // Turns a screen corner back into a board colour: with own colour 1, corner 3 gives (3 + 1)
      // % 4 = 0.
      const auto colour = static_cast<std::size_t>((static_cast<int>(corner) + myColour) % 4);
      for (const auto& pawn : PlayersPawns[colour]) Show(pawn, false);
      Show(PlayersDices[corner], false);
    }
  }
  // One quarter turn per colour: own colour 2 turns the board by 180 degrees.
  if (auto* boardImage = ludoBoard.Get()) boardImage->transform().SetLocalEulerAngles({0, 0, 90.f * static_cast<float>(myColour)});
}

engine::Color GameGUIController::ColourOf(PawnColour colour) const {
  switch (colour) {
    case PawnColour::Yellow: return colorYellow;
    case PawnColour::Green: return colorGreen;
    case PawnColour::Red: return colorRed;
    case PawnColour::Blue: return colorBlue;
  }
  // Reached when the value matches none of the named colours.
  return colorYellow;
}

void GameGUIController::DrawColours() {
  // Cosmetic and local to each device: the colour order of the four corners.
  const auto& order = kColourOrder[static_cast<std::size_t>(engine::run().random().Range(0, 4))];
  const int seats = static_cast<int>(playerObjects.size());
  const int myColour = rules::SeatColour(myIndex, seats);
  for (std::size_t corner = 0; corner < 4; ++corner) {
    borderColors[corner] = ColourOf(order[corner]);
    if (auto* background = diceBackgrounds[corner].Get()) background->color = borderColors[corner];
    // The same conversion as in AssignCorners, so the pawns get the tint of the dice background in
    // their corner.
    const auto colour = static_cast<std::size_t>((static_cast<int>(corner) + myColour) % 4);
    for (const auto& image : playersPawnsColors[colour]) {
      if (auto* i = image.Get()) i->color = borderColors[corner];
    }
    for (const auto& image : playersPawnsMultiple[colour]) {
      if (auto* i = image.Get()) i->color = borderColors[corner];
    }
  }
}

void GameGUIController::ShowPrizes() {
  const auto prizes = rules::PrizesFor(static_cast<int>(playerObjects.size()), GameManager::Instance().payoutCoins);
  firstPlacePrize = static_cast<int>(prizes.first);
  secondPlacePrize = static_cast<int>(prizes.second);
  if (auto* text = firstPrizeText.Get()) text->text = std::to_string(firstPlacePrize);
  if (auto* text = secondPrizeText.Get()) text->text = std::to_string(secondPlacePrize);
  if (secondPlacePrize == 0) {
    Show(SecondPrizeObject, false);
    // The first prize moves to where the second one stood, so the hidden entry leaves no gap.
    if (auto* first = firstPrizeObject.Get(); first && SecondPrizeObject) first->transform().SetLocalPosition(SecondPrizeObject->transform().localPosition());
  }
}

// Bots count as ready at once. A human who is no longer in the room is counted too and then
// removed as disconnected, so the start does not wait for someone who cannot answer. The local
// seat is not counted here.
void GameGUIController::CountReadyAndDeparted() {
  auto& session = GameManager::Instance();
  const auto inRoom = RoomPlayers();
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    const auto& seat = *playerObjects[static_cast<std::size_t>(s)];
    if (seat.isBot) {
      ++session.readyPlayersCount;
    } else if (s != myIndex && std::find(inRoom.begin(), inRoom.end(), seat.id) == inRoom.end()) {
      ++session.readyPlayersCount;
      engine::Log("Ready players: " + std::to_string(session.readyPlayersCount));
      setPlayerDisconnected(s);
    }
  }
}

// Checks the ready count at intervals instead of blocking. AllPlayersReady is set before the first
// SetTurn; until then setPlayerDisconnected may move the current seat but does not start a turn.
engine::Routine GameGUIController::WaitForPlayers() {
  auto& session = GameManager::Instance();
  while (session.readyPlayersCount < requiredToStart) {
    engine::Log("Waiting for players " + std::to_string(session.readyPlayersCount) + " - " + std::to_string(requiredToStart));
    co_await engine::WaitSeconds(kReadyCheckSeconds);
  }
  AllPlayersReady = true;
  // Departures during the wait can already have ended the game, and then no turn is started.
  if (!FinishWindowActive) SetTurn();
}

// Any seat outside the table, including the -1 of a failed lookup, gives null, so callers test the
// pointer instead of the index.
PlayerAvatarController* GameGUIController::Panel(int seat) const {
  return seat >= 0 && seat < static_cast<int>(seatPanels_.size()) ? seatPanels_[static_cast<std::size_t>(seat)].Get() : nullptr;
}

UpdatePlayerTimer* GameGUIController::Clock(int seat) const {
  return seat >= 0 && seat < static_cast<int>(seatClocks_.size()) ? seatClocks_[static_cast<std::size_t>(seat)].Get() : nullptr;
}

// Starts the turn of the seat in currentPlayerIndex without moving it on, so the index must be
// updated first. The three branches differ in who acts: the local player, a bot driven from here,
// or a remote human whose moves arrive from the room.
void GameGUIController::SetTurn() {
  engine::Log("SET TURN CALLED");
  auto& session = GameManager::Instance();
  if (playerObjects.empty()) return;
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    if (auto* die = board ? board->SeatDie(s).Get() : nullptr) {
      if (s == currentPlayerIndex) die->DisableDiceShadow();
      else die->EnableDiceShadow();
    }
  }
  const auto& current = playerObjects[static_cast<std::size_t>(currentPlayerIndex)];
  session.currentPlayer = current;
  if (current->id == myId) SetMyTurn();
  else if (current->isBot) BotTurn();
  else SetOpponentTurn();
}

void GameGUIController::SetMyTurn() {
  GameManager::Instance().isMyTurn = true;
  if (auto* b = board.Get()) b->setMyTurn();
  StartTimer();
}

void GameGUIController::BotTurn() {
  if (auto* sound = oppoTurnSource.Get()) sound->Play();
  GameManager::Instance().isMyTurn = false;
  engine::Log("Bot Turn");
  StartTimer();
  if (auto* b = board.Get()) b->BotTurn(true);
}

// Nothing is rolled from here. This turn passes on when that player's event reaches OnEvent, or
// when the player leaves.
void GameGUIController::SetOpponentTurn() {
  engine::Log("Opponent turn");
  if (auto* sound = oppoTurnSource.Get()) sound->Play();
  GameManager::Instance().isMyTurn = false;
  StartTimer();
}

// The argument is the seat whose turn ends, not the one to come. The core moves on only if that
// seat still holds the turn, so a second call with the same seat does not skip a player; it merely
// copies the core's current seat again.
void GameGUIController::setCurrentPlayerIndex(int current) {
  auto* game = board ? board->game() : nullptr;
  if (game && game->current() == current) game->EndTurn(current);
  if (game) currentPlayerIndex = game->current();
  GameManager::Instance().currentPlayer = playerObjects.empty() ? nullptr : playerObjects[static_cast<std::size_t>(currentPlayerIndex)];
}

void GameGUIController::SendFinishTurn() {
  auto* game = board ? board->game() : nullptr;
  // With fewer than two active seats there is nobody to pass the turn to.
  if (FinishWindowActive || !game || rules::ActiveSeats(game->board()) < 2) return;
  const auto& current = playerObjects[static_cast<std::size_t>(currentPlayerIndex)];
  if (current->isBot) {
    // No room event is raised for a bot: its turn is passed on locally.
    BotDelay();
    return;
  }
  // Only the local player's own turn is ended from here; another human's ends on its device.
  if (currentPlayerIndex != myIndex) return;
  // Sends the seat that has just finished, not the next one; the receivers let their own rules
  // core work out who follows.
  Raise(rules::event::NextPlayerTurn, platform::RoomPayload::Int(myIndex));
  engine::Log("PLAYER BEFORE: " + std::to_string(currentPlayerIndex));
  setCurrentPlayerIndex(myIndex);
  engine::Log("PLAYER AFTER: " + std::to_string(currentPlayerIndex) + " isbot: " +
              (playerObjects[static_cast<std::size_t>(currentPlayerIndex)]->isBot ? "True" : "False"));
  SetTurn();
  if (auto* b = board.Get()) b->setOpponentTurn();
}

// Ends the current seat's turn without asking whose it is, so it relies on being called during a
// bot's turn.
void GameGUIController::BotDelay() {
  if (FinishWindowActive) return;
  setCurrentPlayerIndex(currentPlayerIndex);
  SetTurn();
}

void GameGUIController::StartTimer() {
  for (int s = 0; s < static_cast<int>(seatClocks_.size()); ++s) {
    if (auto* clock = Clock(s)) clock->gameObject().SetActive(s == currentPlayerIndex);
  }
}

// The die calls this when a roll begins and restartTimer once the face is shown, so the time of
// the roll is not taken from the player.
void GameGUIController::PauseTimers() {
  if (auto* clock = Clock(currentPlayerIndex)) clock->Pause();
}

void GameGUIController::restartTimer() {
  if (auto* clock = Clock(currentPlayerIndex)) clock->restartTimer();
}

// Goes through the corners' clocks rather than the seats', which also covers corners where nobody
// sits.
void GameGUIController::StopTimers() {
  for (const auto& clock : PlayersTimers) {
    if (auto* c = clock.Get()) c->gameObject().SetActive(false);
  }
}

void GameGUIController::OnPlayerLeft(const std::string& id) {
  engine::Log("Player disconnected: " + id);
  const int seat = GetPlayerPosition(id);
  if (seat >= 0) setPlayerDisconnected(seat);
  CheckPlayersIfShouldFinishGame();
}

// Takes a departed seat out of the game. A seat that had already finished was subtracted from
// ActivePlayersInRoom by SetFinishGame, so it is not subtracted again, and its pawns stay where
// they are.
void GameGUIController::setPlayerDisconnected(int seat) {
  if (seat < 0 || seat >= static_cast<int>(playerObjects.size())) return;
  --requiredToStart;
  if (FinishWindowActive) return;
  auto* panel = Panel(seat);
  const bool finished = panel && panel->finished;
  if (!finished) --ActivePlayersInRoom;
  engine::Log("Active players: " + std::to_string(ActivePlayersInRoom));
  auto* game = board ? board->game() : nullptr;
  // Read before Leave, which can move the core's turn on to another seat.
  const bool hadTurn = seat == currentPlayerIndex;
  if (game) game->Leave(seat);
  // With one active player or none left there is no turn to hand over;
  // CheckPlayersIfShouldFinishGame settles the game instead.
  if (hadTurn && ActivePlayersInRoom > 1 && game) {
    currentPlayerIndex = game->current();
    GameManager::Instance().currentPlayer = playerObjects[static_cast<std::size_t>(currentPlayerIndex)];
    if (AllPlayersReady) SetTurn();
  }
  engine::Log("za petla");
  if (panel) panel->PlayerLeftRoom();
  Show(playerObjects[static_cast<std::size_t>(seat)]->dice, false);
  if (finished || !board) return;
  for (const auto& pawnRef : board->seatPawns[static_cast<std::size_t>(seat)]) {
    auto* pawn = pawnRef.Get();
    if (!pawn) continue;
    if (pawn->currentPosition >= 0 && pawn->currentPosition < static_cast<int>(pawn->path.size())) {
      // The pawn leaves its square's list before it walks home, so the square does not go on
      // counting it.
      if (auto* square = pawn->path[static_cast<std::size_t>(pawn->currentPosition)].Get()) square->RemovePawn(*pawn);
    }
    if (pawn->isOnBoard) pawn->GoToInitPosition(false);
  }
}

int GameGUIController::GetPlayerPosition(const std::string& id) const {
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    if (playerObjects[static_cast<std::size_t>(s)]->id == id) return s;
  }
  return -1;
}

// The place is the position in the core's finishing order plus one: with order 2, 0, seat 0 is
// second. For a seat the core did not see finish, the length of playersFinished is used, which
// already includes the seat SetFinishGame has just added.
int GameGUIController::PlaceOf(int seat) const {
  auto* game = board ? const_cast<LudoGameController*>(board.Get())->game() : nullptr;
  if (game) {
    const auto& order = game->finishing().seats();
    const auto found = std::find(order.begin(), order.end(), seat);
    if (found != order.end()) return static_cast<int>(found - order.begin()) + 1;
  }
  return static_cast<int>(playersFinished.size());
}

void GameGUIController::FinishedGame() {
  const auto& current = GameManager::Instance().currentPlayer;
  if (current) SetFinishGame(current->id, current->id == myId);
}

// Records one finisher, whether the local player or another seat. The iFinished and panel checks
// matter because the calls at the end can lead back here through StopAndFinishGame; without them a
// seat would be counted and listed twice.
void GameGUIController::SetFinishGame(const std::string& id, bool me) {
  if (me && iFinished) return;
  engine::Log("SET FINISH");
  const int seat = GetPlayerPosition(id);
  if (seat < 0) return;
  auto* panel = Panel(seat);
  if (panel && panel->finished) return;
  --ActivePlayersInRoom;
  const auto& player = playerObjects[static_cast<std::size_t>(seat)];
  playersFinished.push_back(player);
  if (panel) {
    if (auto* name = panel->Name.Get()) name->text.clear();
    panel->Active = false;
    panel->finished = true;
  }
  Show(player->dice, false);
  const int place = PlaceOf(seat);
  if (place == 1 && panel) Show(panel->Crown, true);
  if (me) {
    if (auto* manager = Manager()) manager->SetBackgroundTimeout(StaticStrings::photonDisconnectTimeoutLong);
    // Set before the turn is passed and the end is checked, because both can lead back into this
    // method for the same player.
    iFinished = true;
    if (ActivePlayersInRoom >= 0) {
      Raise(rules::event::FinishedGame, platform::RoomPayload::Of(myId));
      engine::Log("set finish call finish turn");
      SendFinishTurn();
    }
    if (place == 1) {
      if (auto* win = WinSound.Get()) win->Play();
    }
    // The room service pays the place's prize: the record shows it.
    ReloadMyRecord();
  } else if (GameManager::Instance().currentPlayer && GameManager::Instance().currentPlayer->isBot) {
    SendFinishTurn();
  }
  if (panel) panel->setPositionSprite(place);
  CheckPlayersIfShouldFinishGame();
}

// Decides by the number of players still active. If the local player is the last one, the game
// ends. If one other is left, it ends only when that one is a bot; a human may play on. At zero it
// ends, and with two or more left a finished local player gets the tip button.
void GameGUIController::CheckPlayersIfShouldFinishGame() {
  if (FinishWindowActive) return;
  const int n = ActivePlayersInRoom;
  if (n == 1 && !iFinished) {
    StopAndFinishGame();
  } else if (n == 1) {
    if (CheckIfOtherPlayerIsBot()) {
      AddBotToListOfWinners();
      StopAndFinishGame();
    }
  } else if (n <= 0) {
    StopAndFinishGame();
  } else if (iFinished) {
    Show(TIPButtonObject, true);
  }
}

bool GameGUIController::CheckIfOtherPlayerIsBot() {
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    auto* panel = Panel(s);
    if (playerObjects[static_cast<std::size_t>(s)]->isBot && panel && panel->Active) {
      // Marks the bot finished but leaves its panel active. AddBotToListOfWinners looks for the
      // active flag, and ShowGameFinishWindow skips finished panels, so the bot appears among the
      // finishers and not a second time among the others.
      panel->finished = true;
      return true;
    }
  }
  return false;
}

void GameGUIController::AddBotToListOfWinners() {
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    auto* panel = Panel(s);
    if (playerObjects[static_cast<std::size_t>(s)]->isBot && panel && panel->Active) playersFinished.push_back(playerObjects[static_cast<std::size_t>(s)]);
  }
}

// A local player who has not finished yet is entered as a finisher first, so the window lists that
// seat among the finished. If already entered, that call returns at once.
void GameGUIController::StopAndFinishGame() {
  StopTimers();
  SetFinishGame(myId, true);
  ShowGameFinishWindow();
}

void GameGUIController::ShowGameFinishWindow() {
  // SetFinishGame can open the window from its own end check before StopAndFinishGame gets here,
  // so a second request must do nothing.
  if (FinishWindowActive) return;
  if (AppServices().sendDuration) AppServices().sendDuration(1, 63);
  FinishWindowActive = true;
  GameFinishWindowController::Seats others;
  for (int s = 0; s < static_cast<int>(playerObjects.size()); ++s) {
    auto* panel = Panel(s);
    // Only seats that are still active and unfinished go in the second list; the finishers come
    // from playersFinished.
    if (panel && panel->Active && !panel->finished) others.push_back(playerObjects[static_cast<std::size_t>(s)]);
  }
  auto* window = GameFinishWindow ? GameFinishWindow->GetComponent<GameFinishWindowController>() : nullptr;
  if (window) window->showWindow(playersFinished, others, firstPlacePrize, secondPlacePrize);
}

// A player who has finished sees the results first; passing true skips that step and leaves. The
// manager is told to leave the room before resetAllData clears the session.
void GameGUIController::LeaveGame(bool finishWindow) {
  if (iFinished && !finishWindow) {
    ShowGameFinishWindow();
    return;
  }
  if (AppServices().sendDuration) AppServices().sendDuration(1, 63);
  auto& prefs = engine::run().prefs();
  // A missing counter is read as 1, so the first time this runs it stores 2.
  prefs.SetInt(MyPlayerData::GamesPlayedKey, prefs.GetInt(MyPlayerData::GamesPlayedKey, 1) + 1);
  prefs.Save();
  engine::run().LoadScene("MenuScene");
  auto& session = GameManager::Instance();
  if (auto* manager = Manager()) {
    manager->SetBackgroundTimeout(StaticStrings::photonDisconnectTimeoutLong);
    manager->LeaveRoom();
    manager->roomOwner = false;
  }
  session.roomOwner = false;
  session.resetAllData();
}

void GameGUIController::TIPButton() {
  if (auto* tip = TIPObject.Get()) tip->SetActive(!tip->activeSelf());
}

void GameGUIController::ShareScreenShot() {
  const std::string text = std::string(StaticStrings::ShareScreenShotText) + " " + AppSettings::Current().storePage;
  auto* holder = ScreenShotController.Get();
  if (auto* share = holder ? holder->GetComponent<NativeShareLudo>() : nullptr) share->ShareScreenshotWithText(text);
}

void GameGUIController::ButtonClick(const std::string& id) {
  const int found = GetPlayerPosition(id);
  // An unknown id falls back to seat 0, although CurrentPlayerID keeps the id as given.
  const int seat = found < 0 ? 0 : found;
  CurrentPlayerID = id;
  auto* panel = Panel(seat);
  if (!panel || !panel->Active || playerObjects.empty()) return;
  const auto& player = *playerObjects[static_cast<std::size_t>(seat)];
  if (auto* info = playerInfo.Get()) info->ShowPlayerInfo(player.avatar, player.name, player.data);
}

// Routes room events by code and also checks the payload's kind for turn and finish events, so
// that a payload of another kind is ignored.
void GameGUIController::OnEvent(const platform::RoomEvent& event) {
  engine::Log("received event: " + std::to_string(event.code));
  const auto& payload = event.payload;
  if (event.code == rules::event::NextPlayerTurn && payload.kind == platform::RoomPayload::Kind::Integer) {
    // The range is tested before narrowing to int, so a huge number cannot wrap round to a valid
    // seat. Anything outside becomes -1, for which Panel returns null.
    const int seat = payload.integer >= 0 && payload.integer < rules::kMaxSeats ? static_cast<int>(payload.integer) : -1;
    auto* panel = Panel(seat);
    // The sender's seat must hold the turn here as well, so a repeated or late event does not take
    // the turn from someone else.
    if (panel && panel->Active && seat == currentPlayerIndex && !FinishWindowActive) {
      setCurrentPlayerIndex(seat);
      SetTurn();
    }
  } else if (event.code == rules::event::FinishedGame && payload.kind == platform::RoomPayload::Kind::Text) {
    // Only a seat the rules saw finish takes a place: a forged finish changes nothing.
    const int seat = GetPlayerPosition(payload.text);
    auto* game = board ? board->game() : nullptr;
    if (seat >= 0 && game && game->board().seats[static_cast<std::size_t>(seat)].finished) SetFinishGame(payload.text, false);
  } else if (event.code == rules::event::SendChatMessage || event.code == rules::event::SendChatEmojiMessage) {
    OnTalk(event);
  } else if (event.code == rules::event::AddFriend) {
    OnFriendRequest(event);
  }
}

}  // namespace ludomultiplayer
