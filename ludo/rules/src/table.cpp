/*
 * Handles seating, colours, turn passing, prizes and the finishing order. The seats' active flags
 * tie it together: Finish clears one, NextActiveSeat then skips that seat, and CloseIfOver places
 * the last seat still active.
 */
#include "ludo/rules/table.hpp"

#include <algorithm>
#include <cmath>

namespace ludomultiplayer::rules {

namespace {
constexpr std::string_view kBotMark = "_BOT";
constexpr int kDiagonal = 2;
}  // namespace

std::vector<std::string> SeatOrder(std::vector<std::string> ids) {
  // std::string compares by unsigned bytes (char_traits), never by locale; stable keeps equal ids.
  std::stable_sort(ids.begin(), ids.end());
  return ids;
}

bool IsBotId(std::string_view id) { return id.find(kBotMark) != std::string_view::npos; }

int SeatColour(int seat, int seatCount) {
  // With two players, seat 1 takes colour 2, not 1.
  if (seatCount == 2) return seat == 0 ? 0 : kDiagonal;
  // The second modulo lifts a negative remainder back into range: seat -1 gives kColours - 1.
  return ((seat % kColours) + kColours) % kColours;
}

int ScreenCorner(int colour, int myColour) { return ((colour - myColour) % kColours + kColours) % kColours; }

int NextActiveSeat(const Board& board, int current) {
  const int count = static_cast<int>(board.seats.size());
  // The last step comes back to current itself, so a lone active seat follows itself. Without
  // seats the loop is skipped, which also avoids a modulo by zero.
  for (int step = 1; step <= count; ++step) {
    const int seat = ((current + step) % count + count) % count;
    if (board.seats[static_cast<std::size_t>(seat)].active) return seat;
  }
  return -1;
}

int ActiveSeats(const Board& board) {
  return static_cast<int>(std::count_if(board.seats.begin(), board.seats.end(), [](const Seat& seat) { return seat.active; }));
}

Prizes PrizesFor(int seats, std::int64_t stake) {
  switch (seats) {
    // With a stake of 100, four seats pay 300 and 100, three pay 200 and 100, two pay 200 and
    // nothing.
    case 4: return {3 * stake, stake};
    case 3: return {2 * stake, stake};
    case 2: return {2 * stake, 0};
    default: return {stake, 0};
  }
}

std::int64_t PrizeOfPlace(const Prizes& prizes, int place) {
  if (place == 1) return prizes.first;
  if (place == 2) return prizes.second;
  return 0;
}

int FinishingOrder::Finish(Board& board, int seat) {
  if (seat < 0 || seat >= static_cast<int>(board.seats.size())) return 0;
  // A seat keeps its first place; a repeat returns 0, for which PrizeOfPlace pays nothing.
  if (std::find(seats_.begin(), seats_.end(), seat) != seats_.end()) return 0;
  Seat& finishing = board.seats[static_cast<std::size_t>(seat)];
  finishing.finished = true;
  finishing.active = false;
  seats_.push_back(seat);
  return static_cast<int>(seats_.size());
}

int FinishingOrder::CloseIfOver(Board& board) {
  // Exactly one active seat must remain, so the search below always finds it.
  if (ActiveSeats(board) != 1) return -1;
  const auto last = std::find_if(board.seats.begin(), board.seats.end(), [](const Seat& seat) { return seat.active; });
  const int seat = static_cast<int>(last - board.seats.begin());
  Finish(board, seat);
  return seat;
}

bool FinishingOrder::Over(const Board& board) const { return ActiveSeats(board) == 0; }

std::string WinRateText(std::int64_t wins, std::int64_t played) {
  if (wins <= 0 || played <= 0) return "0%";
  // Halves to even, as the player info has always shown (1 in 8 is 12%).
  const double rate = std::nearbyint(static_cast<double>(wins) / static_cast<double>(played) * 100.0);
  return std::to_string(static_cast<std::int64_t>(rate)) + "%";
}

}  // namespace ludomultiplayer::rules
