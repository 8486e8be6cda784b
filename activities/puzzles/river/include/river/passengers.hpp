#pragma once
// How a tap on a character becomes a move, the seat it takes, and how the boat carries it: one
// protocol for every level, each level giving its capacity and names.
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "river/rules.hpp"

namespace River {

// One character's flags: where it is, its seat and its tap guard.
struct Rider {
  Place place;
  bool longSeat = false;
  bool guard = false;
};

struct SeatedMove {
  Move move;
  Seat seat;  // taken or left
};
// A tap in a boat with seats: the move, the seat it takes or leaves, the seat indicator kept.
std::optional<SeatedMove> SeatedTap(Place& place, bool& longSeat, int& passengerCount, int capacity, bool boatAtFar);
inline std::optional<SeatedMove> SeatedTap(Rider& rider, int& passengerCount, int capacity, bool boatAtFar) {
  return SeatedTap(rider.place, rider.longSeat, passengerCount, capacity, boatAtFar);
}

// Decides and applies a tap at the boat's bank: the move made, or none when the boat is full.
std::optional<Move> TakeTap(Place& place, int& passengerCount, int capacity, bool boatAtFar);

// The seat indicator kept under "BoatSeat", saved at every change.
Seat SeatForBoarding();
void LeaveSeat(bool& longSeat, Seat& from);
void ClearSeatIndicator();

// A passenger rides as a child of the boat; leaving keeps where it stands.
void Ride(const engine::Ref<engine::GameObject>& rider, const engine::Ref<engine::GameObject>& boat, Move move);

}  // namespace River
