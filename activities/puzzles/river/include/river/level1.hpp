#pragma once
// Level 1, priests and devils: the tap controller, the boat, the bank regions and the loss sweeper.
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "river/boat_crossing.hpp"
#include "river/passengers.hpp"
#include "river/rules.hpp"

namespace River {

// The six characters in the order devil 1-3, priest 1-3.
inline constexpr int kPuzzleCast = 6;
struct CastMember {
  const char* object;  // the character's object and field name
  const char* kind;    // "Devil" or "Priest": its tag and its state names
  int number;
};
inline constexpr std::array<CastMember, kPuzzleCast> kPuzzleCastTable{{
    {"devil1", "Devil", 1}, {"devil2", "Devil", 2}, {"devil3", "Devil", 3},
    {"priest1", "Priest", 1}, {"priest2", "Priest", 2}, {"priest3", "Priest", 3}}};

class CharacterLevel1 : public engine::Script<CharacterLevel1> {
 public:
  inline static engine::Static<int> boatPassengerCount{0};

  std::array<Rider, kPuzzleCast> riders;  // devil1State/devil1StateOpp/devil1Long/del1 ... pri3
  std::array<engine::Ref<engine::Animator>, kPuzzleCast> anims;
  std::array<engine::Ref<engine::GameObject>, kPuzzleCast> characters;
  engine::Ref<engine::GameObject> boat;

  void Start() override;
  void Devil1() { Tap(0); }
  void Devil2() { Tap(1); }
  void Devil3() { Tap(2); }
  void Priest1() { Tap(3); }
  void Priest2() { Tap(4); }
  void Priest3() { Tap(5); }
  void DevilIdle1() { Idle(0); }
  void DevilIdle2() { Idle(1); }
  void DevilIdle3() { Idle(2); }
  void PriestIdle1() { Idle(3); }
  void PriestIdle2() { Idle(4); }
  void PriestIdle3() { Idle(5); }
  void Home();
  void Retry();

  static void Describe(engine::ClassBuilder<CharacterLevel1>& c);
  // The jump of a seated tap and, 1 s later, the character's own idle operation on `controller`.
  static void PlayJump(engine::Behaviour& controller, const engine::Ref<engine::Animator>& anim, int who,
                       bool boatAtFar, const SeatedMove& tap);
  static void PlayIdle(const engine::Ref<engine::Animator>& anim, int who);

 private:
  void Tap(int who);
  void Idle(int who);
  engine::Routine LowerGuard(int who);
};

class Movement : public BoatCrossing<Movement> {
 public:
  engine::Ref<engine::GameObject> side1, side2, boatBlocker;
  bool holdBoat = false;
  // Whose passenger count Go() reads: the level controller's, or the AR level's tap handler's.
  engine::Static<int>* passengers = &CharacterLevel1::boatPassengerCount;

  void Start() override;
  void Go();
  void Deactivate();

  static void Describe(engine::ClassBuilder<Movement>& c) {
    c.Name("Movement").Method("Go", &Movement::Go).Method("Deactivate", &Movement::Deactivate);
    DescribeCrossing(c);
  }

 protected:
  void Arrived() override;

 private:
  void ArmSides(float seconds);
};

// A bank region: counts the devils and priests inside and judges them 0.5 s after each entry.
template <class T>
class BankRegion : public engine::Script<T> {
 public:
  int devilCount = 0, priestCount = 0;
  engine::Ref<engine::GameObject> gameOver, col;

  void OnEnable() override { devilCount = priestCount = 0; }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Count(other, 1);
    this->StartCoroutine(Evaluate());
  }
  void OnTriggerExit2D(engine::Collider2D& other) override { Count(other, -1); }

 protected:
  engine::Routine Evaluate();
  virtual bool FarBank() const = 0;
  virtual void Won() {}

 private:
  void Count(engine::Collider2D& other, int by);
};

class CheckSide1 : public BankRegion<CheckSide1> {
 public:
  static void Describe(engine::ClassBuilder<CheckSide1>& c) { c.Name("CheckSide1"); }

 protected:
  bool FarBank() const override { return false; }
};

class CheckSide2 : public BankRegion<CheckSide2> {
 public:
  engine::Ref<engine::GameObject> wellDone;
  static void Describe(engine::ClassBuilder<CheckSide2>& c) { c.Name("CheckSide2"); }

 protected:
  bool FarBank() const override { return true; }
  void Won() override;
};

// Shows the effect object under each priest that its sweep reaches.
class GameoverColl : public engine::Script<GameoverColl> {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  static void Describe(engine::ClassBuilder<GameoverColl>& c) { c.Name("GameoverColl"); }
};

class TransformManager : public engine::Script<TransformManager> {
 public:
  void Devil1Tranform();
  static void Describe(engine::ClassBuilder<TransformManager>& c) {
    c.Name("TransformManager").Method("Devil1Tranform", &TransformManager::Devil1Tranform);
  }
};

}  // namespace River
