/*
 * Maps a pawn's colour and path position to a board-wide square number, and that number to a grid
 * cell. Squares are numbered through the shared track first, then the columns colour by colour,
 * then one home per colour, and the tests for home and protection rely on that order. Geometry is
 * stored for colour 0 and turned for the others.
 */
#include "ludo/rules/board.hpp"

namespace ludomultiplayer::rules {

namespace {

// Colour 0's part of the track from its start, its column and its home; the other colours'
// are the same turned a quarter about the centre for each corner.
constexpr std::array<Cell, kStartSpacing> kArm = {{{6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9}, {5, 8}, {4, 8},
                                                   {3, 8}, {2, 8}, {1, 8}, {0, 8}, {0, 7}, {0, 6}}};
constexpr std::array<Cell, kColumnSquares> kColumn = {{{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}}};
constexpr Cell kHome = {7, 8};
constexpr int kLastTrackPosition = kHomeStretchStart - 1;

constexpr Cell Turned(Cell cell, int quarters) {
  // One quarter sends (x, y) to (kGridSize - 1 - y, x).
  for (int i = 0; i < quarters; ++i) cell = {kGridSize - 1 - cell.y, cell.x};
  return cell;
}

}  // namespace

int SquareAt(int colour, int position) {
  if (colour < 0 || colour >= kColours || position < 0 || position > kHomePosition) return -1;
  // Colour 1 starts on square kStartSpacing; a sum past the last track square continues from 0.
  if (position <= kLastTrackPosition) return (colour * kStartSpacing + position) % kTrackSquares;
  if (position < kHomePosition) return kTrackSquares + colour * kColumnSquares + (position - kHomeStretchStart);
  return kTrackSquares + kColours * kColumnSquares + colour;
}

Cell SquareCell(int square) {
  if (square < 0 || square >= kSquareCount) return {};
  if (square < kTrackSquares) return Turned(kArm[square % kStartSpacing], square / kStartSpacing);
  const int column = square - kTrackSquares;
  if (column < kColours * kColumnSquares) return Turned(kColumn[column % kColumnSquares], column / kColumnSquares);
  return Turned(kHome, column - kColours * kColumnSquares);
}

bool IsHome(int square) { return square >= kTrackSquares + kColours * kColumnSquares && square < kSquareCount; }

bool IsProtected(int square) {
  if (IsHome(square)) return true;
  // Column squares drop out here as unprotected.
  if (square < 0 || square >= kTrackSquares) return false;
  const int fromStart = square % kStartSpacing;
  return fromStart == 0 || fromStart == kSafeAfterStart;
}

}  // namespace ludomultiplayer::rules
