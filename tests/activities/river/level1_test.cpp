// Priests and devils on the simulated clock: taps through the level's handlers, crossings by its
// go button, the bank regions' judgements and the seat indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/testing/test_run.hpp"
#include "river/level1.hpp"
#include "river/scenes.hpp"

using River::CharacterLevel1;
using River::Movement;

namespace {

// A build list with the level as its only scene, at index 0, so the run has no menu or other level
// around it.
std::shared_ptr<engine::BuildList> LevelOnly() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, River::kLevel1Scene, River::BuildLevel1);
  return build;
}

class RiverLevel1 : public ::testing::Test {
 protected:
  void SetUp() override { t.Frames(2); }

  CharacterLevel1& Level() { return *t->FindObjectOfType<CharacterLevel1>(); }
  Movement& Boat() { return *t->FindObjectOfType<Movement>(); }
  // Calls the handler directly and then lets one frame pass. Two taps in a row therefore fall well
  // inside the guard of about a second; a test that wants the same rider to move again has to wait
  // 1.1 first.
  void Tap(void (CharacterLevel1::*handler)()) {
    (Level().*handler)();
    t.Frames(1);
  }
  // Go, then the whole crossing and the arrival's judgement.
  void Cross() {
    // Someone must be aboard before this is called, because an empty boat does not leave.
    Boat().Go();
    t.Wait(4);
  }
  bool Showing(const std::string& path) { return t->Find(path) != nullptr; }
  int Aboard() { return *CharacterLevel1::boatPassengerCount; }
  std::string State(const char* who) { return t->Find(who)->GetComponent<engine::Animator>()->currentState(); }

  engine::testing::TestRun t{LevelOnly()};
};

TEST_F(RiverLevel1, AThirdBoarderIsRefusedButItsGuardStillRises) {
  Tap(&CharacterLevel1::Devil1);
  Tap(&CharacterLevel1::Devil2);
  Tap(&CharacterLevel1::Priest1);
  EXPECT_EQ(Aboard(), 2);
  EXPECT_EQ(State("priest1"), "PriestIdle");  // nothing played
  // The riders are indexed devils first: 0 is devil 1 and 3 is priest 1. The refused tap leaves
  // the count at 2, yet priest 1 is still locked until the guard falls.
  EXPECT_TRUE(Level().riders[3].guard);
  t.Wait(1.1);
  EXPECT_FALSE(Level().riders[3].guard);
}

TEST_F(RiverLevel1, ASecondTapWithinTheGuardIsIgnored) {
  Tap(&CharacterLevel1::Devil1);
  Tap(&CharacterLevel1::Devil1);
  EXPECT_EQ(Aboard(), 1);
  t.Wait(1.1);
  Tap(&CharacterLevel1::Devil1);
  EXPECT_EQ(Aboard(), 0);
  EXPECT_EQ(State("devil1"), "DevilJump1Rev");
}

TEST_F(RiverLevel1, GoWithAnEmptyBoatStaysAndWorksAgainAtOnce) {
  Boat().Go();
  // No frame passes between the call and these checks, so the hold must be released inside Go
  // itself.
  EXPECT_FALSE(Boat().holdBoat);
  EXPECT_FALSE(Showing("boat/boatBlocker"));
  Tap(&CharacterLevel1::Devil1);
  Cross();
  EXPECT_TRUE(*Movement::reachedPoint);
  EXPECT_FALSE(Boat().holdBoat);
}

// Devil 1 boards on the short seat and devil 2 on the long one, and whoever leaves last sets the
// indicator. If devil 1 is last, the short seat gives 2 and the next boarder sits short; if devil
// 2 is last, the long seat gives 1 and the next sits long.
TEST_F(RiverLevel1, SeatsFollowTheOrderOfLeaving) {
  struct Case {
    void (CharacterLevel1::*first)();
    void (CharacterLevel1::*second)();
    int indicator;  // after both have left
  };
  // devil 1 sits short, devil 2 long
  for (const Case c : {Case{&CharacterLevel1::Devil2, &CharacterLevel1::Devil1, 2},
                       Case{&CharacterLevel1::Devil1, &CharacterLevel1::Devil2, 1}}) {
    Tap(&CharacterLevel1::Devil1);
    Tap(&CharacterLevel1::Devil2);
    EXPECT_EQ(State("devil2"), "DevilJump2Long");
    t.Wait(1.1);
    Tap(c.first);
    Tap(c.second);
    EXPECT_EQ(engine::prefs().GetInt("BoatSeat"), c.indicator);
    t.Wait(1.1);
    // The stored seat outlives the round, so it is dropped here to let devil 1 start on the short
    // seat again.
    engine::prefs().DeleteKey("BoatSeat");
  }
}

TEST_F(RiverLevel1, RidersLandOnTheirSeatsAndCrossWithTheBoat) {
  Tap(&CharacterLevel1::Devil1);
  Tap(&CharacterLevel1::Devil2);
  t.Wait(1);
  Cross();
  // The boat ends at x -6 after a half turn, so devil 1's -7.2 is 1.2 to its left.
  EXPECT_EQ(t->Find("boat")->transform().position(), (engine::Vector3{-6, -10, 0}));
  EXPECT_EQ(t->Find("boat")->transform().localEulerAngles(), (engine::Vector3{0, 180, 0}));
  // the boat's turn carried the short seat to the other side
  EXPECT_EQ(t->Find("devil1")->transform().position(), (engine::Vector3{-7.2f, -9, 0}));
  Tap(&CharacterLevel1::Devil1);
  t.Wait(1);
  EXPECT_EQ(t->Find("devil1")->transform().position(), (engine::Vector3{-14.33f, -9.01f, 0}));
  EXPECT_TRUE(Level().riders[0].place.far);
}

// Two priests leave one priest with three devils on the start bank, which is a loss. The waits add
// up to 2.25, 2.8 and 3.1 seconds after Go, so the test pins the order: arrival, then the sweep,
// then the panel.
TEST_F(RiverLevel1, TwoPriestsFirstLoseOnArrival) {
  Tap(&CharacterLevel1::Priest1);
  Tap(&CharacterLevel1::Priest2);
  t.Wait(1);
  Boat().Go();
  t.Wait(2.25);  // arrived, the regions armed
  EXPECT_TRUE(*Movement::reachedPoint);
  EXPECT_FALSE(Showing("Canvas/gameOver"));
  t.Wait(0.55);
  EXPECT_TRUE(Showing("col"));
  EXPECT_FALSE(Showing("Canvas/gameOver"));
  t.Wait(0.3);
  EXPECT_TRUE(Showing("Canvas/gameOver"));
  EXPECT_TRUE(Showing("priest3/effect"));  // the sweep reached the priest left behind
}

TEST_F(RiverLevel1, ThreeDevilsWithoutAPriestAreNoLoss) {
  Tap(&CharacterLevel1::Devil1);
  Tap(&CharacterLevel1::Devil2);
  t.Wait(1);
  Cross();
  // Devil 1 goes ashore and devil 2 stays aboard, since the boat needs a passenger to return for
  // devil 3.
  Tap(&CharacterLevel1::Devil1);
  t.Wait(1);
  Cross();
  Tap(&CharacterLevel1::Devil3);
  t.Wait(1);
  Cross();  // three devils on the far bank, no priest there
  EXPECT_FALSE(Showing("Canvas/gameOver"));
}

}  // namespace
