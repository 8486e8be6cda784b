// One table followed through its events: who may do what, bots from the script, bad input.
#include <gtest/gtest.h>

#include <random>

#include "fixtures.hpp"
#include "ludo/rules/protocol.hpp"

namespace ludo_rules_test {
namespace {

// Fills a whole script, as many delays as dice. The standard fixes the engine's numbers for a seed
// but not how the distribution maps them to 1 to 6, so a test that needs a certain die writes it
// over the drawn one.
BotScript Drawn(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> die(1, 6);
  BotScript script;
  for (int i = 0; i < kBotScriptLength; ++i) script.dice.push_back(die(random));
  for (int i = 0; i < kBotScriptLength; ++i) script.delays.push_back(2.0f);
  return script;
}

// The refused calls stand between accepted ones. Since the accepted ones still succeed afterwards,
// a refusal must leave the phase, the die and the current seat as they were.
TEST(LudoGame, OnlyTheCurrentSeatRollsMovesWhatItsDieAllowsAndEndsItsTurn) {
  Game game(RuleSet::Classic, {"A", "B"}, 1);
  EXPECT_FALSE(game.Roll(0, 6));              // not its turn
  ASSERT_TRUE(game.Roll(1, 6));
  EXPECT_FALSE(game.Roll(1, 6));              // one throw at a time
  EXPECT_FALSE(game.Move(1, 0, 5));           // not the die it threw
  EXPECT_FALSE(game.Move(0, 0, 6));           // not its pawn
  ASSERT_TRUE(game.Move(1, 2, 6));
  EXPECT_EQ(game.phase(), Game::Phase::Roll);  // a 6 rolls again
  ASSERT_TRUE(game.Roll(1, 3));
  // Pawn 2 is the only one out of the yard and so the only one a 3 can move, yet Roll does not
  // move it: the move is a call of its own.
  ASSERT_TRUE(game.Move(1, 2, 3));
  EXPECT_EQ(game.phase(), Game::Phase::EndTurn);
  EXPECT_FALSE(game.EndTurn(0));
  EXPECT_TRUE(game.EndTurn(1));
  EXPECT_EQ(game.current(), 0);
  ASSERT_TRUE(game.Roll(0, 2));
  EXPECT_EQ(game.phase(), Game::Phase::EndTurn);  // nothing leaves the yard on a 2
}

// The 6 is thrown first so that the game is waiting for a move. Each refusal below then comes from
// the payload and not from the phase.
TEST(LudoGame, BadEventsAreIgnoredAndLeaveTheBoardAsItWas) {
  Game game(RuleSet::Classic, {"A", "B"}, 0);
  ASSERT_TRUE(ReplayEvent(game, event::DiceThrown, "6;0"));
  const std::vector<int> before = Positions(game.board());
  // A move reads as seat, pawn and die. The rows cover missing and surplus fields, numbers no seat
  // or pawn has, a die other than the one thrown, a trailing letter and a number too large for an
  // int.
  const char* payloads[] = {"", ";", "x;0;6", "0;9;6", "7;0;6", "-1;0;6", "0;0", "0;0;6;1", "0;0;5", "0;0;6x", "99999999999;0;6"};
  for (const char* payload : payloads) EXPECT_FALSE(ReplayEvent(game, event::PawnMoved, payload)) << payload;
  // A throw's payload has the die first and the seat second, while a move's payload ends with the
  // die.
  EXPECT_FALSE(ReplayEvent(game, event::DiceThrown, "6;0"));   // already thrown
  EXPECT_FALSE(ReplayEvent(game, event::DiceThrown, "6;5"));   // no such seat
  EXPECT_FALSE(ReplayEvent(game, event::NextPlayerTurn, "3"));
  EXPECT_FALSE(ReplayEvent(game, event::NextPlayerTurn, "zero"));
  EXPECT_FALSE(ReplayEvent(game, event::PawnSentHome, "0;0"));
  EXPECT_FALSE(ReplayEvent(game, 12, "0"));
  EXPECT_EQ(Positions(game.board()), before);
  // The same throw still accepts its proper move after all the refusals, so none of them used up
  // the die.
  EXPECT_TRUE(ReplayEvent(game, event::PawnMoved, "0;0;6"));
}

// The game keeps its count of sixes between calls to Roll. If the count outlived the turn, seat
// 0's first 6 in its second turn would not count as a first one.
TEST(LudoGame, TheThirdSixPassesAndTheNextTurnsFirstSixCountsAsTheFirstAgain) {
  Game game(RuleSet::Classic, {"A", "B"}, 0);
  for (int six = 0; six < 2; ++six) {
    ASSERT_TRUE(game.Roll(0, 6));
    // Each 6 takes a different pawn out of the yard: 0 and 1 in this turn, 2 and 3 in the later
    // one.
    ASSERT_TRUE(game.Move(0, six, 6));
  }
  const auto third = game.Roll(0, 6);
  // A refused roll gives an empty result, so this must hold before the decision is read.
  ASSERT_TRUE(third);
  EXPECT_EQ(third->kind, RollDecision::Kind::ThirdSix);
  EXPECT_EQ(game.phase(), Game::Phase::EndTurn);
  ASSERT_TRUE(game.EndTurn(0));
  ASSERT_TRUE(game.Roll(1, 2));
  ASSERT_TRUE(game.EndTurn(1));
  for (int six = 0; six < 2; ++six) {
    const auto decision = game.Roll(0, 6);
    ASSERT_TRUE(decision);
    EXPECT_NE(decision->kind, RollDecision::Kind::ThirdSix) << six;
    ASSERT_TRUE(game.Move(0, 2 + six, 6));
  }
}

// The event says 4 and the joint walks 4 / 2 = 2 squares, from 10 to 12. The event names only one
// pawn of the joint, but both must arrive. Square 12 is not protected, so the joint holds there.
TEST(LudoGame, AJointsMoveEventCarriesTheWholeDieAndTheJointWalksHalf) {
  Game game(RuleSet::Master, {"A", "B"}, 0);
  PlacePawn(game.board(), {0, 0}, 10);
  PlacePawn(game.board(), {0, 1}, 10);
  FormJoint(game.board(), {0, 1}, {0, 0});
  ASSERT_TRUE(ReplayEvent(game, event::DiceThrown, "4;0"));
  ASSERT_TRUE(ReplayEvent(game, event::PawnMoved, "0;0;4"));
  EXPECT_EQ(game.board().at({0, 0}).position, 12);
  EXPECT_EQ(game.board().at({0, 1}).position, 12);
  EXPECT_TRUE(game.board().at({0, 0}).inJoint());
}

// The bot's seat has the first turn, so PlayBots would act if it could. The texts are empty, two
// entries long, and dice without delays. A table without bots needs no script, as the last check
// shows.
TEST(LudoGame, ABotSeatWithoutAWholeScriptNeverPlays) {
  for (const char* text : {"", "6,6;2.0,2.0", "6,6,6,6"}) {
    Game game(RuleSet::Classic, {"A", "_BOT0"}, 1, ReadBotScript(text));
    EXPECT_FALSE(game.Playable()) << text;
    EXPECT_TRUE(game.PlayBots().empty()) << text;
    EXPECT_EQ(game.current(), 1);
  }
  EXPECT_TRUE(Game(RuleSet::Classic, {"A", "B"}, 0).Playable());
}

TEST(LudoGame, BotsThrowAndThinkFromTheScriptInTheDevicesOrder) {
  BotScript script = Drawn(1);
  // The first throw: counter 0 takes a think time (entry 1), then throws entry 2; the choice takes
  // entry 2's think time, the extra roll entry 3's and throws entry 4.
  script.dice[2] = 6;
  // The 2 ends the bot's turn: only the pawn just brought out can move, so no choice is made and
  // no further think time is taken from the script.
  script.dice[4] = 2;
  Game game(RuleSet::Classic, {"A", "_BOT0"}, 1, script);
  const auto steps = game.PlayBots();
  // The steps are indexed below, so a shorter list must stop the test here.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0].die, 6);
  EXPECT_EQ(steps[0].moved, (PawnRef{1, 0}));  // four in the yard: all score 300, the first wins
  EXPECT_EQ(steps[1].die, 2);                  // its extra roll took one more delay first
  EXPECT_EQ(game.botCounter(), 3);             // a choice, one think time, then the extra roll
  // PlayBots returns once the turn reaches a seat that is not a bot's.
  EXPECT_EQ(game.current(), 0);
}

// With a bot in each seat, a single PlayBots call runs the whole game. TakeNewFinishes hands over
// each finish once, so the second call comes back empty.
TEST(LudoGame, FourBotsPlayToTheEndWithEverySeatPlaced) {
  for (const RuleSet rules : {RuleSet::Classic, RuleSet::Master, RuleSet::Quick}) {
    Game game(rules, {"_BOT0", "_BOT1", "_BOT2", "_BOT3"}, 0, Drawn(7));
    game.PlayBots();
    EXPECT_EQ(game.phase(), Game::Phase::Over) << static_cast<int>(rules);
    EXPECT_EQ(game.finishing().seats().size(), 4u);
    EXPECT_EQ(game.TakeNewFinishes().size(), 4u);
    EXPECT_TRUE(game.TakeNewFinishes().empty());
  }
}

// The leaver gets no place; the seat that remains takes the first. Leaving again, or a seat number
// the table lacks, is ignored.
TEST(LudoGame, TheOtherLeavingMakesTheLastSeatFirst) {
  Game game(RuleSet::Classic, {"A", "B"}, 0);
  game.Leave(1);
  EXPECT_EQ(game.phase(), Game::Phase::Over);
  EXPECT_EQ(game.finishing().seats(), (std::vector<int>{0}));
  game.Leave(1);  // twice changes nothing
  game.Leave(7);
  EXPECT_EQ(game.finishing().seats(), (std::vector<int>{0}));
}

// Seat 1 leaves after its throw and before its move. The waiting 6 goes with it, and seat 2 starts
// at Roll. Seat 3 leaves out of turn, which keeps the current seat but makes the next step go from
// 2 to 0. EndTurn is accepted here although seat 2 has not thrown.
TEST(LudoGame, LeavingOnItsTurnPassesTheTurnOn) {
  Game game(RuleSet::Classic, {"A", "B", "C", "D"}, 1);
  ASSERT_TRUE(game.Roll(1, 6));
  game.Leave(1);
  EXPECT_EQ(game.current(), 2);
  EXPECT_EQ(game.phase(), Game::Phase::Roll);
  game.Leave(3);
  EXPECT_TRUE(game.EndTurn(2));
  EXPECT_EQ(game.current(), 0);
}

}  // namespace
}  // namespace ludo_rules_test
