#pragma once
// Small boards for the rules' tables: seats named by letter, pawns put where a case needs them.
#include <initializer_list>
#include <string>
#include <vector>

#include "ludo/rules/game.hpp"
#include "ludo/rules/moves.hpp"

namespace ludo_rules_test {

using namespace ludomultiplayer::rules;

// A pawn of a fixture: seat, pawn number, path position, and whether it is joined to the
// fixture's previous pawn (which then is the joint's partner, this one its main pawn).
struct Placed {
  int seat = 0;
  int pawn = 0;
  int position = kYard;
  bool joinPrevious = false;
};

inline Board Fixture(RuleSet rules, int seats, std::initializer_list<Placed> pawns) {
  std::vector<std::string> ids;
  for (int seat = 0; seat < seats; ++seat) ids.push_back(std::string(1, static_cast<char>('A' + seat)));
  Board board = NewBoard(rules, ids);
  PawnRef previous;
  for (const Placed& placed : pawns) {
    const PawnRef pawn{placed.seat, placed.pawn};
    PlacePawn(board, pawn, placed.position);
    if (placed.joinPrevious) FormJoint(board, pawn, previous);
    previous = pawn;
  }
  return board;
}

// The position on seat `to`'s path of the square that seat `from` reaches at `position`.
inline int SameSquare(const Board& board, int from, int position, int to) {
  const int square = SquareAt(board.seats[from].colour, position);
  for (int p = 0; p <= kHomePosition; ++p) {
    if (SquareAt(board.seats[to].colour, p) == square) return p;
  }
  return kYard;
}

// Every pawn's position, seat by seat: what two boards must agree on.
inline std::vector<int> Positions(const Board& board) {
  std::vector<int> all;
  for (const Seat& seat : board.seats) {
    for (const Pawn& pawn : seat.pawns) all.push_back(pawn.position);
  }
  return all;
}

}  // namespace ludo_rules_test
