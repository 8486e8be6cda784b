/*
 * Checks the table protocol without a room service: match names are parsed and printed back,
 * single events are judged by code, payload, sender and master flag, and the bots' script is split
 * and measured. The first two tests push rows of cases through one loop, so a new rule is covered
 * by adding a row. The script test changes the locale of the whole process and sets it back before
 * its first ASSERT, because a failed ASSERT leaves the test at once.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "backend/ludo_protocol.hpp"

namespace backend::ludo {
namespace {

struct MatchCase {
  const char* text;
  bool valid;
  // In order the mode (Classic 0, Master 1, Quick 2), the table size (two seats 0, four seats 1)
  // and the stake. Rows that are not valid leave it empty, and it is not compared.
  MatchName parsed;
};

TEST(LudoMatchName, OnlyRandomTablesAtTheEightStakes) {
  const MatchCase cases[] = {
      {"MasterFourPlayer10000", true, {1, 1, 10000}},
      {"ClassicTwoPlayer500", true, {0, 0, 500}},
      {"QuickTwoPlayer5000000", true, {2, 0, 5000000}},
      {"ClassicTwoPlayer501", false, {}},       // a stake off the list
      {"ClassicTwoPlayer0500", false, {}},
      {"ClassicTwoPlayer+500", false, {}},
      {"ClassicTwoPlayer", false, {}},
      {"ClassicPrivate500", false, {}},         // a private room is never matched at random
      {"classicTwoPlayer500", false, {}},
      {"ClassicTwoPlayer500 ", false, {}},
      {"ClassicTwoPlayer15000000", false, {}},  // the game's stake before a choice is made
  };
  for (const MatchCase& row : cases) {
    const auto parsed = ParseMatchName(row.text);
    EXPECT_EQ(parsed.has_value(), row.valid) << row.text;
    // Both conditions matter: a name wrongly refused must not be dereferenced, and one wrongly
    // accepted has no expected value to compare with.
    if (parsed && row.valid) {
      EXPECT_EQ(*parsed, row.parsed) << row.text;
      // The round trip pins one spelling per table: "ClassicTwoPlayer0500" read as 500 would print
      // without the zero.
      EXPECT_EQ(MatchNameText(*parsed), row.text);
    }
  }
}

struct EventCase {
  int code;
  Payload kind;
  long long integer;
  const char* text;
  bool fromMaster;
  // True when EventRefusal gives no reason, so the event would go on to the others.
  bool relayed;
};

TEST(LudoEventRules, SenderAndValuesAreChecked) {
  const EventCase cases[] = {
      {50, Payload::Text, 0, "6;3", false, false},        // the service throws every die
      {50, Payload::Text, 0, "7;0", false, false},        // no die shows 7
      {50, Payload::Text, 0, "3;4", false, false},        // no fifth seat
      {50, Payload::Text, 0, "3", false, false},
      {50, Payload::Integer, 3, "", false, false},
      {51, Payload::Text, 0, "3;1;6", false, true},
      {51, Payload::Text, 0, "4;1;6", false, false},      // no fifth pawn
      {52, Payload::Text, 0, "1;2", true, false},         // never raised by a client
      {171, Payload::None, 0, "", true, true},
      {171, Payload::None, 0, "", false, false},          // only the master starts a game
      {173, Payload::None, 0, "", false, false},
      {174, Payload::None, 0, "", true, true},
      {172, Payload::Integer, 2, "", false, true},
      {172, Payload::Integer, 9, "", false, false},
      {175, Payload::Text, 0, ";D;AAAA0000BBBB1111", false, true},  // a phrase keeps its ";"
      {175, Payload::Text, 0, "Hi;CCCC0000BBBB1111", false, false}, // says it is someone else
      {176, Payload::Text, 0, "71;AAAA0000BBBB1111", false, true},
      {176, Payload::Text, 0, "72;AAAA0000BBBB1111", false, false},
      {177, Payload::Text, 0, "AAAA0000BBBB1111;Guest 1;CCCC0000BBBB1111", false, true},
      {177, Payload::Text, 0, "CCCC0000BBBB1111;Guest 1;AAAA0000BBBB1111", false, false},
      {178, Payload::Text, 0, "AAAA0000BBBB1111", false, true},
      {178, Payload::Text, 0, "CCCC0000BBBB1111", false, false},
      {179, Payload::Integer, 0, "", false, true},
      {179, Payload::Integer, 1, "", false, false},
      {192, Payload::Integer, 1, "", false, true},
      {198, Payload::None, 0, "", true, true},
      {200, Payload::None, 0, "", true, false},           // no such event
  };
  for (const EventCase& row : cases) {
    const EventPayload payload{.kind = row.kind, .integer = row.integer, .text = row.text};
    // The sender is the same in each row, so a text with CCCC0000BBBB1111 in the sender's place
    // must be refused. Event 177 may still carry that id last, where it names the player who is
    // asked.
    const auto refusal = EventRefusal(row.code, payload, "AAAA0000BBBB1111", row.fromMaster);
    EXPECT_EQ(!refusal.has_value(), row.relayed) << row.code << " " << row.text << ": " << refusal.value_or("relayed");
  }
}

// An empty text gives no parts, and a separator at the very end adds none: "1,2," gives "1" and
// "2".
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// A locale whose decimal separator is a comma; the test is skipped where none is installed.
const char* CommaLocale() {
  // setlocale returns null and changes nothing for a name that is not installed. A hit stays in
  // force after the return, so the caller has to restore the locale.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name)) return name;
  }
  return nullptr;
}

TEST(LudoBotScript, HundredDiceThenHundredTimesWithADecimalPoint) {
  // Must run before the script is written: a number printed with the locale's comma would turn 2.3
  // into "2,3", and the split below would count more than 100 times.
  const char* comma = CommaLocale();
  std::mt19937_64 random(7);
  const std::string script = BotScript(random);
  std::setlocale(LC_ALL, "C");
  if (!comma) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked under C only";
  const auto lists = SplitOn(script, ';');
  ASSERT_EQ(lists.size(), 2u);
  const auto dice = SplitOn(lists[0], ',');
  const auto times = SplitOn(lists[1], ',');
  ASSERT_EQ(dice.size(), 100u);
  ASSERT_EQ(times.size(), 100u);
  for (const std::string& die : dice) {
    EXPECT_GE(std::stoi(die), 1);
    EXPECT_LE(std::stoi(die), 6);
  }
  for (const std::string& time : times) {
    EXPECT_EQ(time.find(','), std::string::npos);
    std::istringstream in(time);
    // The classic locale reads "." as the decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    double seconds = 0;
    in >> seconds;
    EXPECT_GE(seconds, 2.0) << time;
    EXPECT_LE(seconds, 2.5) << time;
  }
}

TEST(LudoBotScript, FixedDiceComeInTurn) {
  std::mt19937_64 random(1);
  const std::vector<int> dice = {6, 1};
  const auto lists = SplitOn(BotScript(random, dice), ';');
  // The two fixed dice are repeated in order to fill the list, so the third die is 6 again.
  EXPECT_TRUE(lists[0].starts_with("6,1,6,1,"));
}

}  // namespace
}  // namespace backend::ludo
