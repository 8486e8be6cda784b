// The earlier tap handler of the AR level. It is kept as it was written: it is bound nowhere, and
// priests cannot act at the far bank.
#include <string>

#include "river/level1_ar.hpp"

namespace River {

namespace {
constexpr int kPriestsFrom = 3;  // cast index of priest 1
}

void ButtonX::Describe(engine::ClassBuilder<ButtonX>& c) {
  c.Name("ButtonX")
      .Method("Devil1", &ButtonX::Devil1)
      .Method("Devil2", &ButtonX::Devil2)
      .Method("Devil3", &ButtonX::Devil3)
      .Method("Priest1", &ButtonX::Priest1)
      .Method("Priest2", &ButtonX::Priest2)
      .Method("Priest3", &ButtonX::Priest3);
}

std::optional<Seat> ButtonX::Board(bool devil) {
  const bool first = *boatCount == 0;
  if (!TryBoard(*boatCount, kLevel1AR.capacity)) return std::nullopt;
  // A devil sits short only as the first passenger; a priest takes the short seat while it is free.
  const Seat seat = (devil ? first : (*boats)[0] == 0) ? Seat::Short : Seat::Long;
  (*boats)[seat == Seat::Long] = 1;
  *longJump = seat == Seat::Long;
  return seat;
}

Seat ButtonX::Leave() {
  --*boatCount;
  const Seat seat = *longJump ? Seat::Long : Seat::Short;
  (*boats)[seat == Seat::Long] = 0;
  *longJump = false;
  return seat;
}

std::optional<Seat> ButtonX::Take(Move move, bool devil) {
  if (move == Move::Leave) return Leave();
  return Board(devil);
}

void ButtonX::Play(int who, const std::string& state) {
  if (anims[who]) anims[who]->Play(state);
}

void ButtonX::Devil(int n) {
  const bool atFar = *Movement::reachedPoint;
  bool& flag = atFar ? stateOpp[n] : state[n];
  // At the start bank the flag says aboard; at the far bank it says ashore.
  const Move move = flag != atFar ? Move::Leave : Move::Board;
  const auto seat = Take(move, true);
  if (!seat) return;
  flag = !flag;
  std::string name = PuzzleJump("Devil", n + 1, atFar, *seat, move);
  if (n == 2 && !atFar && *seat == Seat::Long && move == Move::Leave) name = "DevilJump3RevLong";
  Play(n, name);
  if (n == 0) *ShipFollow::followBoat = move == Move::Board;
}

void ButtonX::Priest(int n) {
  bool& aboard = statePr[n];
  const Move move = aboard ? Move::Leave : Move::Board;
  const auto seat = Take(move, false);
  if (!seat) return;
  aboard = !aboard;
  Play(kPriestsFrom + n, PuzzleJump("Priest", n + 1, false, *seat, move));
  *ShipFollow::followBoat = move == Move::Board;
}

}  // namespace River
