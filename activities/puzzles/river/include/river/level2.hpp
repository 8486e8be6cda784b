/*
 * Takes taps on the three animals, ferries them and judges each bank by trigger regions. Enabling
 * a region empties its sighting; each collider that enters then adds its tag, and Judge and React
 * run at once on everything seen so far. Both banks share that path and differ in the rule they
 * judge by. The far bank also feeds its static winSituation into the judgement and has a React of
 * its own.
 */
#pragma once
// Level 2, tiger, goat and carrot: one place in the boat, one tap guard for all three, and bank
// regions that judge who the boat leaves behind.
#include <array>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "river/boat_crossing.hpp"
#include "river/rules.hpp"

namespace River {

// The three in the order carrot, goat, tiger: their tags and state names.
inline constexpr std::array<const char*, 3> kAnimalCast{"Carrot", "Goat", "Tiger"};

class CharacterLevel2 : public engine::Script<CharacterLevel2> {
 public:
  inline static engine::Static<int> passengerCount{0};

  // The arrays run parallel in the order of kAnimalCast, so one index serves tag, animator, place
  // and object: Tap(1) means the goat in each of them.
  std::array<engine::Ref<engine::Animator>, 3> anims;  // animCarrot, animGoat, animTiger
  std::array<Place, 3> places;                         // carrotState1/carrotState1OS ...
  std::array<engine::Ref<engine::GameObject>, 3> characters;
  engine::Ref<engine::GameObject> boat;
  bool setChar = false;

  void Start() override;
  void Carrot() { Tap(0); }
  void Goat() { Tap(1); }
  void Tiger() { Tap(2); }
  void PlayCarrotIdle() { Idle(0); }
  void PlayGoatIdle() { Idle(1); }
  void PlayTigerIdle() { Idle(2); }
  void Home();
  void Retry();

  static void Describe(engine::ClassBuilder<CharacterLevel2>& c) {
    c.Name("CharacterLevel2")
        .Method("Carrot", &CharacterLevel2::Carrot)
        .Method("Goat", &CharacterLevel2::Goat)
        .Method("Tiger", &CharacterLevel2::Tiger)
        .Method("PlayCarrotIdle", &CharacterLevel2::PlayCarrotIdle)
        .Method("PlayGoatIdle", &CharacterLevel2::PlayGoatIdle)
        .Method("PlayTigerIdle", &CharacterLevel2::PlayTigerIdle)
        .Method("Home", &CharacterLevel2::Home)
        .Method("Retry", &CharacterLevel2::Retry);
  }

 private:
  void Tap(int who);
  void Idle(int who);
  // Takes no index, unlike the level 3 version, because the guard is shared: a tap on one animal
  // holds off taps on the other two as well.
  engine::Routine LowerGuard();
};

class BoatMovementLevel2 : public BoatCrossing<BoatMovementLevel2> {
 public:
  engine::Ref<engine::GameObject> side1, side2, blockerBoat;
  bool holdBoat = false;

  void Start() override;
  void Go();
  void DisableSides();

  static void Describe(engine::ClassBuilder<BoatMovementLevel2>& c) {
    c.Name("BoatMovementLevel2").Method("Go", &BoatMovementLevel2::Go).Method("DisableSides", &BoatMovementLevel2::DisableSides);
    DescribeCrossing(c);
  }

 protected:
  void Arrived() override;
};

// What both regions share: the sighting since arming, the smoke and the loss panel.
template <class T>
class AnimalRegion : public engine::Script<T> {
 public:
  engine::Ref<engine::GameObject> smokeCarrot, smokeGoat, gameover;

  // No exit handler takes a tag away, so an animal that has left the region still counts until the
  // region is enabled again.
  void OnEnable() override { seen = {}; }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    // If the goat enters and then the carrot, the first call judges the goat alone and the second
    // judges the pair. React therefore runs on each entry and must cope with an outcome that sets
    // nothing.
    seen.See(other.gameObject().tag);
    React(Judge());
  }

 protected:
  Sighting seen;
  virtual Level2Outcome Judge() = 0;
  virtual void React(const Level2Outcome& outcome);
  // The panel is passed by value because a coroutine keeps its own copy across a wait, while a
  // reference could outlast the caller's object.
  engine::Routine ShowLater(engine::Ref<engine::GameObject> panel, bool opensLevel3);
};

class Side1Level2 : public AnimalRegion<Side1Level2> {
 public:
  static void Describe(engine::ClassBuilder<Side1Level2>& c) { c.Name("Side1Level2"); }

 protected:
  Level2Outcome Judge() override { return JudgeStartBank(seen); }
};

class Side2Level2 : public AnimalRegion<Side2Level2> {
 public:
  inline static engine::Static<bool> winSituation{false};
  engine::Ref<engine::GameObject> wellDone;

  static void Describe(engine::ClassBuilder<Side2Level2>& c) { c.Name("Side2Level2"); }

 protected:
  Level2Outcome Judge() override { return JudgeFarBank(seen, *winSituation); }
  void React(const Level2Outcome& outcome) override;
};

}  // namespace River
