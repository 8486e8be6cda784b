/*
 * Plays the tiger, goat and carrot crossing. A tap passes through TakeTap, and an accepted one
 * plays the jump, books the idle and hangs the animal on the boat or lets it go. Go starts the
 * crossing and switches on the bank regions, whose findings reach React as a Level2Outcome and
 * become smoke, the loss panel or the win. Boat and far bank share winSituation, which Start
 * clears so that a replay does not begin already latched.
 */
#include "river/level2.hpp"

#include <string>

#include "river/navigation.hpp"
#include "river/passengers.hpp"

namespace River {

namespace {
constexpr double kPanelAfter = 1.0;
constexpr float kArmedOnGo = 2.0f;
}  // namespace

void CharacterLevel2::Start() {
  setChar = false;
  places = {};
  *passengerCount = 0;
}

void CharacterLevel2::Tap(int who) {
  // One guard serves the whole cast, and it goes up before TakeTap, so even a refused tap holds
  // off the next one for guardSeconds.
  if (setChar) return;
  setChar = true;
  StartCoroutine(LowerGuard());
  const bool boatAtFar = *BoatMovementLevel2::reachedPoint;
  const auto move = TakeTap(places[who], *passengerCount, kLevel2.capacity, boatAtFar);
  if (!move) return;
  const std::string kind = kAnimalCast[who];
  if (anims[who]) anims[who]->Play(AnimalJump(kind, boatAtFar, *move));
  Invoke("Play" + kind + "Idle", static_cast<float>(kLevel2.idleSeconds));
  Ride(characters[who], boat, *move);
}

void CharacterLevel2::Idle(int who) {
  if (anims[who]) anims[who]->Play(std::string(kAnimalCast[who]) + "Idle");
}

engine::Routine CharacterLevel2::LowerGuard() {
  co_await engine::WaitSeconds(kLevel2.guardSeconds);
  setChar = false;
}

void CharacterLevel2::Home() { GoHome(); }
void CharacterLevel2::Retry() { RetryLevel(); }

void BoatMovementLevel2::Start() {
  holdBoat = false;
  ResetCrossing();
  *Side2Level2::winSituation = false;
}

// The boat may cross empty.
void BoatMovementLevel2::Go() {
  if (holdBoat) return;
  holdBoat = true;
  Show(blockerBoat, true);
  Depart();
  if (*Side2Level2::winSituation) {
    Show(side2, true);  // for good: the win is seen whenever the last one lands
    return;
  }
  Show(side1, true);
  Show(side2, true);
  Invoke("DisableSides", kArmedOnGo);
}

void BoatMovementLevel2::DisableSides() {
  Show(side1, false);
  Show(side2, false);
}

void BoatMovementLevel2::Arrived() {
  holdBoat = false;
  Show(blockerBoat, false);
}

template <class T>
void AnimalRegion<T>::React(const Level2Outcome& outcome) {
  if (outcome.goatEaten) {
    Show(smokeGoat, true);
    this->StartCoroutine(ShowLater(gameover, false));
  }
  if (outcome.carrotEaten) {
    Show(smokeCarrot, true);
    this->StartCoroutine(ShowLater(gameover, false));
  }
}

// The panel comes by value because the coroutine outlives the React call that started it.
template <class T>
engine::Routine AnimalRegion<T>::ShowLater(engine::Ref<engine::GameObject> panel, bool opensLevel3) {
  co_await engine::WaitSeconds(kPanelAfter);
  Show(panel, true);
  if (opensLevel3) {
    engine::prefs().SetInt(kLevel3LockKey, 1);
    engine::prefs().Save();
  }
}

template class AnimalRegion<Side1Level2>;
template class AnimalRegion<Side2Level2>;

void Side2Level2::React(const Level2Outcome& outcome) {
  AnimalRegion::React(outcome);
  // The latch needs only carrot and tiger across, not a win; from then on Go leaves side2 switched
  // on.
  if (outcome.latch) *winSituation = true;
  if (outcome.win) StartCoroutine(ShowLater(wellDone, true));
}

}  // namespace River
