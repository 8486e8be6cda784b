/*
 * Runs one table's turns as a state machine over phase_. Roll stores the die, the movable pawns
 * and whether a six earned another throw; Move checks its arguments against those stored values,
 * changes the board and picks the next phase; PassTurn clears them for the next seat. PlayBots
 * drives the same methods from the script, and ReplayEvent turns received events into calls and
 * then lets due bots play. Finishes and departures both go through AfterSeatsChange, which can end
 * the game.
 */
#include "ludo/rules/game.hpp"

#include <algorithm>
#include <charconv>

#include "ludo/rules/protocol.hpp"

namespace ludomultiplayer::rules {

namespace {
// No table needs this many bot steps in a row; a script that never ends a game stops here.
constexpr int kMaxBotSteps = 100000;
}  // namespace

// bots_ is declared before botsPlayable_, so the check reads the script already moved in, not the
// emptied parameter.
Game::Game(RuleSet rules, const std::vector<std::string>& seatIds, int firstSeat, BotScript bots)
    : board_(NewBoard(rules, seatIds)), bots_(std::move(bots)), botsPlayable_(bots_.Playable()) {
  const int count = static_cast<int>(board_.seats.size());
  current_ = firstSeat >= 0 && firstSeat < count ? firstSeat : 0;
  if (count == 0) phase_ = Phase::Over;
}

bool Game::Playable() const {
  const bool hasBot = std::any_of(board_.seats.begin(), board_.seats.end(), [](const Seat& seat) { return seat.isBot; });
  return !hasBot || botsPlayable_;
}

int Game::SeatOf(std::string_view id) const {
  for (std::size_t seat = 0; seat < board_.seats.size(); ++seat) {
    if (board_.seats[seat].id == id) return static_cast<int>(seat);
  }
  return -1;
}

std::optional<RollDecision> Game::Roll(int seat, int die) {
  // Refusals come before DecideRoll because that call updates sixes_.
  if (phase_ != Phase::Roll || seat != current_ || die < 1 || die > 6) return std::nullopt;
  RollDecision decision = DecideRoll(board_, seat, die, sixes_);
  rolled_ = die;
  rollAgain_ = decision.sixRollsAgain;
  movable_ = decision.movable;
  const bool moves = decision.kind == RollDecision::Kind::Forced || decision.kind == RollDecision::Kind::Choose;
  phase_ = moves ? Phase::Move : Phase::EndTurn;
  return decision;
}

std::optional<MoveOutcome> Game::Move(int seat, int pawn, int die) {
  if (phase_ != Phase::Move || seat != current_ || die != rolled_) return std::nullopt;
  const PawnRef moved{seat, pawn};
  if (std::find(movable_.begin(), movable_.end(), moved) == movable_.end()) return std::nullopt;
  MoveOutcome outcome = ApplyMove(board_, moved, die);
  if (!outcome.legal) return std::nullopt;
  movable_.clear();
  if (outcome.seatFinished) {
    finishing_.Finish(board_, seat);
    // Set before AfterSeatsChange, which may replace it with Over.
    phase_ = Phase::EndTurn;
    AfterSeatsChange();
  } else {
    phase_ = outcome.extraRoll || rollAgain_ ? Phase::Roll : Phase::EndTurn;
  }
  return outcome;
}

bool Game::EndTurn(int seat) {
  // The phase is not required to be EndTurn: a seat may hand over before throwing or moving, as
  // when its clock runs out.
  if (seat != current_) return false;
  // Late hand-overs after the end change nothing, as on the devices.
  if (phase_ != Phase::Over) PassTurn();
  return true;
}

void Game::Leave(int seat) {
  if (seat < 0 || seat >= static_cast<int>(board_.seats.size()) || board_.seats[static_cast<std::size_t>(seat)].departed) return;
  RemoveSeat(board_, seat);
  AfterSeatsChange();
  // Only the current seat's departure moves the turn; otherwise the running throw and its movable
  // pawns stay as they are.
  if (seat == current_ && phase_ != Phase::Over) PassTurn();
}

void Game::PassTurn() {
  const int next = NextActiveSeat(board_, current_);
  if (next < 0) {
    phase_ = Phase::Over;
    return;
  }
  current_ = next;
  phase_ = Phase::Roll;
  // The six count belongs to one turn; left over, it would bring the next seat closer to losing
  // its turn.
  sixes_ = 0;
  rolled_ = 0;
  rollAgain_ = false;
  movable_.clear();
}

void Game::AfterSeatsChange() {
  finishing_.CloseIfOver(board_);
  if (ActiveSeats(board_) == 0) phase_ = Phase::Over;
}

std::vector<Game::BotStep> Game::PlayBots() {
  std::vector<BotStep> steps;
  if (!botsPlayable_) return steps;
  for (int guard = 0; guard < kMaxBotSteps && phase_ != Phase::Over; ++guard) {
    const int seat = current_;
    if (!board_.seats[static_cast<std::size_t>(seat)].isBot) break;
    if (phase_ == Phase::EndTurn) {
      EndTurn(seat);
      continue;
    }
    // rolled_ matters for a bot found in the Move phase on entry, whose throw came before this
    // call.
    BotStep step{.seat = seat, .die = rolled_, .moved = {}};
    if (phase_ == Phase::Roll) {
      // The delay must be taken first: it advances the counter that Die then reads, so swapping
      // the two would give a different die and the boards would drift apart.
      const auto delay = counter_.TakeDelay(bots_);
      const auto die = counter_.Die(bots_);
      if (!delay || !die) break;  // no whole script: the bot cannot play
      step.die = *die;
      const auto decision = Roll(seat, *die);
      if (!decision) break;
      if (phase_ != Phase::Move) {
        steps.push_back(step);
        continue;
      }
      // A forced move spends no second script entry; a choice leaves moved invalid and spends one
      // below.
      step.moved = decision->kind == RollDecision::Kind::Forced ? decision->forced : PawnRef{};
    }
    if (!step.moved.valid()) {
      // A choice: the bot thinks (one more delay of the script), then takes the best score.
      if (!counter_.TakeDelay(bots_)) break;
      step.moved = BestPawn(board_, movable_, rolled_);
    }
    Move(seat, step.moved.pawn, rolled_);
    steps.push_back(step);
  }
  return steps;
}

std::vector<int> Game::TakeNewFinishes() {
  const auto& all = finishing_.seats();
  // finishesTaken_ marks what was handed out: with the order 2, 0 and one taken, this returns only
  // 0, and the next call nothing.
  std::vector<int> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(finishesTaken_, all.size())), all.end());
  finishesTaken_ = all.size();
  return fresh;
}

SeatAction NextAction(const Game& game, int seat) {
  if (seat != game.current() || seat < 0 || seat >= static_cast<int>(game.board().seats.size())) return {};
  switch (game.phase()) {
    case Game::Phase::Roll: return {SeatAction::Kind::Roll, -1};
    case Game::Phase::Move: {
      const PawnRef best = BestPawn(game.board(), game.movable(), game.rolled());
      return {SeatAction::Kind::Move, best.pawn};
    }
    case Game::Phase::EndTurn: return {SeatAction::Kind::EndTurn, -1};
    case Game::Phase::Over: return {};
  }
  return {};
}

std::optional<std::vector<int>> DecimalFields(std::string_view text, int count) {
  std::vector<int> fields;
  while (true) {
    const auto at = text.find(';');
    const std::string_view item = text.substr(0, at);
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole field must be consumed, so "3;" (empty last field), "+3", " 3" and numbers too
    // large for an int are refused, while "-1" parses.
    if (item.empty() || error != std::errc() || end != item.data() + item.size()) return std::nullopt;
    fields.push_back(value);
    if (at == std::string_view::npos) break;
    text = text.substr(at + 1);
  }
  if (static_cast<int>(fields.size()) != count) return std::nullopt;
  return fields;
}

bool ReplayEvent(Game& game, int code, std::string_view payload) {
  bool applied = false;
  if (code == event::DiceThrown) {
    // The payload is value then seat, the call is seat then die.
    if (const auto f = DecimalFields(payload, 2)) applied = game.Roll((*f)[1], (*f)[0]).has_value();
  } else if (code == event::PawnMoved) {
    if (const auto f = DecimalFields(payload, 3)) applied = game.Move((*f)[1], (*f)[0], (*f)[2]).has_value();
  } else if (code == event::NextPlayerTurn) {
    if (const auto f = DecimalFields(payload, 1)) applied = game.EndTurn((*f)[0]);
  }
  if (applied) game.PlayBots();
  return applied;
}

}  // namespace ludomultiplayer::rules
