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

void LeaveSeat(bool& longSeat, Seat& from) {
  from = longSeat ? Seat::Long : Seat::Short;
  longSeat = false;
  StoreIndicator(IndicatorAfterLeaving(from));
}

void ClearSeatIndicator() { engine::prefs().DeleteKey(kSeatKey); }

void Carry(engine::GameObject& rider, engine::GameObject& boat) {
  rider.transform().SetParent(&boat.transform(), true);
}

void Drop(engine::GameObject& rider) { rider.transform().SetParent(nullptr, true); }

}  // namespace River
