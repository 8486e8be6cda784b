/*
 * Turns taps on the cast into moves, sends the boat across and judges both banks. SeatedTap
 * updates a rider's place, its seat and the passenger count, and Go lets the boat leave only with
 * one or two passengers. Go and Arrived each switch the bank regions on for a short window. A
 * region counts devils and priests by tag and, after a wait, turns the counts into a loss, a win
 * or nothing.
 */
#include "river/level1.hpp"

#include "river/navigation.hpp"
#include "river/passengers.hpp"

namespace River {

namespace {
constexpr double kShowPanelAfter = 0.3;
// Both windows are longer than the 0.5 + 0.3 = 0.8 seconds that Evaluate takes to bring up a
// panel.
constexpr float kArmOnGo = 1.0f, kArmOnArrival = 1.3f;

// Where devil 1 and priest 1 are put after leaving the boat, by bank.
struct PositionFix {
  int who;
  bool farBank;
  engine::Vector3 at;
};
// A character and bank with no entry here keep the position that Ride leaves.
constexpr PositionFix kLeavingFixes[] = {
    {0, false, {12.62f, -9.01f, 0}}, {0, true, {-14.33f, -9.01f, 0}}, {3, false, {21.63f, -9.7f, 0}}};
}  // namespace

// PlayJump schedules the idle methods by a name it builds, such as "DevilIdle1", so those names
// must stay as they are.
void CharacterLevel1::Describe(engine::ClassBuilder<CharacterLevel1>& c) {
  c.Name("CharacterLevel1")
      .Method("Devil1", &CharacterLevel1::Devil1)
      .Method("Devil2", &CharacterLevel1::Devil2)
      .Method("Devil3", &CharacterLevel1::Devil3)
      .Method("Priest1", &CharacterLevel1::Priest1)
      .Method("Priest2", &CharacterLevel1::Priest2)
      .Method("Priest3", &CharacterLevel1::Priest3)
      .Method("DevilIdle1", &CharacterLevel1::DevilIdle1)
      .Method("DevilIdle2", &CharacterLevel1::DevilIdle2)
      .Method("DevilIdle3", &CharacterLevel1::DevilIdle3)
      .Method("PriestIdle1", &CharacterLevel1::PriestIdle1)
      .Method("PriestIdle2", &CharacterLevel1::PriestIdle2)
      .Method("PriestIdle3", &CharacterLevel1::PriestIdle3)
      .Method("Home", &CharacterLevel1::Home)
      .Method("Retry", &CharacterLevel1::Retry);
}

// Places, count and reachedPoint must be reset together. With reachedPoint left true, MoveFor
// would read the first tap on a character at the start bank as Leave.
void CharacterLevel1::Start() {
  ClearSeatIndicator();
  *boatPassengerCount = 0;
  for (auto& rider : riders) rider.place = {};
  *Movement::reachedPoint = false;
}

void CharacterLevel1::Tap(int who) {
  Rider& rider = riders[who];
  if (rider.guard) return;
  // Raised before the move is decided, so a tap refused by a full boat also locks this character
  // for 1.0 second. The others stay free, as each rider has its own guard.
  rider.guard = true;
  StartCoroutine(LowerGuard(who));
  const bool boatAtFar = *Movement::reachedPoint;
  const auto tap = SeatedTap(rider, *boatPassengerCount, kLevel1.capacity, boatAtFar);
  if (!tap) return;
  PlayJump(*this, anims[who], who, boatAtFar, *tap);
  auto& character = characters[who];
  Ride(character, boat, tap->move);
  if (!character || tap->move == Move::Board) return;
  // Runs after Ride, which leaves the character where it got off, so that this position has the
  // last word. Devil 1 ends at x 12.62 on the start bank and at x -14.33 on the far bank.
  for (const auto& fix : kLeavingFixes)
    if (fix.who == who && fix.farBank == boatAtFar) character->transform().SetPosition(fix.at);
}

// The controller is a parameter so that the AR handler can share this; whichever is passed must
// have the idle method registered. The idle is scheduled even without an animator.
void CharacterLevel1::PlayJump(engine::Behaviour& controller, const engine::Ref<engine::Animator>& anim, int who,
                               bool boatAtFar, const SeatedMove& tap) {
  const CastMember& member = kPuzzleCastTable[who];
  if (anim) anim->Play(PuzzleJump(member.kind, member.number, boatAtFar, tap.seat, tap.move));
  controller.Invoke(std::string(member.kind) + "Idle" + std::to_string(member.number),
                    static_cast<float>(kLevel1.idleSeconds));
}

void CharacterLevel1::PlayIdle(const engine::Ref<engine::Animator>& anim, int who) {
  if (anim) anim->Play(std::string(kPuzzleCastTable[who].kind) + "Idle");
}

void CharacterLevel1::Idle(int who) { PlayIdle(anims[who], who); }

engine::Routine CharacterLevel1::LowerGuard(int who) {
  co_await engine::WaitSeconds(kLevel1.guardSeconds);
  riders[who].guard = false;
}

void CharacterLevel1::Home() { GoHome(); }
void CharacterLevel1::Retry() { RetryLevel(); }

void Movement::Start() { holdBoat = false; }

void Movement::Go() {
  if (!holdBoat) {
    holdBoat = true;
    const int aboard = **passengers;
    // With 1 or 2 aboard, holdBoat stays up after this call and Arrived lowers it, so a second
    // press does not start another departure.
    if (aboard == 1 || aboard == 2) {
      Show(boatBlocker, true);
      Depart();
      ArmSides(kArmOnGo);
    }
  }
  // An empty boat stays, and the button works again at once.
  if (**passengers == 0) holdBoat = false;
}

void Movement::Arrived() {
  holdBoat = false;
  Show(boatBlocker, false);
  ArmSides(kArmOnArrival);
}

void Movement::ArmSides(float seconds) {
  Show(side1, true);
  Show(side2, true);
  Invoke("Deactivate", seconds);
}

void Movement::Deactivate() {
  Show(side1, false);
  Show(side2, false);
}

template <class T>
void BankRegion<T>::Count(engine::Collider2D& other, int by) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "Devil") devilCount += by;
  if (tag == "Priest") priestCount += by;
}

template <class T>
engine::Routine BankRegion<T>::Evaluate() {
  co_await engine::WaitSeconds(0.5);
  // Counts are read after the wait, so colliders that enter during it are included. One priest
  // with two devils is lost, three devils with no priest is nothing, and three of each wins on the
  // far bank only.
  const Verdict verdict = JudgeBank(priestCount, devilCount, FarBank());
  if (verdict == Verdict::Lost) {
    Show(col, true);
    co_await engine::WaitSeconds(kShowPanelAfter);
    Show(gameOver, true);
  } else if (verdict == Verdict::Won) {
    co_await engine::WaitSeconds(kShowPanelAfter);
    Won();
  }
}

// The member bodies live in this source file, so a further region type needs its own instantiation
// here, below them, to link.
template class BankRegion<CheckSide1>;
template class BankRegion<CheckSide2>;

void CheckSide2::Won() {
  Show(wellDone, true);
  engine::prefs().SetInt(kLevel2LockKey, 1);
  engine::prefs().Save();
}

void GameoverColl::OnTriggerEnter2D(engine::Collider2D& other) {
  auto& priest = other.gameObject();
  // The child count is tested first because GetChild(0) needs a child to return.
  if (priest.tag != "Priest" || priest.transform().childCount() == 0) return;
  priest.transform().GetChild(0).gameObject().SetActive(true);
}

void TransformManager::Devil1Tranform() { transform().SetPosition({12.62f, -9, 10}); }

}  // namespace River
