#pragma once
// One table's play as the referee and the player's peers follow it: whose turn it is, what that
// seat may do next (roll, move, end its turn), the bots' turns from the shared script, and the
// finishing order. The table app keeps the same board through the pawn rules with its animations;
// this class is the same rules without them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ludo/rules/table.hpp"
#include "ludo/rules/turn.hpp"

namespace ludomultiplayer::rules {

class Game {
 public:
  enum class Phase {
    Roll,     // the current seat may throw
    Move,     // it threw and must move one of the movable pawns (or let its clock run out)
    EndTurn,  // nothing more to do but end the turn
    Over,
  };
  struct BotStep {
    int seat = -1;
    int die = 0;
    PawnRef moved;  // invalid when nothing moved
  };

  // `seatIds` in seat order (SeatOrder); a bot seat needs a playable script.
  Game(RuleSet rules, const std::vector<std::string>& seatIds, int firstSeat, BotScript bots = {});

  const Board& board() const { return board_; }
  Board& board() { return board_; }
  int current() const { return current_; }
  Phase phase() const { return phase_; }
  int rolled() const { return rolled_; }  // the die of the current throw, 0 before it
  const std::vector<PawnRef>& movable() const { return movable_; }
  const FinishingOrder& finishing() const { return finishing_; }
  const BotScript& bots() const { return bots_; }
  int botCounter() const { return counter_.value(); }
  // A bot seat never plays without a whole script: the game cannot start then.
  bool Playable() const;

  // The current seat throws `die` (1..6). None when that seat may not throw now.
  std::optional<RollDecision> Roll(int seat, int die);
  // The current seat moves one of the pawns its throw allows, for exactly that die.
  std::optional<MoveOutcome> Move(int seat, int pawn, int die);
  // The current seat ends its turn (also when its clock runs out); the next active seat plays.
  bool EndTurn(int seat);
  // A seat leaves the table: pawns back to the yard, the turn passes on if it was its turn.
  void Leave(int seat);
  // Plays every bot turn that is due, as the devices do; stops at a human's turn or the end.
  std::vector<BotStep> PlayBots();
  // The seats that finished since the last call, in finishing order (prizes are paid once).
  std::vector<int> TakeNewFinishes();

  int SeatOf(std::string_view id) const;  // -1 when no seat has that id

 private:
  void PassTurn();
  void AfterSeatsChange();

  Board board_;
  BotScript bots_;
  bool botsPlayable_ = false;  // read once: the script never changes
  BotCounter counter_;
  FinishingOrder finishing_;
  int current_ = 0;
  Phase phase_ = Phase::Roll;
  int rolled_ = 0;
  int sixes_ = 0;
  bool rollAgain_ = false;
  std::vector<PawnRef> movable_;
  std::size_t finishesTaken_ = 0;
};

// What an honest seat does next by itself (the player's automatic peers): throw, move the
// best-scored pawn (the joint when it is the only choice), or end its turn; nothing when it is
// not that seat's turn.
struct SeatAction {
  enum class Kind { None, Roll, Move, EndTurn };
  Kind kind = Kind::None;
  int pawn = -1;
};
SeatAction NextAction(const Game& game, int seat);

// A room event as the table reads it, applied to a game: 50 "value;seat", 51 "pawn;seat;die",
// 172 the seat in decimal. False (the game unchanged) for another code, a payload that does not
// parse, a seat or pawn the table does not have, or a step the rules do not allow.
bool ReplayEvent(Game& game, int code, std::string_view payload);
// ";"-separated decimal fields, exactly `count` of them.
std::optional<std::vector<int>> DecimalFields(std::string_view text, int count);

}  // namespace ludomultiplayer::rules
