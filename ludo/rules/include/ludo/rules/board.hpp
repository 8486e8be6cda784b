#pragma once
// The Ludo board as data: a 15 x 15 grid with 52 track squares around a cross, four home columns
// of five squares and four homes. Colours are board corners 0..3 (clockwise from bottom-left);
// every colour walks the same track, so one square may hold pawns of any colour.
#include <array>
#include <cstdint>

namespace ludomultiplayer::rules {

inline constexpr int kGridSize = 15;
inline constexpr int kTrackSquares = 52;
inline constexpr int kColours = 4;
inline constexpr int kPawnsPerSeat = 4;
inline constexpr int kMaxSeats = 4;
// 51 on the track, 5 in the colour's column, then home.
inline constexpr int kPathLength = 57;
inline constexpr int kHomePosition = kPathLength - 1;
// Positions at or beyond this are the home stretch (the last six).
inline constexpr int kHomeStretchStart = kPathLength - 6;
inline constexpr int kYard = -1;
// Track squares 0..51, then each colour's column (5 squares), then the four homes.
inline constexpr int kColumnSquares = 5;
inline constexpr int kSquareCount = kTrackSquares + kColours * kColumnSquares + kColours;
// A colour's start square is 13 squares after the previous colour's.
inline constexpr int kStartSpacing = kTrackSquares / kColours;
// The protected square this far after each start.
inline constexpr int kSafeAfterStart = 8;

struct Cell {
  int x = 0;  // column, 0 at the left
  int y = 0;  // row, 0 at the top
  bool operator==(const Cell&) const = default;
};

// The board square a colour's path position stands on; -1 for the yard or off the path.
int SquareAt(int colour, int position);
// Where a square lies on the grid (for the table's anchors and `backend ludo show`).
Cell SquareCell(int square);
// The four starts, the four squares 8 after them and the four homes.
bool IsProtected(int square);
bool IsHome(int square);

}  // namespace ludomultiplayer::rules
