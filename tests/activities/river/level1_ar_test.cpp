// Priests and devils placed on the floor: the placement, taps without a guard, riders held on
// their seat anchors by their followers, and the earlier handler ButtonX.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "activities/placement/tap_to_drop.hpp"
#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "platform/ar_planes.hpp"
#include "river/level1_ar.hpp"
#include "river/scenes.hpp"

using River::CharacterHandler;
using River::Movement;

namespace {

// Plays the river level from the placing touch to the crossing, checking seats, followers,
// animator states and the outcome. This build list holds the level as its single scene. The main
// fixture prepares the room, starts the run, lets the floor be seen and touches to place the
// river, since the handlers need a placed level. Tests then call the jump handlers and the boat's
// Go, and let simulated time pass. Passenger count, seats and arrival are static and outlive a
// scene, so a new start has to clear them. ButtonX is tried on a bare stage with no river.
std::shared_ptr<engine::BuildList> ARLevelOnly() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, River::kLevel1ARScene, River::BuildLevel1AR);
  return build;
}

struct Room {
  Room() {
    platform::ARWorld::Reset();
    // From 1.5 m up and 25 degrees down, the screen's centre meets the floor at z of about 2.2,
    // well inside the floor's range of -3 to 7.
    platform::ARWorld::SetCameraPose({{0, 1.5f, -1}, {25, 0, 0}});
    platform::ARWorld::SetPlane({.name = "floor", .center = {0, 0, 2}, .width = 10, .depth = 10});
  }
  ~Room() { platform::ARWorld::Reset(); }
};

class RiverLevel1AR : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plane has to be seen before the touch begins, or the touch places nothing.
    t.Frames(2);
    Place();
  }
  // Touch and lift get a frame each, so a later call, as after a reload, begins a new touch.
  void Place() {
    t->input().BeginTouch(0, {500, 500});
    t.Frames(1);
    t->input().EndTouch(0);
    t.Frames(1);
  }

  // Looked up on each call because reloading the scene replaces the component; a kept reference
  // would go stale.
  CharacterHandler& Handler() { return *t->FindObjectOfType<CharacterHandler>(); }
  Movement& Boat() { return *t->FindObjectOfType<Movement>(); }
  engine::GameObject& Object(const char* path) {
    auto* object = t->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  engine::Vector3 At(const char* path) { return Object(path).transform().position(); }
  // Takes a member pointer so that table rows can name the handler to press. The frame afterwards
  // lets followers and animators act on it.
  void Tap(void (CharacterHandler::*handler)()) {
    (Handler().*handler)();
    t.Frames(1);
  }
  int Aboard() { return *CharacterHandler::boatPassengerCount; }
  // One priest is left with three devils: lost on arrival, the sweep reaching that priest.
  void TwoPriestsCrossFirstAndLose() {
    Tap(&CharacterHandler::Priest1Jump);
    Tap(&CharacterHandler::Priest2Jump);
    // Lets both jumps end in their idles, which takes one second, before the boat moves off.
    t.Wait(1);
    Boat().Go();
    t.Wait(3.2);
    EXPECT_TRUE(t->Find("dropObject/Canvas/gameOver"));
    EXPECT_TRUE(t->Find("dropObject/river/priest3/effect"));
  }
  std::string State(const char* who) { return Object(who).GetComponent<engine::Animator>()->currentState(); }

  // Declared before the run so that the camera and floor exist when the scene starts, and are
  // cleared after the run is gone.
  Room room;
  engine::testing::TestRun t{ARLevelOnly()};
};

TEST(RiverLevel1ARPlacement, TheRiverAndItsButtonsWaitForTheTouchThatPlacesThem) {
  Room room;
  engine::testing::TestRun t{ARLevelOnly()};
  t.Frames(2);
  auto* placer = t->FindObjectOfType<TapToDropActivity>();
  ASSERT_NE(placer, nullptr);
  EXPECT_FALSE(placer->dropObject->activeSelf());
  EXPECT_EQ(t->Find("dropObject/Canvas/GoButton"), nullptr) << "the go button is out of reach";
  EXPECT_TRUE(t->Find("placementIndicator"));
  // A leftover value planted before the touch: its disappearance shows that the level's own start
  // ran, which must wait for the placement.
  engine::prefs().SetInt("BoatSeat", 2);
  t->input().BeginTouch(0, {500, 500});
  t.Frames(1);
  EXPECT_TRUE(placer->dropObject->activeSelf());
  // The floor under the screen's centre, 1.5 m below a camera looking down by 25 degrees.
  EXPECT_NEAR(placer->dropObject->transform().position().z, -1 + 1.5f / std::tan(25 * 3.14159265f / 180), 1e-3);
  // The river became active during the previous frame; this one gives its own start time to run
  // before the button and the key are checked.
  t.Frames(1);
  EXPECT_TRUE(t->Find("dropObject/Canvas/GoButton"));
  EXPECT_FALSE(engine::prefs().HasKey("BoatSeat")) << "the level started with the placement";
}

TEST_F(RiverLevel1AR, TwoQuickTapsBoardAndLeave) {
  auto& anim = *Object("devil1").GetComponent<engine::Animator>();
  EXPECT_FALSE(anim.enabled()) << "the scene starts the animators switched off";
  Tap(&CharacterHandler::Devil1Jump);
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(Aboard(), 1);
  // Index 0 is devil1 here and in places. The devils take the first three numbers, so priest1 is
  // 3.
  EXPECT_TRUE(River::Following(0));
  // One frame after boarding, the first jump is still playing; the tap must be taken all the same
  // and play the reverse jump.
  Tap(&CharacterHandler::Devil1Jump);
  EXPECT_EQ(Aboard(), 0);
  EXPECT_FALSE(River::Following(0));
  EXPECT_EQ(State("devil1"), "DevilJump1Rev");
  EXPECT_FALSE(Handler().places[0].boarded);
}

TEST_F(RiverLevel1AR, RidersHoldTheirSeatAnchorsWhileTheBoatCrossesAndTurns) {
  Tap(&CharacterHandler::Devil1Jump);  // short seat
  Tap(&CharacterHandler::Devil2Jump);  // long seat
  EXPECT_TRUE((*CharacterHandler::longSeats)[1]);
  t.Wait(1);
  Boat().Go();
  // Twelve steps of 0.2 s cover 2.4 s from Go, by which time the boat must have arrived.
  for (int step = 0; step < 12; ++step) {  // the turn, the move off and the crossing
    t.Wait(0.2);
    // Compared exactly at every step: a follower that eased towards its anchor, or copied it
    // before the boat moved in that frame, would lag behind.
    EXPECT_EQ(At("devil1"), At("dropObject/river/boat/slot1")) << step;
    EXPECT_EQ(At("devil2"), At("dropObject/river/boat/slot2")) << step;
  }
  EXPECT_TRUE(*Movement::reachedPoint);
  EXPECT_EQ(Object("dropObject/river/boat").transform().localEulerAngles(), (engine::Vector3{0, 180, 0}));
}

TEST_F(RiverLevel1AR, ALeavingRiderJumpsFromWhereItsFollowerLeftIt) {
  Tap(&CharacterHandler::Devil1Jump);
  t.Wait(1);
  Boat().Go();
  t.Wait(3);
  // Taken before the tap, as the leaving jump has to begin at this very point.
  const engine::Vector3 seat = At("dropObject/river/boat/slot1");
  Tap(&CharacterHandler::Devil1Jump);
  EXPECT_EQ(State("devil1"), "DevilJump1OSRev");
  EXPECT_EQ(At("devil1"), seat) << "no position is set on leaving";
  t.Wait(1);
  // The jump lands it on its far-bank spot, in the river's own frame.
  EXPECT_EQ(Object("devil1").transform().localPosition(), (engine::Vector3{-14.33f, -9.01f, 0}));
  EXPECT_TRUE(Handler().places[0].far);
}

TEST_F(RiverLevel1AR, EveryJumpIsFollowedByItsOwnIdleOneSecondLater) {
  struct Case {
    void (CharacterHandler::*tap)();
    const char* who;
    const char* jump;
    const char* idle;
  };
  // Boarding short and long, leaving long then short; then the same at the far bank.
  const Case start[] = {{&CharacterHandler::Priest1Jump, "priest1", "PriestJump1", "PriestIdle"},
                        {&CharacterHandler::Devil3Jump, "devil3", "DevilJump3Long", "DevilIdle"},
                        {&CharacterHandler::Devil3Jump, "devil3", "DevilJump3LongRev", "DevilIdle"},
                        {&CharacterHandler::Devil3Jump, "devil3", "DevilJump3Long", "DevilIdle"}};
  // Brackets the switch to idle: at 0.9 s the jump still holds, and at about 1.05 s the idle must
  // have replaced it. Each call leaves its character idle and ready for the next row.
  const auto check = [this](const Case& c) {
    Tap(c.tap);
    EXPECT_EQ(State(c.who), c.jump);
    t.Wait(0.9);
    EXPECT_EQ(State(c.who), c.jump);
    t.Wait(0.15);
    EXPECT_EQ(State(c.who), c.idle) << c.jump;
  };
  for (const auto& c : start) check(c);
  // The rows above leave priest1 and devil3 aboard, the devil after boarding, leaving and boarding
  // again, so both cross for the far-bank rows.
  Boat().Go();
  t.Wait(4);
  const Case far[] = {{&CharacterHandler::Priest1Jump, "priest1", "PriestJump1OSRev", "PriestIdle"},
                      {&CharacterHandler::Devil3Jump, "devil3", "DevilJump3OSLongRev", "DevilIdle"},
                      {&CharacterHandler::Devil3Jump, "devil3", "DevilJump3OSLong", "DevilIdle"},
                      {&CharacterHandler::Priest1Jump, "priest1", "PriestJump1OS", "PriestIdle"}};
  for (const auto& c : far) check(c);
}

TEST_F(RiverLevel1AR, ThirdBoarderAndEmptyGoAreRefusedAsInLevel1) {
  Boat().Go();
  EXPECT_FALSE(Boat().holdBoat) << "an empty boat stays, the button works again";
  Tap(&CharacterHandler::Devil1Jump);
  Tap(&CharacterHandler::Devil2Jump);
  // The boat holds two, so this third tap must change nothing: the count stays at 2 and priest1 is
  // neither marked as boarded nor followed.
  Tap(&CharacterHandler::Priest1Jump);
  EXPECT_EQ(Aboard(), 2);
  EXPECT_FALSE(Handler().places[3].boarded);
  EXPECT_FALSE(River::Following(3));
}

TEST_F(RiverLevel1AR, TwoPriestsFirstLoseOnArrival) {
  TwoPriestsCrossFirstAndLose();
}

TEST_F(RiverLevel1AR, ASecondVisitStartsWithAnEmptyBoatAtTheStartBank) {
  Tap(&CharacterHandler::Devil1Jump);
  Tap(&CharacterHandler::Devil2Jump);
  t.Wait(1);
  Boat().Go();
  t.Wait(4);
  // Asserted because the values checked after the reload would prove nothing if the first visit
  // had not changed them.
  ASSERT_TRUE(*Movement::reachedPoint);
  t->LoadScene(River::kLevel1ARScene);
  t.Frames(3);
  // The reloaded river waits for a touch again, and the level's start comes with it.
  Place();
  EXPECT_FALSE(*Movement::reachedPoint);
  EXPECT_EQ(Aboard(), 0);
  EXPECT_FALSE(River::Following(0));
  // devil2 boarded second and held the long seat on the first visit, so this entry was true before
  // the reload.
  EXPECT_FALSE((*CharacterHandler::longSeats)[1]);
  Tap(&CharacterHandler::Devil3Jump);
  EXPECT_EQ(State("devil3"), "DevilJump3") << "the first boarder takes the short seat";
}

// The earlier handler over the same followers, on a bare stage of its six animators.
class RiverButtonX : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& object = t->CreateObject("ButtonX");
    handler = &object.AddComponent<River::ButtonX>();
    for (std::size_t who = 0; who < handler->anims.size(); ++who) {
      auto& anim = t->CreateObject("character" + std::to_string(who)).AddComponent<engine::Animator>();
      // Each animator gets the whole list, devils' and priests' states alike, so a jump played on
      // the wrong character would still show up in its state.
      for (const char* state : {"Idle", "DevilJump1", "DevilJump1OSRev", "DevilJump1Long", "DevilJump2", "DevilJump2Long", "DevilJump3Long",
                                "DevilJump3RevLong", "DevilJump3Rev", "DevilJump1OS",
                                "PriestJump1", "PriestJump1Long", "PriestJump2", "PriestJump2Long", "PriestJump1Rev"})
        anim.AddState(state, 0.6);
      handler->anims[who] = &anim;
    }
    t.Frames(1);
  }
  // Numbers the characters as the handler does: 0 to 2 are the devils and 3 to 5 the priests.
  std::string State(int who) { return handler->anims[who]->currentState(); }

  engine::testing::TestRun t;
  // Points at a component inside the run's scene, so it is good for as long as t lives.
  River::ButtonX* handler = nullptr;
};

TEST_F(RiverButtonX, ADevilSitsShortOnlyAsTheFirstPassenger) {
  handler->Priest1();
  EXPECT_EQ(State(3), "PriestJump1");
  // With the priest aboard the count is already 1, which sends this devil to the long seat.
  handler->Devil3();
  EXPECT_EQ(State(2), "DevilJump3Long");
  EXPECT_EQ(*River::ButtonX::boatCount, 2);
  handler->Devil1();  // full
  EXPECT_FALSE(handler->state[0]);
  EXPECT_EQ(*River::ButtonX::boatCount, 2);
  handler->Devil3();
  EXPECT_EQ(State(2), "DevilJump3RevLong");
  // The devil gave up the second seat while the priest keeps the first, so the two entries end as
  // 1 and 0.
  EXPECT_EQ((*River::ButtonX::boats), (std::array<int, 2>{1, 0}));
}

TEST_F(RiverButtonX, PriestsActAsAtTheStartBankAndDriveDevilOnesFollower) {
  *Movement::reachedPoint = true;
  // Boarding priest2 switches on ShipFollow, the follower that devil1 uses, and leaves ShipFollow4
  // off.
  handler->Priest2();
  EXPECT_EQ(State(4), "PriestJump2") << "a start-bank boarding, wherever the boat is";
  EXPECT_TRUE(*River::ShipFollow::followBoat);
  EXPECT_FALSE(*River::ShipFollow4::followBoat);
  handler->Devil1();  // at the far bank a devil not marked ashore there leaves the boat
  EXPECT_EQ(State(0), "DevilJump1OSRev");
  EXPECT_TRUE(handler->stateOpp[0]);
  EXPECT_FALSE(*River::ShipFollow::followBoat);
  // The jump off marked devil1 as ashore at the far bank, so the same button now boards it there
  // and its follower goes on again.
  handler->Devil1();
  EXPECT_EQ(State(0), "DevilJump1OS");
  EXPECT_TRUE(*River::ShipFollow::followBoat);
}


// The river placed with the camera turned a quarter: it stands edge-on to the world's XY plane,
// and plays in its own plane as unturned.
class RiverLevel1ARTurned : public RiverLevel1AR {
 protected:
  void SetUp() override {
    // Replaces the pose from Room before the base set-up touches the screen, because the river
    // takes its turn from the camera at placement. Looking along x, the screen's centre meets the
    // floor near x 2.2 and z 2.
    platform::ARWorld::SetCameraPose({{-1, 1.5f, 2}, {25, 90, 0}});
    RiverLevel1AR::SetUp();
  }
  // Brings a world position back into the river's own axes, where the expected numbers are the
  // same however the river was turned.
  engine::Vector3 InRiver(const char* path) {
    return Object("dropObject/river").transform().InverseTransformPoint(At(path));
  }
};

TEST_F(RiverLevel1ARTurned, TheBoatCrossesInItsRiversFrameWithItsRiders) {
  EXPECT_NEAR(Object("dropObject").transform().eulerAngles().y, 90, 0.01);
  Tap(&CharacterHandler::Devil1Jump);
  Tap(&CharacterHandler::Devil2Jump);
  t.Wait(1);
  Boat().Go();
  // Still under way at this moment, so the exact match with the seats is tested during the
  // crossing in a turned frame.
  t.Wait(1.5);
  EXPECT_EQ(At("devil1"), At("dropObject/river/boat/slot1"));
  EXPECT_EQ(At("devil2"), At("dropObject/river/boat/slot2"));
  t.Wait(2);
  ASSERT_TRUE(*Movement::reachedPoint);
  // A small tolerance in place of equality, since turning the position to world axes and back
  // costs some rounding.
  EXPECT_LT(engine::Vector3::Distance(InRiver("dropObject/river/boat"), {-6, -10, 0}), 1e-3);
  // The short seat lies 1.2 to the left of the boat and 1 above it: (-6, -10) becomes (-7.2, -9).
  EXPECT_LT(engine::Vector3::Distance(InRiver("devil1"), {-7.2f, -9, 0}), 1e-3);
  EXPECT_FALSE(t->Find("dropObject/Canvas/gameOver"));
  EXPECT_FALSE(t->Find("dropObject/Canvas/wellDone")) << "two devils over are no win";
}

// Repeats the losing crossing after a quarter turn. The river's length now runs along world z, so
// a rule that told the banks apart by world x would misjudge who stands where.
TEST_F(RiverLevel1ARTurned, TheBanksJudgeAsOnTheScreen) { TwoPriestsCrossFirstAndLose(); }

}  // namespace
