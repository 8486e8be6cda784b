#pragma once
// Level 3, the family against the clock: each crossing costs its slowest person aboard, taken
// off a time budget; all five on the far bank win.
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "river/boat_crossing.hpp"
#include "river/level1.hpp"
#include "river/rules.hpp"

namespace River {

// People are indexed as kCrossers: girl, boy, mother, father, fisherman.
class CharacterLevel3 : public engine::Script<CharacterLevel3> {
 public:
  inline static engine::Static<int> boatPassengerCount{0};

  std::array<Rider, 5> riders;  // stateGirl/stateGirlOS/longJumpGirl/girlBool ...
  std::array<engine::Ref<engine::Animator>, 5> anims;
  std::array<engine::Ref<engine::GameObject>, 5> people;
  engine::Ref<engine::GameObject> boat;

  void Start() override;
  void Girl() { Tap(0); }
  void Boy() { Tap(1); }
  void Mother() { Tap(2); }
  void Father() { Tap(3); }
  void Fisher() { Tap(4); }
  void GirlIdle() { Idle(0); }
  void BoyIdle() { Idle(1); }
  void MotherIdle() { Idle(2); }
  void FatherIdle() { Idle(3); }
  void FisherIdle() { Idle(4); }
  void Home();
  void Retry();

  static void Describe(engine::ClassBuilder<CharacterLevel3>& c);

 private:
  void Tap(int who);
  void Idle(int who);
  engine::Routine LowerGuard(int who);
};

class BoatMovement3 : public BoatCrossing<BoatMovement3> {
 public:
  inline static engine::Static<int> counter{0};  // the cost of the crossing being started
  // Who is inside the boat's passenger region, as kCrossers.
  inline static engine::Static<std::array<bool, 5>> aboard{};

  int timer = kLevel3Timer;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> logic, blockerBoat, gameover;
  bool holdGo = false;

  void Start() override;
  void Go();
  void DisableSides() {}
  void OnTriggerEnter2D(engine::Collider2D& other) override { Register(other, true); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Register(other, false); }

  static void Describe(engine::ClassBuilder<BoatMovement3>& c) {
    c.Name("BoatMovement3").Method("Go", &BoatMovement3::Go).Method("DisableSides", &BoatMovement3::DisableSides);
    DescribeCrossing(c);
  }

 protected:
  void Arrived() override;

 private:
  static void Register(engine::Collider2D& other, bool inside);
};

// Sets the boat's `counter` each time its object is enabled.
class LogicHandler : public engine::Script<LogicHandler> {
 public:
  void OnEnable() override { *BoatMovement3::counter = CrossingCost(*BoatMovement3::aboard, *BoatMovement3::counter); }
  static void Describe(engine::ClassBuilder<LogicHandler>& c) { c.Name("LogicHandler"); }
};

// The far bank: all five inside shows the win at once.
class SideCheck : public engine::Script<SideCheck> {
 public:
  std::array<bool, 5> inside{};  // girl, boy, mother, father, fisher
  engine::Ref<engine::GameObject> wellDone;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  static void Describe(engine::ClassBuilder<SideCheck>& c) { c.Name("SideCheck"); }
};

}  // namespace River
