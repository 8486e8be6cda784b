#pragma once
// What the table decides around the pawns: the seat order every device agrees on, the colour and
// screen corner of each seat, the next seat to play, the prizes, the finishing order and when the
// game is over, and the win-rate text of the player info.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ludo/rules/state.hpp"

namespace ludomultiplayer::rules {

// Seats are ids in ascending byte order (never the device's locale): the same on every device.
std::vector<std::string> SeatOrder(std::vector<std::string> ids);
bool IsBotId(std::string_view id);

// A seat's board colour: with two seats they sit on the diagonal (0 and 2). Every device keeps the
// same colours; each turns the board so its own seat is at the bottom (ScreenCorner).
int SeatColour(int seat, int seatCount);
// The screen corner (0 the bottom one) of a colour on the device whose own seat has `myColour`.
int ScreenCorner(int colour, int myColour);

// The next seat still playing after `current` (current itself last); -1 when none plays.
int NextActiveSeat(const Board& board, int current);
int ActiveSeats(const Board& board);

struct Prizes {
  std::int64_t first = 0;
  std::int64_t second = 0;
};
// 4 seats: 3 x stake and stake; 3 seats: 2 x and stake; 2 seats: 2 x and none; else the stake.
Prizes PrizesFor(int seats, std::int64_t stake);
// The prize of a place (1-based) in the finishing order.
std::int64_t PrizeOfPlace(const Prizes& prizes, int place);

// The finishing order of one table: seats append as they finish; when one seat is left playing
// it takes the next place and the game is over.
class FinishingOrder {
 public:
  // Returns the place (1-based) the seat took; 0 when it was already listed.
  int Finish(Board& board, int seat);
  // After a finish or a departure: when at most one seat still plays the last one takes the next
  // place; answers the seat that took it, or -1.
  int CloseIfOver(Board& board);
  bool Over(const Board& board) const;
  const std::vector<int>& seats() const { return seats_; }

 private:
  std::vector<int> seats_;
};

// "50%": wins / played x 100 rounded to nearest (halves to even); "0%" when either is 0.
std::string WinRateText(std::int64_t wins, std::int64_t played);

}  // namespace ludomultiplayer::rules
