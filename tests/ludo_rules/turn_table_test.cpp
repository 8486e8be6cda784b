// A turn's decisions, the bot script and counter, seats, prizes, finishing and win rates.
#include <gtest/gtest.h>

#include "fixtures.hpp"

namespace ludo_rules_test {
namespace {

// A die of 0 asks for the cycle 1 to 6, where entry i is 1 + i % 6; any other value fills the
// whole list. The delays grow by 0.01, so a test can tell which entry was read.
BotScript Script(int entries, int die = 6) {
  BotScript script;
  for (int i = 0; i < entries; ++i) {
    script.dice.push_back(die == 0 ? 1 + i % 6 : die);
    script.delays.push_back(2.0f + 0.01f * static_cast<float>(i));
  }
  return script;
}

// The joint's row lists both of its pawns as movable but still counts as one choice, so the kind
// is Forced although the list holds two. A caller must not take the length of the list for the
// number of choices.
TEST(LudoRollDecision, Cases) {
  struct Case {
    const char* what;
    Board board;
    std::vector<int> dice;  // thrown in this turn, the last one decides
    RollDecision::Kind kind;
    int movable;
    PawnRef forced;
    bool sixRollsAgain;
  };
  const Case cases[] = {
      {"four pawns in the yard on a 6: all four, the player taps", Fixture(RuleSet::Classic, 2, {}), {6}, RollDecision::Kind::Choose, 4, {}, true},
      {"the third 6 ends the turn", Fixture(RuleSet::Classic, 2, {{0, 0, 10}}), {6, 6, 6}, RollDecision::Kind::ThirdSix, 0, {}, false},
      {"a 5 between resets the count",
       Fixture(RuleSet::Classic, 2, {{0, 0, 1}, {0, 1, kHomePosition}, {0, 2, kHomePosition}, {0, 3, kHomePosition}}), {6, 5, 6, 6}, RollDecision::Kind::Forced, 1, {0, 0}, true},
      {"nothing can move", Fixture(RuleSet::Classic, 2, {}), {3}, RollDecision::Kind::NoMove, 0, {}, false},
      {"one pawn can: it moves at once",
       Fixture(RuleSet::Classic, 2, {{0, 0, kHomePosition}, {0, 1, kHomePosition}, {0, 2, kHomePosition}}), {6}, RollDecision::Kind::Forced, 1, {0, 3}, true},
      {"a joint as the only choice moves by its non-main pawn",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}}), {4}, RollDecision::Kind::Forced, 2, {0, 0}, false},
  };
  for (const Case& c : cases) {
    int sixes = 0;
    RollDecision decision;
    // DecideRoll keeps the run of sixes in the variable passed to it, which must live through the
    // whole turn. For 6, 5, 6, 6 the 5 sets it back, so the last throw is only the second 6 in a
    // row.
    for (const int die : c.dice) decision = DecideRoll(c.board, 0, die, sixes);
    EXPECT_EQ(decision.kind, c.kind) << c.what;
    EXPECT_EQ(static_cast<int>(decision.movable.size()), c.movable) << c.what;
    if (c.kind == RollDecision::Kind::Forced) {
      EXPECT_EQ(decision.forced, c.forced) << c.what;
    }
    EXPECT_EQ(decision.sixRollsAgain, c.sixRollsAgain) << c.what;
  }
}

TEST(LudoBotScript, EmptyOrShortScriptsGiveNothingAndNeverDivideByZero) {
  struct Case {
    const char* text;
    bool playable;
  };
  // The rows hold bare pointers to text, so this string must outlive the table.
  const std::string whole = WriteBotScript(Script(100));
  const Case cases[] = {
      {"", false}, {";", false}, {"6,6,6", false}, {"6;2.0", false}, {"x;y", false},
      {whole.c_str(), true},
  };
  for (const Case& c : cases) {
    const BotScript script = ReadBotScript(c.text);
    EXPECT_EQ(script.Playable(), c.playable) << c.text;
    BotCounter counter;
    // An unplayable script gives an empty result for both the delay and the die. The entry is
    // found modulo the length of the list, which would divide by zero on an empty one.
    EXPECT_EQ(counter.TakeDelay(script).has_value(), c.playable) << c.text;
    EXPECT_EQ(counter.Die(script).has_value(), c.playable) << c.text;
  }
  BotScript badDie = Script(100);
  // One die outside 1 to 6 makes the whole script unplayable, not just its own entry.
  badDie.dice[40] = 0;
  EXPECT_FALSE(badDie.Playable());
}

// From 98 the delay comes from entry 99 and moves the counter to 99. The die then reads (99 + 1) %
// 100 = 0 without moving it. Only TakeDelay advances, so leaving out or repeating a think time
// shifts all later dice.
TEST(LudoBotScript, TheCounterTakesEntryCounterPlusOneModuloTheLists) {
  BotScript script = Script(100, 0);  // dice 1, 2, 3, ...
  BotCounter counter(98);
  EXPECT_FLOAT_EQ(*counter.TakeDelay(script), script.delays[99]);
  EXPECT_EQ(counter.value(), 99);
  EXPECT_EQ(*counter.Die(script), script.dice[0]);  // wraps
  EXPECT_FLOAT_EQ(*counter.TakeDelay(script), script.delays[0]);
  EXPECT_EQ(*counter.Die(script), script.dice[1]);
  // The texts read back the same whatever the device's language.
  EXPECT_EQ(WriteBotScript(ReadBotScript(WriteBotScript(script))), WriteBotScript(script));
}

// In ASCII capitals come before the underscore and small letters after it, so the bots sit between
// "B02" and "a9". Many locales would sort these ids differently, and devices would then disagree
// about who has which seat.
TEST(LudoSeats, OrderIsByBytesNotByLocale) {
  EXPECT_EQ(SeatOrder({"b71", "B02", "_BOT0", "a9", "_BOT1"}), (std::vector<std::string>{"B02", "_BOT0", "_BOT1", "a9", "b71"}));
  EXPECT_TRUE(IsBotId("_BOT2"));
  EXPECT_FALSE(IsBotId("BOT"));
}

TEST(LudoSeats, ColoursAndCornersAgreeOnEveryDevice) {
  struct Case {
    int seats;
    std::vector<int> colours;
  };
  // Two players get colours 0 and 2, which puts them on opposite corners of the board.
  const Case cases[] = {{2, {0, 2}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    for (int seat = 0; seat < c.seats; ++seat) EXPECT_EQ(SeatColour(seat, c.seats), c.colours[seat]) << c.seats;
    // Each device sees its own seat at the bottom; the others keep their places around it.
    for (int me = 0; me < c.seats; ++me) {
      EXPECT_EQ(ScreenCorner(SeatColour(me, c.seats), SeatColour(me, c.seats)), 0);
      for (int a = 0; a < c.seats; ++a) {
        const int b = (a + 1) % c.seats;
        // Only differences between neighbours are compared, so the board may be turned but not
        // mirrored or reordered. The 4 is added because % keeps a negative sign in C++: from
        // colour 2 to colour 0 is -2, which becomes 2.
        const int onScreen = ScreenCorner(SeatColour(b, c.seats), SeatColour(me, c.seats)) -
                             ScreenCorner(SeatColour(a, c.seats), SeatColour(me, c.seats));
        EXPECT_EQ((onScreen + 4) % 4, (SeatColour(b, c.seats) - SeatColour(a, c.seats) + 4) % 4);
      }
    }
  }
}

// The search wraps past the last seat, from 3 to 0. It gives -1 when no seat is active, so a
// caller must test the result before indexing the seats with it.
TEST(LudoSeats, TheNextActiveSeatSkipsDepartedAndFinishedSeats) {
  Board board = Fixture(RuleSet::Classic, 4, {});
  RemoveSeat(board, 2);
  EXPECT_EQ(NextActiveSeat(board, 1), 3);
  EXPECT_EQ(NextActiveSeat(board, 3), 0);
  board.seats[0].active = false;
  EXPECT_EQ(NextActiveSeat(board, 3), 1);
  board.seats[1].active = board.seats[3].active = false;
  EXPECT_EQ(NextActiveSeat(board, 3), -1);
}

// In each row the two prizes add up to all the stakes paid: four seats at 500 make 2000, split
// into 1500 and 500. The third place wins nothing at any table size.
TEST(LudoPrizes, BySeats) {
  struct Case {
    int seats;
    std::int64_t first, second;
  };
  const Case cases[] = {{4, 1500, 500}, {3, 1000, 500}, {2, 1000, 0}, {1, 500, 0}};
  for (const Case& c : cases) {
    const Prizes prizes = PrizesFor(c.seats, 500);
    EXPECT_EQ(prizes.first, c.first) << c.seats;
    EXPECT_EQ(prizes.second, c.second) << c.seats;
    EXPECT_EQ(PrizeOfPlace(prizes, 3), 0);
  }
}

// Finish returns the place, or 0 for a seat already placed. CloseIfOver returns the seat it
// placed, or -1 while more than one is still playing. Seat 2 finishes first, seat 0 leaves without
// a place, seat 3 comes second, and only then is seat 1 alone and put third.
TEST(LudoFinishing, TheLastSeatPlayingTakesTheNextPlaceAndDeparturesTakeNone) {
  Board board = Fixture(RuleSet::Classic, 4, {});
  FinishingOrder order;
  EXPECT_EQ(order.Finish(board, 2), 1);
  EXPECT_EQ(order.Finish(board, 2), 0);  // once only
  EXPECT_EQ(order.CloseIfOver(board), -1);
  RemoveSeat(board, 0);
  EXPECT_EQ(order.CloseIfOver(board), -1);
  EXPECT_EQ(order.Finish(board, 3), 2);
  EXPECT_EQ(order.CloseIfOver(board), 1);
  EXPECT_EQ(order.seats(), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(order.Over(board));
}

TEST(LudoWinRate, Texts) {
  struct Case {
    std::int64_t wins, played;
    const char* text;
  };
  // Exact halves go to the even number: 1 of 8 is 12.5 and shows 12%, 3 of 8 is 37.5 and shows
  // 38%. With no games played the text is "0%", even if wins are recorded, so nothing is divided
  // by zero.
  const Case cases[] = {{250, 500, "50%"}, {1, 8, "12%"}, {3, 8, "38%"}, {0, 0, "0%"}, {0, 10, "0%"}, {5, 0, "0%"}, {7, 7, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(WinRateText(c.wins, c.played), c.text) << c.wins << "/" << c.played;
}

}  // namespace
}  // namespace ludo_rules_test
