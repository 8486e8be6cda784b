/*
 * Animates one pawn and keeps its fields and picture in step with the rules board. A local press
 * enters through MakeMove and a move that needs no press through MakeMovePC; both pass the pawn to
 * the board controller's PlayMove. Walk turns a landing into a row of delayed tweens, and the last
 * of them reports back through MoveFinished to LandingFinished. Squares hold the list of pawns
 * standing on them, which RepositionPawns uses to spread the pawns out. SyncFromBoard copies the
 * rules' view of a pawn over its own fields.
 */
#include "ludo/table/ludo_pawn_controller.hpp"

#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/media/value_tween.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/table/game_dice_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/player_object.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

void LogCheckNote(const rules::MoveCheckNote& note) {
  using Kind = rules::MoveCheckNote::Kind;
  switch (note.kind) {
    case Kind::Destination: engine::Log("pawns count on destination: " + std::to_string(note.count)); break;
    case Kind::InsideJoint: engine::Log("im inside"); break;
    case Kind::JointMayLand: engine::Log("return true"); break;
    case Kind::Passed: engine::Log("check count: " + std::to_string(note.count)); break;
    case Kind::MoreThanOne: engine::Log("more than 1"); break;
    case Kind::Blockade: engine::Log("blockade"); break;
  }
}

}  // namespace

void LudoPathObjectController::Start() {
  // Squares are anchors only: nothing of them is drawn.
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->enabled = false;
}

// Nothing checks for duplicates here: a pawn added twice is listed twice, and RemovePawn takes out
// one entry per call.
void LudoPathObjectController::AddPawn(LudoPawnController& pawn) { pawns.emplace_back(&pawn); }

void LudoPathObjectController::RemovePawn(LudoPawnController& pawn) {
  // Matches by address, so two pawns with the same index are still told apart. A pawn that is not
  // listed leaves the list as it was.
  const auto found = std::find_if(pawns.begin(), pawns.end(), [&pawn](const auto& ref) { return ref.Get() == &pawn; });
  if (found != pawns.end()) pawns.erase(found);
}

void LudoPawnController::Awake() {
  if (dice) diceController = dice->GetComponent<GameDiceController>();
  // Scale and place are stored before any move. Later scales are computed from initScale, not from
  // the current scale, so repeated moves do not compound, and initPosition is the yard place the
  // pawn returns to.
  initScale = transform().localScale();
  initPosition = Flat(transform().localPosition());
  canMakeJoint = GameManager::Instance().mode == MyGameMode::Master;
  if (!button) button = gameObject().GetComponent<engine::Button>();
  // Presses stay off until Highlight offers the pawn.
  if (auto* b = button.Get()) b->interactable = false;
}

LudoGameController* LudoPawnController::Board() const {
  // The reference wins when it is set; otherwise the controller is looked up by its object's name.
  // The result may be null, and callers here test it.
  if (ludoController) return ludoController.Get();
  auto* holder = engine::run().Find(kBoardControllerObject);
  return holder ? holder->GetComponent<LudoGameController>() : nullptr;
}

bool LudoPawnController::CheckIfCanMove(int steps) {
  auto* board = Board();
  auto* game = board ? board->game() : nullptr;
  if (!game) return false;
  // The rules decide and the notes are only logged. A movable pawn is also highlighted as a side
  // effect, while a refusal leaves an earlier highlight as it is.
  const rules::MoveCheck check = rules::CheckMove(game->board(), ref(), steps);
  for (const auto& note : check.notes) LogCheckNote(note);
  if (!check.movable) return false;
  Highlight(true);
  return true;
}

int LudoPawnController::GetMoveScore(int steps) {
  auto* board = Board();
  auto* game = board ? board->game() : nullptr;
  // Without a game each move scores 0.
  return game ? rules::MoveScore(game->board(), ref(), steps) : 0;
}

void LudoPawnController::Highlight(bool active) {
  const auto& current = GameManager::Instance().currentPlayer;
  // A bot's pawns are never offered to the local player's finger.
  const bool shown = active && !(current && current->isBot);
  // Button and marker share one condition, so a pawn that looks offered can also be pressed. With
  // no current player set, the turn counts as not being a bot's.
  if (auto* b = button.Get()) b->interactable = shown;
  Show(highlight, shown);
}

void LudoPawnController::MakeMove() {
  auto* board = Board();
  if (!board) return;
  engine::Log("Make move button");
  auto* table = board->gUIController.Get();
  // The seat sent is the one whose turn the table shows; the pawn's own seat serves only when
  // there is no table.
  const int seat = table ? table->currentPlayerIndex : playerIndex;
  if (auto* manager = GameManager::Instance().playfabManager.Get()) {
    // The payload is pawn, seat and steps joined by semicolons: pawn 2 of seat 0 moving 6 is sent
    // as "2;0;6". The steps are read here, before PlayMove starts the move.
    manager->RaiseEvent(static_cast<EnumPhoton>(rules::event::PawnMoved),
                        platform::RoomPayload::Of(std::to_string(index) + ";" + std::to_string(seat) + ";" + std::to_string(board->steps)));
  }
  GameManager::Instance().diceShot = true;
  myTurn = true;
  if (table) table->PauseTimers();
  board->Unhighlight();
  board->PlayMove(*this, true);
}

void LudoPawnController::MakeMovePC() {
  auto* board = Board();
  if (!board) return;
  // Unlike MakeMove, this raises no event and leaves diceShot alone, so a move played through here
  // is not announced again.
  myTurn = false;
  if (auto* table = board->gUIController.Get()) table->PauseTimers();
  board->PlayMove(*this, false);
}

engine::Vector2 LudoPawnController::SquarePosition(int position) const {
  // Any position outside the path, including the negative one of a pawn in the yard, maps to the
  // pawn's yard place. An empty square reference does the same.
  if (position < 0 || position >= static_cast<int>(path.size())) return initPosition;
  const auto* square = path[static_cast<std::size_t>(position)].Get();
  return square ? Flat(square->transform().localPosition()) : initPosition;
}

// Later siblings are drawn over earlier ones, so the last index puts the pawn on top.
void LudoPawnController::BringToFront() { transform().SetSiblingIndex(transform().parent() ? transform().parent()->childCount() - 1 : 0); }

void LudoPawnController::Walk(const rules::Landing& landing, int landingIndex) {
  // Leaving the yard is one tween to path position 0, with no square to leave first. It is also
  // the last step, so it reports the landing itself.
  if (landing.from == rules::kYard) {
    BringToFront();
    currentPosition = 0;
    StartCoroutine(MoveDelayed(0, initPosition, SquarePosition(0), MoveToStartPositionSpeed, true, true, landingIndex));
    return;
  }
  if (auto* square = path[static_cast<std::size_t>(landing.from)].Get()) {
    // The pawn leaves the list before the others are laid out again, so neither the count nor the
    // spacing includes it.
    square->RemovePawn(*this);
    if (!square->pawns.empty()) {
      if (auto* other = square->pawns.front().Get()) other->RepositionPawns(static_cast<int>(square->pawns.size()), landing.from);
    }
  }
  BringToFront();
  const int steps = landing.to - landing.from;
  // All steps start at once and each waits its turn. From 3 to 6 there are three coroutines,
  // waiting 0, 1 and 2 step times, and only the third is marked as last.
  for (int i = 0; i < steps; ++i) {
    StartCoroutine(MoveDelayed(i, SquarePosition(landing.from + i), SquarePosition(landing.from + i + 1), singlePathSpeed, i == steps - 1, true,
                               landingIndex));
  }
  // Set at once, while the tweens are still running: the field tells where the pawn will land, not
  // where it is drawn.
  currentPosition = landing.to;
}

void LudoPawnController::PlayStepSound() {
  if (sound.empty()) return;
  // The counter wraps over the sources, so two of them sound in turn: 0, 1, 0, 1. An empty list
  // has returned above, which keeps the remainder from dividing by zero.
  auto* step = sound[static_cast<std::size_t>(currentAudioSource) % sound.size()].Get();
  ++currentAudioSource;
  if (step) step->Play();
}

engine::Routine LudoPawnController::MoveDelayed(int delay, engine::Vector2 from, engine::Vector2 to, float time, bool last, bool playSound,
                                                int landingIndex) {
  // Set before the wait, so the pawn is enlarged from the start of the walk. It is a multiple of
  // initScale, so setting it again at each step changes nothing.
  transform().SetLocalScale(initScale * kStepScale);
  co_await engine::WaitSeconds(singlePathSpeed * static_cast<float>(delay));
  if (playSound) PlayStepSound();
  // The tween's callbacks run later and test this reference before they touch the pawn.
  engine::Ref<LudoPawnController> self = this;
  engine::ValueTween tween{from, to, time, [self](engine::Vector2 at) {
                             if (self) self->UpdatePosition(at);
                           },
                           nullptr};
  // Only the last step gets a completion callback, so a walk reports its landing once.
  if (last) {
    tween.onComplete = [self, landingIndex] {
      if (self) self->MoveFinished(landingIndex);
    };
  }
  engine::TweenValue(*this, std::move(tween));
}

void LudoPawnController::UpdatePosition(engine::Vector2 pos) {
  // The tween works in two dimensions, so the depth is read back and kept.
  const float z = transform().localPosition().z;
  transform().SetLocalPosition({pos.x, pos.y, z});
}

void LudoPawnController::resetScale() { transform().SetLocalScale(initScale); }

void LudoPawnController::MoveFinished(int landingIndex) {
  // The scale is reset before the board is told, so a scale that the landing sets for a shared
  // square is not overwritten.
  resetScale();
  if (auto* board = Board()) board->LandingFinished(*this, landingIndex);
}

void LudoPawnController::GoToInitPosition(bool /*callEnd*/) {
  if (auto* killed = killedPawnSound.Get()) killed->Play();
  BringToFront();
  // Saved before the reset below, because the way home starts from the square the pawn is leaving.
  const int from = currentPosition;
  isOnBoard = false;
  currentPosition = -1;
  Show(pawnTop, true);
  Show(pawnTopMultiple, false);
  pawnInJoint = nullptr;
  mainInJoint = false;
  engine::Ref<LudoPawnController> self = this;
  engine::TweenValue(*this, {SquarePosition(from), initPosition, MoveToStartPositionSpeed, [self](engine::Vector2 at) {
                               if (self) self->UpdatePosition(at);
                             },
                             nullptr});
}

void LudoPawnController::SyncFromBoard() {
  auto* board = Board();
  auto* game = board ? board->game() : nullptr;
  // Without a game, or when the board lacks this pawn, the fields keep their last values.
  if (!game || !game->board().HasPawn(ref())) return;
  const auto& pawn = game->board().at(ref());
  currentPosition = pawn.position;
  isOnBoard = pawn.position != rules::kYard;
  mainInJoint = pawn.main;
  // The partner is a pawn number within the same seat, so it is looked up with this pawn's
  // playerIndex. A pawn outside a joint gets an empty reference.
  pawnInJoint = pawn.inJoint() ? engine::Ref<LudoPawnController>(board->PawnOf({playerIndex, pawn.partner})) : engine::Ref<LudoPawnController>();
  Show(pawnTop, !pawn.inJoint());
  Show(pawnTopMultiple, pawn.inJoint());
}

void LudoPawnController::RepositionPawns(int otherCount, int position) {
  // The count only guards against an empty call; the layout below counts the square's own list.
  if (otherCount < 1 || position < 0 || position >= static_cast<int>(path.size())) return;
  auto* square = path[static_cast<std::size_t>(position)].Get();
  if (!square) return;
  // Others first (each before the previous ones), the local player's own pawns last, on top.
  std::vector<LudoPawnController*> order;
  std::vector<LudoPawnController*> mine;
  for (const auto& ref : square->pawns) {
    auto* pawn = ref.Get();
    if (!pawn) continue;
    if (pawn->playerIndex == GameManager::Instance().myPlayerIndex) mine.push_back(pawn);
    else order.insert(order.begin(), pawn);
  }
  order.insert(order.end(), mine.begin(), mine.end());
  const int n = static_cast<int>(order.size());
  if (n == 0) return;
  // One pawn stands in the centre at scale 1.0. Two are half the layout width apart, a quarter to
  // each side, at scale 0.95; four shrink to 0.85.
  const float spacing = kLayoutWidth / static_cast<float>(n);
  const auto centre = Flat(square->transform().localPosition());
  const float scale = 1.05f - 0.05f * static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    auto* pawn = order[static_cast<std::size_t>(k)];
    pawn->UpdatePosition({centre.x + spacing * (static_cast<float>(k) - static_cast<float>(n - 1) / 2), centre.y});
    pawn->transform().SetLocalScale({initScale.x * scale, initScale.y * scale, initScale.z});
    // Called in list order, so each pawn covers the one before it and the last ends on top.
    pawn->BringToFront();
  }
}

engine::Routine LudoPawnController::CheckTurnDelay() {
  // The turn ends one second later. Board and table are looked up after the wait, so the
  // references are those valid by then.
  co_await engine::WaitSeconds(1.0);
  if (auto* board = Board()) {
    if (auto* table = board->gUIController.Get()) table->SendFinishTurn();
  }
}

}  // namespace ludomultiplayer
