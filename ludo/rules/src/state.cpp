/*
 * Sets up a board and keeps two records of each pawn in step: its own position and the pawn list
 * of the square it stands on. PlacePawn updates both, finding the square through SquareOf, so a
 * position changed elsewhere would leave the lists stale.
 */
#include "ludo/rules/state.hpp"

#include <algorithm>

#include "ludo/rules/table.hpp"

namespace ludomultiplayer::rules {

void SquarePawns::Add(PawnRef pawn) {
  if (count < static_cast<int>(list.size())) list[static_cast<std::size_t>(count++)] = pawn;
}

void SquarePawns::Remove(PawnRef pawn) {
  const auto found = std::find(list.begin(), list.begin() + count, pawn);
  if (found == list.begin() + count) return;
  // Closes the gap in order: A, B, C without A becomes B, C. The slot past count keeps its old
  // value, so readers must stop at count.
  std::copy(found + 1, list.begin() + count, found);
  --count;
}

// SquareOf indexes the seats unchecked, so test a doubtful reference here first.
bool Board::HasPawn(PawnRef pawn) const {
  return pawn.seat >= 0 && pawn.seat < static_cast<int>(seats.size()) && pawn.pawn >= 0 && pawn.pawn < kPawnsPerSeat;
}

int Board::SquareOf(PawnRef pawn) const { return SquareAt(seats[pawn.seat].colour, at(pawn).position); }

bool HomeLocked(RuleSet rules) { return rules != RuleSet::Classic; }
bool JointsAllowed(RuleSet rules) { return rules == RuleSet::Master; }
int PawnsToFinish(RuleSet rules) { return rules == RuleSet::Quick ? 1 : kPawnsPerSeat; }

Board NewBoard(RuleSet rules, const std::vector<std::string>& seatIds) {
  Board board;
  board.rules = rules;
  const int count = static_cast<int>(seatIds.size());
  for (int seat = 0; seat < count; ++seat) {
    Seat entry;
    entry.id = seatIds[static_cast<std::size_t>(seat)];
    entry.isBot = IsBotId(entry.id);
    entry.colour = SeatColour(seat, count);
    board.seats.push_back(std::move(entry));
  }
  return board;
}

void PlacePawn(Board& board, PawnRef pawn, int position) {
  if (!board.HasPawn(pawn)) return;
  // The old square is derived from the position, so the pawn must leave its list before the
  // position changes.
  if (const int square = board.SquareOf(pawn); square >= 0) board.squares[static_cast<std::size_t>(square)].Remove(pawn);
  board.at(pawn).position = position < 0 ? kYard : std::min(position, kHomePosition);
  if (const int square = board.SquareOf(pawn); square >= 0) board.squares[static_cast<std::size_t>(square)].Add(pawn);
}

void FormJoint(Board& board, PawnRef main, PawnRef partner) {
  if (!board.HasPawn(main) || !board.HasPawn(partner) || main.seat != partner.seat || main == partner) return;
  // Each pawn names the other and one is main; DecideRoll relies on both.
  board.at(main).partner = partner.pawn;
  board.at(main).main = true;
  board.at(partner).partner = main.pawn;
  board.at(partner).main = false;
}

}  // namespace ludomultiplayer::rules
