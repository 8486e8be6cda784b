/*
 * Runs the AR level's taps on level 1's seat rules, jumps and idles, but carries riders
 * differently. Tap sets a character's follower flag while it is aboard, and the follower then
 * copies a seat anchor's position each frame, choosing the anchor by longSeats. SetSeatAnchors has
 * to supply the anchors first, since a follower with an empty slot moves nothing.
 */
#include "river/level1_ar.hpp"

#include "river/passengers.hpp"

namespace River {

namespace {

// Each follower's flag, in cast order.
engine::Static<bool>* const kFollowFlags[kPuzzleCast] = {&ShipFollow::followBoat,  &ShipFollow1::followBoat,
                                                         &ShipFollow2::followBoat, &ShipFollow3::followBoat,
                                                         &ShipFollow4::followBoat, &ShipFollow5::followBoat};

template <class Follower>
void Anchor(const engine::Ref<engine::GameObject>& shortSeat, const engine::Ref<engine::GameObject>& longSeat) {
  *Follower::slot1 = shortSeat;
  *Follower::slot2 = longSeat;
}

}  // namespace

// The index is not checked, so it must lie from 0 to kPuzzleCast - 1.
void SetFollowing(int who, bool rides) { *kFollowFlags[who] = rides; }
// The first star follows the table's pointer, the second reads the value held in engine::Static.
bool Following(int who) { return **kFollowFlags[who]; }

// The slots are static members of a class template, so each follower class has its own pair and
// needs its own call.
void SetSeatAnchors(const engine::Ref<engine::GameObject>& shortSeat, const engine::Ref<engine::GameObject>& longSeat) {
  Anchor<ShipFollow>(shortSeat, longSeat);
  Anchor<ShipFollow1>(shortSeat, longSeat);
  Anchor<ShipFollow2>(shortSeat, longSeat);
  Anchor<ShipFollow3>(shortSeat, longSeat);
  Anchor<ShipFollow4>(shortSeat, longSeat);
  Anchor<ShipFollow5>(shortSeat, longSeat);
}

void CharacterHandler::Describe(engine::ClassBuilder<CharacterHandler>& c) {
  c.Name("CharacterHandler")
      .Method("Devil1Jump", &CharacterHandler::Devil1Jump)
      .Method("Devil2Jump", &CharacterHandler::Devil2Jump)
      .Method("Devil3Jump", &CharacterHandler::Devil3Jump)
      .Method("Priest1Jump", &CharacterHandler::Priest1Jump)
      .Method("Priest2Jump", &CharacterHandler::Priest2Jump)
      .Method("Priest3Jump", &CharacterHandler::Priest3Jump)
      .Method("DevilIdle1", &CharacterHandler::DevilIdle1)
      .Method("DevilIdle2", &CharacterHandler::DevilIdle2)
      .Method("DevilIdle3", &CharacterHandler::DevilIdle3)
      .Method("PriestIdle1", &CharacterHandler::PriestIdle1)
      .Method("PriestIdle2", &CharacterHandler::PriestIdle2)
      .Method("PriestIdle3", &CharacterHandler::PriestIdle3);
}

void CharacterHandler::Start() {
  ClearSeatIndicator();
  *boatPassengerCount = 0;
  *longSeats = {};
  for (int who = 0; who < kPuzzleCast; ++who) SetFollowing(who, false);
  *Movement::reachedPoint = false;
}

void CharacterHandler::Tap(int who) {
  // No guard here: every tap is handled, so two quick taps board and leave again.
  if (anims[who]) anims[who]->SetEnabled(true);
  const bool boatAtFar = *Movement::reachedPoint;
  const auto tap = SeatedTap(places[who], (*longSeats)[who], *boatPassengerCount, kLevel1AR.capacity, boatAtFar);
  if (!tap) return;
  CharacterLevel1::PlayJump(*this, anims[who], who, boatAtFar, *tap);
  // Comes after SeatedTap has settled longSeats, so the follower's first active frame already uses
  // the right anchor.
  SetFollowing(who, tap->move == Move::Board);
}

void CharacterHandler::Idle(int who) { CharacterLevel1::PlayIdle(anims[who], who); }

}  // namespace River
