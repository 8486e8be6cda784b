#pragma once
// Level 1 in AR: the same river placed on the floor of the room. Its tap handler has no guard
// and does not make riders the boat's children; one follower per character holds a rider on its
// seat anchor instead. `ButtonX` is an earlier, incomplete handler over the same followers.
#include <array>
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "river/level1.hpp"
#include "river/rules.hpp"

namespace River {

class CharacterHandler : public engine::Script<CharacterHandler> {
 public:
  inline static engine::Static<int> boatPassengerCount{0};
  // devil1Long ... priest3Long, in cast order; static, as the followers read them.
  inline static engine::Static<std::array<bool, kPuzzleCast>> longSeats{};

  std::array<Place, kPuzzleCast> places;  // devil1State/devil1StateOpp ... priest3State/priest3StateOpp
  std::array<engine::Ref<engine::Animator>, kPuzzleCast> anims;  // a scene may start them switched off

  void Start() override;
  void Devil1Jump() { Tap(0); }
  void Devil2Jump() { Tap(1); }
  void Devil3Jump() { Tap(2); }
  void Priest1Jump() { Tap(3); }
  void Priest2Jump() { Tap(4); }
  void Priest3Jump() { Tap(5); }
  void DevilIdle1() { Idle(0); }
  void DevilIdle2() { Idle(1); }
  void DevilIdle3() { Idle(2); }
  void PriestIdle1() { Idle(3); }
  void PriestIdle2() { Idle(4); }
  void PriestIdle3() { Idle(5); }

  static void Describe(engine::ClassBuilder<CharacterHandler>& c);

 private:
  void Tap(int who);
  void Idle(int who);
};

// While its character rides, puts it on the boat's long-seat anchor (`slot2`) or short-seat
// anchor (`slot1`) every frame; the rotation is left alone.
template <class T, int kWho>
class ShipFollower : public engine::Script<T> {
 public:
  inline static engine::Static<bool> followBoat{false};
  inline static engine::Static<engine::Ref<engine::GameObject>> slot1{}, slot2{};

  void Update() override {
    if (!*followBoat) return;
    const auto& slot = (*CharacterHandler::longSeats)[kWho] ? *slot2 : *slot1;
    if (slot) this->transform().SetPosition(slot->transform().position());
  }
};

#define RIVER_SHIP_FOLLOW(Class, Who)                                        \
  class Class : public ShipFollower<Class, Who> {                            \
   public:                                                                   \
    static void Describe(engine::ClassBuilder<Class>& c) { c.Name(#Class); } \
  };

RIVER_SHIP_FOLLOW(ShipFollow, 0)   // devil 1
RIVER_SHIP_FOLLOW(ShipFollow1, 1)  // devil 2
RIVER_SHIP_FOLLOW(ShipFollow2, 2)  // devil 3
RIVER_SHIP_FOLLOW(ShipFollow3, 3)  // priest 1
RIVER_SHIP_FOLLOW(ShipFollow4, 4)  // priest 2
RIVER_SHIP_FOLLOW(ShipFollow5, 5)  // priest 3

#undef RIVER_SHIP_FOLLOW

// The followers by cast order: whether each rides, and the seat anchors that all of them use.
void SetFollowing(int who, bool rides);
bool Following(int who);
void SetSeatAnchors(const engine::Ref<engine::GameObject>& shortSeat, const engine::Ref<engine::GameObject>& longSeat);

// The earlier tap handler, bound nowhere: devils act at both banks, priests as if the boat were
// always at the start bank, and the priests' taps drive devil 1's follower.
class ButtonX : public engine::Script<ButtonX> {
 public:
  inline static engine::Static<std::array<int, 2>> boats{};  // short seat taken, long seat taken
  inline static engine::Static<bool> longJump{false};
  inline static engine::Static<int> boatCount{0};

  std::array<bool, 3> state{};     // state1..state3: devils aboard from the start bank
  std::array<bool, 3> stateOpp{};  // state1Opp..state3Opp: devils on the far bank
  std::array<bool, 3> statePr{};   // state1Pr..state3Pr: priests aboard
  std::array<engine::Ref<engine::Animator>, kPuzzleCast> anims;

  void Devil1() { Devil(0); }
  void Devil2() { Devil(1); }
  void Devil3() { Devil(2); }
  void Priest1() { Priest(0); }
  void Priest2() { Priest(1); }
  void Priest3() { Priest(2); }

  static void Describe(engine::ClassBuilder<ButtonX>& c);

 private:
  void Devil(int n);
  void Priest(int n);
  // The seat of a boarding by the pair, or none when the boat is full; the seat of a leaving.
  std::optional<Seat> Board(bool devil);
  Seat Leave();
  std::optional<Seat> Take(Move move, bool devil);
  void Play(int who, const std::string& state);
};

}  // namespace River
