/*
 * Plays the board's side of a turn between the rules game in game_ and the pawns and dice on
 * screen. HighlightPawnsToMove and OnEvent each give a throw to the rules and leave its value in
 * steps, from which PlayMove asks for the move. An accepted move is kept in move_ while its pawns
 * walk, and LandingFinished settles each landing until the one that carries the turn on hands over
 * to ContinueTurn. BeginGame has to come first, since throws and moves are dropped while game_ is
 * empty.
 */
#include "ludo/table/ludo_game_controller.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/rect_shape.hpp"
#include "ludo/app_services.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/table/game_dice_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_pawn_controller.hpp"
#include "ludo/table/player_object.hpp"

namespace ludomultiplayer {

// Invoke finds its target by these strings, so "sendFinishTurnWithDelay" and "RollDiceWithDelay"
// must stay the same here and in the calls below.
void LudoGameController::Describe(engine::ClassBuilder<LudoGameController>& c) {
  c.Name("LudoGameController")
      .Method("Unhighlight", &LudoGameController::Unhighlight)
      .Method("sendFinishTurnWithDelay", &LudoGameController::sendFinishTurnWithDelay)
      .Method("RollDiceWithDelay", &LudoGameController::RollDiceWithDelay)
      .Method("HighlightPawnsToMove", &LudoGameController::HighlightPawnsToMove)
      .Method("PawnPositions", &LudoGameController::PawnPositions);
}

void LudoGameController::Awake() {
  GameManager::Instance().miniGame = engine::Ref<engine::Behaviour>(this);
  Listen();
}

// Without a manager or its multiplayer service nothing is heard, and the board still works for
// local play. The callback holds a Ref and tests it, so an event that comes after this object is
// gone does nothing.
void LudoGameController::Listen() {
  auto* manager = GameManager::Instance().playfabManager.Get();
  if (!manager || !manager->multiplayer()) return;
  engine::Ref<LudoGameController> self = this;
  platform::MultiplayerListener listener;
  listener.event = [self](const platform::RoomEvent& event) {
    if (self) self->OnEvent(event.code, event.payload, event.sender);
  };
  hearRoom_ = manager->multiplayer()->AddListener(std::move(listener));
}

void LudoGameController::OnDestroy() { hearRoom_ = {}; }

void LudoGameController::Start() {
  const auto type = GameManager::Instance().type;
  engine::Log(std::string("Gametype is") + TypeName(type));
  const int event = type == MyGameType::TwoPlayer ? 60 : type == MyGameType::FourPlayer ? 61 : 62;
  // Both hooks are optional and are tested before the call; an empty std::function would throw.
  if (AppServices().sendTracking) AppServices().sendTracking(1, event);
  if (AppServices().startTiming) AppServices().startTiming();
  StartCoroutine(scaleBoard());
}

// Fits the board to its scaler, then shrinks it if the scaler is wider than the screen. With a
// board of 900, a scaler of 1080, a canvas scale of 1 and a screen of 1000, the scale is 1.2, the
// factor 1000/1080, and the result about 1.11, which makes the board 1000 wide. The wait lets
// layout give the shapes their sizes first.
engine::Routine LudoGameController::scaleBoard() {
  co_await engine::EndOfFrame();
  auto* boardShape = gameBoard ? gameBoard->GetComponent<engine::RectShape>() : nullptr;
  auto* scalerShape = gameBoardScaler ? gameBoardScaler->GetComponent<engine::RectShape>() : nullptr;
  if (boardShape && scalerShape && boardShape->rect().width > 0) {
    const float boardWidth = boardShape->rect().width, scalerWidth = scalerShape->rect().width;
    float scale = scalerWidth / boardWidth;
    engine::Log("SCALE: " + std::to_string(scalerWidth) + " - " + std::to_string(boardWidth));
    const int screenWidth = engine::run().screen().width();
    engine::Log("Width: " + std::to_string(scalerWidth) + " " + std::to_string(screenWidth));
    auto* canvas = gameObject().transform().Find("Canvas");
    const float canvasScale = canvas ? canvas->localScale().x : 1;
    if (scalerWidth * canvasScale > static_cast<float>(screenWidth)) {
      const float factor = static_cast<float>(screenWidth) / (scalerWidth * canvasScale);
      engine::Log("SS: " + std::to_string(factor));
      scale *= factor;
    }
    gameBoard->transform().SetLocalScale({scale, scale, 1});
  }
  // This stands outside the size test, so the table is found even when the board could not be
  // scaled. Until it is set, throws, moves and room events return early.
  if (auto* gui = GameGui.Get()) gUIController = gui->GetComponent<GameGUIController>();
}

// Replaces any game in progress. An incomplete bot script only warns: the game still starts, and
// people can play it.
void LudoGameController::BeginGame(rules::RuleSet rules, const std::vector<std::string>& seatIds, int firstSeat, rules::BotScript bots) {
  game_ = std::make_unique<rules::Game>(rules, seatIds, firstSeat, std::move(bots));
  if (!game_->Playable()) engine::LogWarning("The bots have no whole script: they will not play");
}

// Lists the seats from the local player's onwards, with "|" between seats and "," between pawns.
// With four seats and myPlayerIndex 2 the order is 2, 3, 0, 1. A missing pawn is written as -1, so
// the places of the others do not shift.
std::string LudoGameController::PawnPositions() {
  std::string text;
  const std::size_t seats = seatPawns.size();
  const auto mine = static_cast<std::size_t>(GameManager::Instance().myPlayerIndex);
  for (std::size_t k = 0; k < seats; ++k) {
    const std::size_t seat = (mine + k) % seats;
    if (k > 0) text += "|";
    for (std::size_t p = 0; p < seatPawns[seat].size(); ++p) {
      const auto* pawn = seatPawns[seat][p].Get();
      text += (p > 0 ? "," : "") + std::to_string(pawn ? pawn->currentPosition : -1);
    }
  }
  return text;
}

// Redraws everything from the rules board. Each pawn is first taken off its whole path, because
// its old square can't be told once SyncFromBoard has changed its position.
void LudoGameController::ShowBoard() {
  if (!game_) return;
  for (const auto& corner : cornerPawns) {
    for (const auto& ref : corner) {
      if (auto* pawn = ref.Get()) {
        for (const auto& square : pawn->path) {
          if (auto* s = square.Get()) s->RemovePawn(*pawn);
        }
      }
    }
  }
  const auto& board = game_->board();
  for (int seat = 0; seat < static_cast<int>(seatPawns.size()); ++seat) {
    for (auto& ref : seatPawns[static_cast<std::size_t>(seat)]) {
      auto* pawn = ref.Get();
      if (!pawn) continue;
      pawn->SyncFromBoard();
      pawn->UpdatePosition(pawn->SquarePosition(pawn->currentPosition));
      // A negative position is on no square of the path, so it must not be used as an index.
      if (pawn->currentPosition >= 0) pawn->path[static_cast<std::size_t>(pawn->currentPosition)]->AddPawn(*pawn);
    }
    const auto& player = GameManager::Instance().playerObjects[static_cast<std::size_t>(seat)];
    player->canEnterHome = board.seats[static_cast<std::size_t>(seat)].canEnterHome;
    player->finishedPawns = board.seats[static_cast<std::size_t>(seat)].finishedPawns;
    if (player->canEnterHome) {
      if (auto* lock = player->homeLockObjects.Get()) lock->SetActive(false);
    }
  }
}

// Gives an empty Ref for a seat out of range or without a die, so callers test Get() before use.
engine::Ref<GameDiceController> LudoGameController::SeatDie(int seat) const {
  const auto& seats = GameManager::Instance().playerObjects;
  if (seat < 0 || seat >= static_cast<int>(seats.size()) || !seats[static_cast<std::size_t>(seat)]->dice) return {};
  return seats[static_cast<std::size_t>(seat)]->dice->GetComponent<GameDiceController>();
}

// Both indexes are checked because they may come straight from a room message; a bad one gives
// nullptr.
LudoPawnController* LudoGameController::PawnOf(rules::PawnRef pawn) const {
  if (pawn.seat < 0 || pawn.seat >= static_cast<int>(seatPawns.size())) return nullptr;
  const auto& pawns = seatPawns[static_cast<std::size_t>(pawn.seat)];
  if (pawn.pawn < 0 || pawn.pawn >= static_cast<int>(pawns.size())) return nullptr;
  return pawns[static_cast<std::size_t>(pawn.pawn)].Get();
}

bool LudoGameController::IsBotTurn() const {
  const auto& current = GameManager::Instance().currentPlayer;
  return current && current->isBot;
}

// A dieRequest_, when set, takes the place of the room service entirely. Otherwise the answer
// comes later through the callback, and with no joined room it never comes.
void LudoGameController::RequestDie(int seat, std::function<void(int)> answer) {
  if (dieRequest_) {
    dieRequest_(seat, std::move(answer));
    return;
  }
  auto* manager = GameManager::Instance().playfabManager.Get();
  if (!manager || !manager->multiplayer() || !manager->multiplayer()->inRoom()) {
    engine::LogWarning("No room service to draw the die of seat " + std::to_string(seat));
    return;
  }
  manager->multiplayer()->RollDice([answer](int value, const std::string& error) {
    // A refused throw is logged by the lobby's listener; the die stays rolling, as nothing came.
    if (error.empty()) answer(value);
  });
}

void LudoGameController::setMyTurn() {
  SixStepsCount = 0;
  GameManager::Instance().diceShot = false;
  if (auto* die = dice[0].Get()) die->EnableShot();
}

// Besides locking the die, this clears highlights left from the turn before, so no pawn still
// looks playable.
void LudoGameController::setOpponentTurn() {
  SixStepsCount = 0;
  GameManager::Instance().diceShot = false;
  if (auto* die = dice[0].Get()) die->DisableShot();
  Unhighlight();
}

void LudoGameController::Unhighlight() {
  for (const auto& corner : cornerPawns) {
    for (const auto& pawn : corner) {
      if (auto* p = pawn.Get()) p->Highlight(false);
    }
  }
}

void LudoGameController::sendFinishTurnWithDelay() {
  if (auto* table = gUIController.Get()) table->SendFinishTurn();
}

// Gives the throw to the rules first and acts only on their decision; a refused throw moves
// nothing. What follows depends on the kind: end the turn, move the forced pawn, or wait for a
// choice.
void LudoGameController::HighlightPawnsToMove(int /*player*/, int value) {
  auto* table = gUIController.Get();
  if (!game_ || !table) return;
  botPawns.clear();
  table->restartTimer();
  steps = value;
  const int seat = table->currentPlayerIndex;
  const auto decision = game_->Roll(seat, value);
  if (!decision) {
    engine::LogWarning("A throw out of turn was not played");
    return;
  }
  // Counts sixes in a row: 6, 6, 4 gives 1, 2, 0. The decision on a third six comes from the
  // rules, not from this count.
  SixStepsCount = value == 6 ? SixStepsCount + 1 : 0;
  nextShotPossible = decision->sixRollsAgain;
  using Kind = rules::RollDecision::Kind;
  // The turn ends here before any pawn is checked, so none is highlighted or moved.
  if (decision->kind == Kind::ThirdSix) {
    nextShotPossible = false;
    Invoke("sendFinishTurnWithDelay", 1.0f);
    return;
  }
  // Every pawn of the seat is asked in its order: the check highlights and logs what it saw.
  if (seat >= 0 && seat < static_cast<int>(seatPawns.size())) {
    for (const auto& ref : seatPawns[static_cast<std::size_t>(seat)]) {
      auto* pawn = ref.Get();
      if (pawn && pawn->CheckIfCanMove(value)) botPawns.emplace_back(pawn);
    }
  }
  const bool bot = IsBotTurn();
  // A forced move needs no thought, so a bot makes it without taking a delay from its script.
  if (decision->kind == Kind::Forced) {
    auto* pawn = PawnOf(decision->forced);
    if (!pawn) return;
    if (bot) StartCoroutine(movePawn(pawn, false));
    else pawn->MakeMove();
  } else if (decision->kind == Kind::Choose) {
    // A bot takes the best pawn after a scripted delay. For a person nothing is started here: the
    // highlighted pawns wait for a pick.
    if (bot) StartCoroutine(movePawn(PawnOf(rules::BestPawn(game_->board(), decision->movable, value)), true));
  } else {
    engine::Log("game controller call finish turn");
    // The timers stop first, so the turn can't run out during the second before it is finished.
    table->PauseTimers();
    Invoke("sendFinishTurnWithDelay", 1.0f);
  }
}

// The six count restarts only on the first throw of a turn; a repeated throw must keep it. The
// delay is taken from the script now, the die value only when the delay has passed.
void LudoGameController::BotTurn(bool first) {
  if (first) SixStepsCount = 0;
  const auto delay = game_ ? counter_.TakeDelay(game_->bots()) : std::nullopt;
  botCounter = counter_.value();
  // No bot plays without the room's whole script: its turn simply stays until its seat leaves.
  if (!delay) return;
  Invoke("RollDiceWithDelay", *delay);
}

void LudoGameController::RollDiceWithDelay() {
  const auto value = game_ ? counter_.Die(game_->bots()) : std::nullopt;
  auto* table = gUIController.Get();
  if (!value || !table) return;
  if (auto* die = SeatDie(table->currentPlayerIndex).Get()) die->RollDiceBot(*value);
}

// The pawn is held as a Ref because it may be destroyed during the wait; then no move is made. If
// the script has no delay to give, the pawn moves at once.
engine::Routine LudoGameController::movePawn(engine::Ref<LudoPawnController> pawn, bool delay) {
  if (delay && game_) {
    const auto wait = counter_.TakeDelay(game_->bots());
    botCounter = counter_.value();
    if (wait) co_await engine::WaitSeconds(*wait);
  }
  if (auto* p = pawn.Get()) p->MakeMovePC();
}

// Asks the rules before anything moves on screen, and returns false with the board untouched if
// they refuse.
bool LudoGameController::PlayMove(LudoPawnController& pawn, bool local) {
  auto* table = gUIController.Get();
  if (!game_ || !table) return false;
  auto outcome = game_->Move(pawn.playerIndex, pawn.index, steps);
  if (!outcome) {
    engine::LogWarning("A move the rules do not allow was not played");
    return false;
  }
  // A joint pair walks half the throw: on a 6 the rules have already been given 6, and steps
  // becomes 3. Halving before the Move call would ask for the wrong move.
  if (pawn.mainInJoint || pawn.pawnInJoint) steps /= 2;
  // Stored before the first Walk, because LandingFinished ignores a landing while move_ is empty.
  // The index passed to Walk tells it which landing has ended.
  move_ = std::move(*outcome);
  ownMove_ = local;
  for (int i = 0; i < static_cast<int>(move_->landings.size()); ++i) {
    const auto& landing = move_->landings[static_cast<std::size_t>(i)];
    if (auto* walker = PawnOf(landing.pawn)) walker->Walk(landing, i);
  }
  return true;
}

// Settles one landing: the pawn joins its square, captured pawns go back, and home is opened if
// earned. Only the landing named by continuesTurn goes on to the next step of the turn; the others
// stop after settling.
void LudoGameController::LandingFinished(LudoPawnController& pawn, int landingIndex) {
  if (!move_ || landingIndex < 0 || landingIndex >= static_cast<int>(move_->landings.size())) return;
  const rules::Landing landing = move_->landings[static_cast<std::size_t>(landingIndex)];
  const bool continues = landingIndex == move_->continuesTurn;
  auto& session = GameManager::Instance();
  pawn.SyncFromBoard();
  if (auto* square = pawn.path[static_cast<std::size_t>(landing.to)].Get()) square->AddPawn(pawn);
  if (landing.metSquare) {
    engine::Log("Main in joint");
    engine::Log("Pawns count: " + std::to_string(landing.pawnsOnArrival));
    if (landing.formedJoint) engine::Log("Joint");
  }
  if (auto* partner = pawn.pawnInJoint.Get()) partner->SyncFromBoard();
  for (const auto& captured : landing.captured) {
    auto* victim = PawnOf(captured);
    if (!victim) continue;
    // The square is looked up from currentPosition before the pawn is sent back, while it still
    // names where the pawn stood.
    if (victim->currentPosition >= 0) {
      if (auto* square = victim->path[static_cast<std::size_t>(victim->currentPosition)].Get()) square->RemovePawn(*victim);
    }
    victim->GoToInitPosition(true);
  }
  const auto& seat = session.playerObjects[static_cast<std::size_t>(pawn.playerIndex)];
  // Home opens on a capture, and only once the rules board agrees.
  if (!landing.captured.empty() && game_->board().seats[static_cast<std::size_t>(pawn.playerIndex)].canEnterHome) {
    seat->canEnterHome = true;
    if (auto* lock = seat->homeLockObjects.Get()) lock->SetActive(false);
  }
  if (!pawn.pawnInJoint) {
    const auto* square = pawn.path[static_cast<std::size_t>(landing.to)].Get();
    pawn.RepositionPawns(square ? static_cast<int>(square->pawns.size()) : 1, landing.to);
  }
  // An own move counts only while diceShot is set, which setMyTurn and setOpponentTurn both clear;
  // a bot's turn counts without it.
  const bool turnOwner = (ownMove_ && session.diceShot) || IsBotTurn();
  if (landing.reachedHome) {
    if (auto* home = pawn.inHomeSound.Get()) home->Play();
    if (ownMove_ || IsBotTurn()) {
      engine::Log("FINISHSSSS");
      seat->finishedPawns = game_->board().seats[static_cast<std::size_t>(pawn.playerIndex)].finishedPawns;
    }
  }
  if (!continues) return;
  // A finished seat ends here instead of throwing again. move_ is cleared first on both ways out,
  // so a landing reported late is ignored.
  if (move_->seatFinished && (ownMove_ || IsBotTurn())) {
    move_.reset();
    if (auto* table = gUIController.Get()) table->FinishedGame();
    return;
  }
  move_.reset();
  ContinueTurn(turnOwner);
}

// Where the turn is not driven from here, only the timer restarts. Otherwise the seat throws again
// or its turn ends after a second.
void LudoGameController::ContinueTurn(bool turnOwner) {
  auto* table = gUIController.Get();
  if (!table) return;
  if (!turnOwner) {
    table->restartTimer();
    return;
  }
  // Replaces the value set at the throw, since the phase after the move decides whether another
  // throw is due.
  nextShotPossible = game_->phase() == rules::Game::Phase::Roll;
  if (nextShotPossible) {
    if (auto* die = SeatDie(table->currentPlayerIndex).Get()) die->EnableShot();
    table->restartTimer();
    return;
  }
  engine::Log("move finished call finish turn");
  table->PauseTimers();
  Invoke("sendFinishTurnWithDelay", 1.0f);
}

// A throw carries value then seat, so 5 and 2 mean seat 2 threw 5. A move carries pawn, seat and
// steps, so 1, 2, 5 mean pawn 1 of seat 2 moves by 5. Throws are also played into the local game,
// which keeps its turn and phase in step with the room; one the rules refuse is dropped before the
// die turns.
void LudoGameController::OnEvent(int code, const platform::RoomPayload& content, const std::string& /*sender*/) {
  if (code != rules::event::DiceThrown && code != rules::event::PawnMoved) return;
  engine::Log("Received event Ludo: " + std::to_string(code));
  auto* table = gUIController.Get();
  if (!game_ || !table || content.kind != platform::RoomPayload::Kind::Text) return;
  if (code == rules::event::DiceThrown) {
    const auto fields = rules::DecimalFields(content.text, 2);
    if (!fields || !game_->Roll((*fields)[1], (*fields)[0])) return;
    table->PauseTimers();
    steps = (*fields)[0];
    if (auto* die = SeatDie((*fields)[1]).Get()) die->RollDiceStart(steps);
    return;
  }
  const auto fields = rules::DecimalFields(content.text, 3);
  if (!fields) return;
  auto* pawn = PawnOf({(*fields)[1], (*fields)[0]});
  if (!pawn) return;
  // Set before the pawn starts, because PlayMove takes the distance from steps and not from an
  // argument.
  steps = (*fields)[2];
  pawn->MakeMovePC();
}

}  // namespace ludomultiplayer
