// The river levels' shared rules as tables: taps, seats, judgements, costs and the boat's turn.
#include <gtest/gtest.h>

#include "river/rules.hpp"

using namespace River;

namespace {

struct TapCase {
  bool boatAtFar;
  Place before;
  Move move;
  Place after;
};

TEST(RiverTapProtocol, MoveAndPlaceByBankAndFlags) {
  const TapCase cases[] = {
      {false, {false, false}, Move::Board, {true, false}},  // start bank into the boat
      {false, {true, false}, Move::Leave, {false, false}},  // boat onto the start bank
      {true, {true, false}, Move::Leave, {true, true}},     // boat onto the far bank
      {true, {true, true}, Move::Board, {true, false}},     // far bank into the boat
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoveFor(c.boatAtFar, c.before), c.move);
    EXPECT_EQ(After(c.move, c.boatAtFar, c.before), c.after);
  }
}

TEST(RiverTapProtocol, BoardingOverCapacityPutsTheCountBack) {
  int count = 2;
  EXPECT_FALSE(TryBoard(count, 2));
  EXPECT_EQ(count, 2);
  count = 1;
  EXPECT_FALSE(TryBoard(count, kLevel2.capacity));
  EXPECT_EQ(count, 1);
  count = 0;
  EXPECT_TRUE(TryBoard(count, 2));
  EXPECT_EQ(count, 1);
}

// Replays boardings and leavings on the indicator alone, as the handlers do.
int Replay(std::initializer_list<Seat> leavings) {
  int indicator = 0;
  indicator = BoardingSeat(indicator).indicator;
  indicator = BoardingSeat(indicator).indicator;
  for (Seat s : leavings) indicator = IndicatorAfterLeaving(s);
  return indicator;
}

TEST(RiverSeatPicker, FirstShortThenLongAndTheOrderOfLeaving) {
  EXPECT_EQ(BoardingSeat(0).seat, Seat::Short);
  EXPECT_EQ(BoardingSeat(1).seat, Seat::Long);
  EXPECT_EQ(BoardingSeat(2).seat, Seat::Short);
  // long then short: the next passenger takes the short seat
  EXPECT_EQ(BoardingSeat(Replay({Seat::Long, Seat::Short})).seat, Seat::Short);
  // short then long: the next takes the long seat
  EXPECT_EQ(BoardingSeat(Replay({Seat::Short, Seat::Long})).seat, Seat::Long);
}

TEST(RiverJumpNames, EachLevelsStateNames) {
  EXPECT_EQ(PuzzleJump("Devil", 1, false, Seat::Short, Move::Board), "DevilJump1");
  EXPECT_EQ(PuzzleJump("Devil", 2, true, Seat::Long, Move::Leave), "DevilJump2OSLongRev");
  EXPECT_EQ(PuzzleJump("Devil", 3, false, Seat::Long, Move::Leave), "DevilJump3LongRev");
  EXPECT_EQ(PuzzleJump("Priest", 1, true, Seat::Short, Move::Board), "PriestJump1OS");
  EXPECT_EQ(FamilyJump(false, Seat::Short, Move::Board), "JumpIn");
  EXPECT_EQ(FamilyJump(false, Seat::Long, Move::Leave), "LongJumpOut");
  EXPECT_EQ(FamilyJump(true, Seat::Long, Move::Board), "LongJumpInOS");
  EXPECT_EQ(FamilyJump(true, Seat::Short, Move::Leave), "JumpOutOS");
  EXPECT_EQ(AnimalJump("Carrot", false, Move::Board), "CarrotJumpIn");
  EXPECT_EQ(AnimalJump("Goat", false, Move::Leave), "GoatJumpOut");
  EXPECT_EQ(AnimalJump("Tiger", true, Move::Leave), "TigerJumpInOS");
  EXPECT_EQ(AnimalJump("Tiger", true, Move::Board), "TigerJumpOutOS");
}

TEST(RiverLevel1Rules, BankJudgements) {
  struct Case {
    int priests, devils;
    bool farBank;
    Verdict verdict;
  };
  const Case cases[] = {
      {1, 3, false, Verdict::Lost}, {1, 2, true, Verdict::Lost},  {0, 3, false, Verdict::None},
      {0, 3, true, Verdict::None},  {2, 2, false, Verdict::None}, {3, 3, true, Verdict::Won},
      {3, 3, false, Verdict::None}, {3, 1, true, Verdict::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JudgeBank(c.priests, c.devils, c.farBank), c.verdict) << c.priests << " " << c.devils;
}

Sighting Seen(bool tiger, bool goat, bool carrot) { return {tiger, goat, carrot}; }

TEST(RiverLevel2Rules, RegionsAndTheLatch) {
  EXPECT_EQ(JudgeStartBank(Seen(true, false, true)), Level2Outcome{});  // the goat crossed first
  EXPECT_EQ(JudgeStartBank(Seen(false, true, true)), (Level2Outcome{.carrotEaten = true}));
  EXPECT_EQ(JudgeStartBank(Seen(true, true, false)), (Level2Outcome{.goatEaten = true}));
  EXPECT_EQ(JudgeFarBank(Seen(true, true, false), false), (Level2Outcome{.goatEaten = true}));
  EXPECT_EQ(JudgeFarBank(Seen(true, false, true), false), (Level2Outcome{.latch = true}));
  // once latched, the goat with the tiger is no loss, and all three win
  EXPECT_EQ(JudgeFarBank(Seen(true, true, false), true), Level2Outcome{});
  EXPECT_EQ(JudgeFarBank(Seen(true, true, true), true), (Level2Outcome{.latch = true, .win = true}));
  Sighting seen;
  seen.See("Goat");
  seen.See("Devil");
  EXPECT_EQ(JudgeStartBank(seen), Level2Outcome{});
  seen.See("Carrot");
  EXPECT_TRUE(JudgeStartBank(seen).carrotEaten);
}

TEST(RiverLevel3Rules, CostsAndTimer) {
  const auto aboard = [](std::initializer_list<const char*> names) {
    std::array<bool, 5> flags{};
    for (auto* n : names) flags[CrosserIndex(n)] = true;
    return flags;
  };
  EXPECT_EQ(CrossingCost(aboard({"Girl", "Fisherman"}), 0), 12);
  EXPECT_EQ(CrossingCost(aboard({"Boy"}), 0), 3);
  EXPECT_EQ(CrossingCost(aboard({"Mother", "Girl"}), 0), 6);
  EXPECT_EQ(CrossingCost(aboard({}), 8), 8);  // nobody registered: the previous cost
  EXPECT_EQ(CrosserIndex("Devil"), -1);
  EXPECT_EQ(ChargeTimer(3, 3).timer, 0);
  EXPECT_FALSE(ChargeTimer(3, 3).lost);  // equal to the time left: no loss
  EXPECT_TRUE(ChargeTimer(2, 3).lost);
  EXPECT_EQ(ChargeTimer(2, 3).timer, 0);
  // the cheapest crossing: girl+boy, girl, father+fisherman, boy, girl+boy, girl, girl+mother
  const int plan[] = {3, 1, 12, 3, 3, 1, 6};
  int timer = kLevel3Timer;
  for (int cost : plan) timer = ChargeTimer(timer, cost).timer;
  EXPECT_EQ(timer, 1);
}

TEST(RiverNavigation, HomeByStage) {
  EXPECT_STREQ(HomeScene(3), "MenuUI1");
  EXPECT_STREQ(HomeScene(13), "MenuUI2");
  EXPECT_STREQ(HomeScene(5), "MenuUI");
}

TEST(RiverBoat, TurnBlendsThenSnapsWithinAHundredth) {
  auto step = Turn({0, 0, 0}, kFacingFar, 0.1f);
  EXPECT_FALSE(step.done);
  EXPECT_FLOAT_EQ(step.angles.y, 90);
  step = Turn({0, 179.995f, 0}, kFacingFar, 0.016f);
  EXPECT_TRUE(step.done);
  EXPECT_EQ(step.angles.y, 180);
  step = Turn({0, 179.98f, 0}, kFacingFar, 0.016f);
  EXPECT_FALSE(step.done);
}

}  // namespace
