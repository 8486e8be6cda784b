#pragma once
// The state of one table that every device, the referee and the player's peers keep alike: the
// seats with their pawns, and for each square the pawns standing on it in arrival order (order
// matters: joints are read from the first listed, captures visit the newest first).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ludo/rules/board.hpp"

namespace ludomultiplayer::rules {

// Same numbers as the lobby's rule sets ("rt", and the first word of "m").
enum class RuleSet { Classic = 0, Master = 1, Quick = 2 };

struct PawnRef {
  int seat = -1;
  int pawn = -1;
  bool operator==(const PawnRef&) const = default;
  bool valid() const { return seat >= 0 && pawn >= 0; }
};

struct Pawn {
  int position = kYard;
  int partner = -1;    // the joint partner's pawn number within the same seat, or -1
  bool main = false;   // the pawn whose arrival formed the joint
  bool inJoint() const { return partner >= 0; }
};

struct Seat {
  std::string id;      // backend id; bots' ids contain "_BOT"
  bool isBot = false;
  int colour = 0;      // board corner, see SeatColour
  std::array<Pawn, kPawnsPerSeat> pawns{};
  bool canEnterHome = false;  // captured at least once
  int finishedPawns = 0;
  bool active = true;   // still playing: not finished, not departed
  bool finished = false;
  bool departed = false;
};

// The pawns on one square, oldest first. 16 is every pawn of the table.
struct SquarePawns {
  std::array<PawnRef, kMaxSeats * kPawnsPerSeat> list{};
  int count = 0;
  void Add(PawnRef pawn);
  void Remove(PawnRef pawn);  // the first occurrence; nothing when absent
  const PawnRef* begin() const { return list.data(); }
  const PawnRef* end() const { return list.data() + count; }
};

struct Board {
  RuleSet rules = RuleSet::Classic;
  std::vector<Seat> seats;
  std::array<SquarePawns, kSquareCount> squares{};

  bool HasPawn(PawnRef pawn) const;
  const Pawn& at(PawnRef pawn) const { return seats[pawn.seat].pawns[pawn.pawn]; }
  Pawn& at(PawnRef pawn) { return seats[pawn.seat].pawns[pawn.pawn]; }
  // The square a pawn stands on, -1 in the yard.
  int SquareOf(PawnRef pawn) const;
};

// Master and Quick lock the home stretch until the seat has captured.
bool HomeLocked(RuleSet rules);
bool JointsAllowed(RuleSet rules);
// Pawns home that finish a seat: 1 in Quick, else all four.
int PawnsToFinish(RuleSet rules);

// A board with the seats of these ids (already in seat order), all pawns in their yards.
Board NewBoard(RuleSet rules, const std::vector<std::string>& seatIds);
// Puts a pawn on a path position directly (test fixtures, prepared boards); -1 sends it to the yard.
void PlacePawn(Board& board, PawnRef pawn, int position);
// Two pawns of a seat on one square as a joint, `main` the one that arrived last.
void FormJoint(Board& board, PawnRef main, PawnRef partner);

}  // namespace ludomultiplayer::rules
