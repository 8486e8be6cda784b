/*
 * Plays the family's crossing against a timer. SeatedTap settles each tap, and the boat takes one
 * or two riders and charges the trip to the timer. Trigger events keep two sets of flags, both
 * indexed by CrosserIndex: who is aboard, and who stands on the far bank, where five out of five
 * wins. BoatMovement3::Start clears the shared aboard flags and counter, and
 * CharacterLevel3::Start the shared passenger count and the stored seat.
 */
#include "river/level3.hpp"

#include <string>

#include "river/navigation.hpp"
#include "river/passengers.hpp"

namespace River {

// Invoke finds the idles by these strings, so kIdleOps must spell them the same way.
void CharacterLevel3::Describe(engine::ClassBuilder<CharacterLevel3>& c) {
  c.Name("CharacterLevel3")
      .Method("Girl", &CharacterLevel3::Girl)
      .Method("Boy", &CharacterLevel3::Boy)
      .Method("Mother", &CharacterLevel3::Mother)
      .Method("Father", &CharacterLevel3::Father)
      .Method("Fisher", &CharacterLevel3::Fisher)
      .Method("GirlIdle", &CharacterLevel3::GirlIdle)
      .Method("BoyIdle", &CharacterLevel3::BoyIdle)
      .Method("MotherIdle", &CharacterLevel3::MotherIdle)
      .Method("FatherIdle", &CharacterLevel3::FatherIdle)
      .Method("FisherIdle", &CharacterLevel3::FisherIdle)
      .Method("Home", &CharacterLevel3::Home)
      .Method("Retry", &CharacterLevel3::Retry);
}

namespace {
constexpr const char* kIdleOps[5] = {"GirlIdle", "BoyIdle", "MotherIdle", "FatherIdle", "FisherIdle"};
}

void CharacterLevel3::Start() {
  ClearSeatIndicator();
  riders = {};
  *boatPassengerCount = 0;
}

void CharacterLevel3::Tap(int who) {
  Rider& rider = riders[who];
  // The guard belongs to one rider, so a tap on another person still goes through while this one
  // is waiting.
  if (rider.guard) return;
  rider.guard = true;
  StartCoroutine(LowerGuard(who));
  const bool boatAtFar = *BoatMovement3::reachedPoint;
  const auto tap = SeatedTap(rider, *boatPassengerCount, kLevel3.capacity, boatAtFar);
  if (!tap) return;
  if (anims[who]) anims[who]->Play(FamilyJump(boatAtFar, tap->seat, tap->move));
  Invoke(kIdleOps[who], static_cast<float>(kLevel3.idleSeconds));
  Ride(people[who], boat, tap->move);
}

void CharacterLevel3::Idle(int who) {
  if (anims[who]) anims[who]->Play("Idle");
}

engine::Routine CharacterLevel3::LowerGuard(int who) {
  co_await engine::WaitSeconds(kLevel3.guardSeconds);
  riders[who].guard = false;
}

void CharacterLevel3::Home() { GoHome(); }
void CharacterLevel3::Retry() { RetryLevel(); }

void BoatMovement3::Start() {
  holdGo = false;
  *aboard = {};
  ResetCrossing();
  // A retry's first crossing must not be charged what the last play's last crossing cost.
  *counter = 0;
}

// While holdGo is set a press charges nothing; Arrived clears it for the next crossing.
void BoatMovement3::Go() {
  if (!holdGo) {
    holdGo = true;
    const int people = *CharacterLevel3::boatPassengerCount;
    if (people == 1 || people == 2) {
      Show(blockerBoat, true);
      Show(logic, true);
      Depart();
      // The logic object is on while counter is read and goes off after the charge, so that the
      // next Go switches it on afresh.
      const Charge charge = ChargeTimer(timer, *counter);
      timer = charge.timer;
      if (charge.lost) Show(gameover, true);
      if (timerText) timerText->text = std::to_string(timer);
      Show(logic, false);
    }
  }
  // An empty boat stays and nothing is charged.
  if (*CharacterLevel3::boatPassengerCount == 0) holdGo = false;
}

void BoatMovement3::Arrived() {
  holdGo = false;
  Show(blockerBoat, false);
}

void BoatMovement3::Register(engine::Collider2D& other, bool inside) {
  const int who = CrosserIndex(other.gameObject().name);
  // Colliders whose names are not in kCrossers give -1 and leave the flags alone.
  if (who >= 0) (*aboard)[who] = inside;
}

void SideCheck::OnTriggerEnter2D(engine::Collider2D& other) {
  const int who = CrosserIndex(other.gameObject().name);
  if (who >= 0) inside[who] = true;
  bool all = true;
  for (bool in : inside) all = all && in;
  if (all) Show(wellDone, true);
}

void SideCheck::OnTriggerExit2D(engine::Collider2D& other) {
  const int who = CrosserIndex(other.gameObject().name);
  if (who >= 0) inside[who] = false;
}

}  // namespace River
