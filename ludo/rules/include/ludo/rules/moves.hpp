#pragma once
// The pawn rules: whether a pawn may move for a die value, what a move does when it lands
// (joints, captures, protected squares, home, another roll), sending a pawn back to its yard,
// and the bot's score of a candidate move. Pure functions of the board: the table animates
// what they decide, the referee and the peers apply them as they are.
#include <vector>

#include "ludo/rules/state.hpp"

namespace ludomultiplayer::rules {

// The move check: the yard leaves on a 6 only; a joint moves on even values by half; no pawn
// passes or lands on a joint (except another seat's joint landing on one); home needs an exact
// roll; a locked home stretch is closed until the seat has captured.
bool CanMove(const Board& board, PawnRef pawn, int die);
// The movable pawns of a seat in its pawn order.
std::vector<PawnRef> MovablePawns(const Board& board, int seat, int die);

// What the move check looked at, in its order, so the table can write its log of the check.
struct MoveCheckNote {
  enum class Kind {
    Destination,   // the target square, `count` pawns on it
    InsideJoint,   // the target holds a joint
    JointMayLand,  // this joint may land on it (another seat's joint)
    Passed,        // a square on the way (the target last), `count` pawns on it
    MoreThanOne,   // that square holds two or more
    Blockade,      // held by a joint: the pawn may not move
  };
  Kind kind = Kind::Destination;
  int count = 0;
};
struct MoveCheck {
  bool movable = false;
  std::vector<MoveCheckNote> notes;
};
// CanMove with its notes; the same answer.
MoveCheck CheckMove(const Board& board, PawnRef pawn, int die);

// What one pawn's arrival did.
struct Landing {
  PawnRef pawn;
  int from = kYard;  // path positions
  int to = kYard;
  bool reachedHome = false;   // counted in the seat's finishedPawns
  bool formedJoint = false;
  bool splitJoint = false;    // this pawn split its joint on a protected square
  // The landing rules ran for this pawn (a joint's partner only after a split), and the pawns
  // then on its square, itself included (before any capture).
  bool metSquare = false;
  int pawnsOnArrival = 0;
  std::vector<PawnRef> captured;  // sent back to their yards, in the order visited
};

struct MoveOutcome {
  bool legal = false;
  int steps = 0;  // squares walked: half the die for a joint, 0 leaving the yard
  // One landing, or two for a joint: its main pawn's first (it meets the square: joints,
  // captures, a split), then its partner's (which lands on its own only after a split).
  std::vector<Landing> landings;
  // The landing (index into `landings`) that continues or ends the turn: exactly one.
  int continuesTurn = 0;
  bool extraRoll = false;     // a capture, or a pawn home without finishing
  bool seatFinished = false;  // this move finished the seat (prizes follow)
};

// Carries the move out on the board. Not legal (and nothing changed) when CanMove says no.
MoveOutcome ApplyMove(Board& board, PawnRef pawn, int die);
// Back to the yard (a capture, a departure): off its square, out of its joint, partner too.
void SendToYard(Board& board, PawnRef pawn);
// A seat leaves: its pawns go off the board. It no longer plays.
void RemoveSeat(Board& board, int seat);

// The bot's score of moving this pawn for the die; higher is better.
int MoveScore(const Board& board, PawnRef pawn, int die);
// The first of the highest-scored pawns; an invalid ref for no candidates.
PawnRef BestPawn(const Board& board, const std::vector<PawnRef>& candidates, int die);

}  // namespace ludomultiplayer::rules
