/*
 * Settles what a tap does to the passenger count, the place, the stored seat indicator and the
 * rider's parent. SeatedTap adds the seat to TakeTap, and Ride follows once the move is accepted.
 */
#include "river/passengers.hpp"

#include "engine/core/run.hpp"

namespace River {

std::optional<Move> TakeTap(Place& place, int& passengerCount, int capacity, bool boatAtFar) {
  const Move move = MoveFor(boatAtFar, place);
  if (move == Move::Board) {
    if (!TryBoard(passengerCount, capacity)) return std::nullopt;
  } else {
    --passengerCount;
  }
  place = After(move, boatAtFar, place);
  return move;
}

namespace {
void StoreIndicator(int value) {
  engine::prefs().SetInt(kSeatKey, value);
  engine::prefs().Save();
}
}  // namespace

Seat SeatForBoarding() {
  const SeatChoice choice = BoardingSeat(engine::prefs().GetInt(kSeatKey));
  StoreIndicator(choice.indicator);
  return choice.seat;
}

// The seat is read before longSeat is cleared, since the leaving jump and the indicator both need
// it.
void LeaveSeat(bool& longSeat, Seat& from) {
  from = longSeat ? Seat::Long : Seat::Short;
  longSeat = false;
  StoreIndicator(IndicatorAfterLeaving(from));
}

void ClearSeatIndicator() { engine::prefs().DeleteKey(kSeatKey); }

std::optional<SeatedMove> SeatedTap(Place& place, bool& longSeat, int& passengerCount, int capacity, bool boatAtFar) {
  // TakeTap goes first, so a refused tap leaves the seat indicator as it was.
  const auto move = TakeTap(place, passengerCount, capacity, boatAtFar);
  if (!move) return std::nullopt;
  Seat seat = Seat::Short;
  if (*move == Move::Board) {
    seat = SeatForBoarding();
    longSeat = seat == Seat::Long;
  } else {
    LeaveSeat(longSeat, seat);
  }
  return SeatedMove{*move, seat};
}

// A rider who leaves loses its parent, so the boat's next crossing does not take it along.
void Ride(const engine::Ref<engine::GameObject>& rider, const engine::Ref<engine::GameObject>& boat, Move move) {
  if (!rider) return;
  if (move == Move::Leave)
    rider->transform().SetParent(nullptr, true);
  else if (boat)
    rider->transform().SetParent(&boat->transform(), true);
}

}  // namespace River
