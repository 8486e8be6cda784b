// The texts the Ludo devices share and show: one table per rule.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "engine/testing/test_run.hpp"
#include "ludo/room_codecs.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/my_player_data.hpp"

namespace {

using namespace ludomultiplayer;

// The number format of a language that writes 2,4 for 2.4.
struct CommaDecimal : std::numpunct<char> {
  // Replaces only the decimal point; the other number rules stay those of the base class.
  char do_decimal_point() const override { return ','; }
};

// A quoted local part and a bracketed numeric host are accepted too. Most refused rows change one
// detail of an accepted address, so a failing row points to the rule that broke.
TEST(LudoCodecs, TheRegistrationDialogsEmailRule) {
  struct Case {
    const char* email;
    bool valid;
  };
  const Case cases[] = {
      {"asha@example.com", true},       {"a@b.co", true},
      {"first.last@mail.example.in", true}, {"a_b-c+d@x.org", true},
      {"\"quoted name\"@example.com", true}, {"user@[192.168.1.10]", true},
      {"Asha@example.com", false},       // an upper-case first letter
      {"asha.@example.com", false},      // the local part ends with a dot
      {"as..ha@example.com", false},     // two dots in a row
      {"asha@example", false},           // no top-level label
      {"asha@example.c", false},         // a last label of one letter
      {"asha@example.abcdefghijklmnopqrstuvwxy", false},  // of 25
      {"asha@Example.com", false},       // a label starting upper-case
      {"ashaexample.com", false},        {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidEmail(c.email), c.valid) << c.email;
}

TEST(LudoCodecs, StakeLabelsMatchTheirValuesIndexForIndex) {
  const std::pair<int, const char*> rows[] = {{500, "500"}, {2000, "2000"}, {10000, "10k"}, {50000, "50k"},
                                              {250000, "250k"}, {1000000, "1M"}, {2000000, "2M"}, {5000000, "5M"}};
  // Checked first because the loop indexes the list by row. A stake and its label share an index,
  // such as 10000 and "10k" at 2, so a value added to one list alone would shift every label after
  // it.
  ASSERT_EQ(StaticStrings::bidValues.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(StaticStrings::bidValues[i], rows[i].first);
    EXPECT_EQ(StaticStrings::bidValuesStrings[i], rows[i].second);
  }
}

// The name has no separators and spells the stake in plain digits, not as its label: 10000 and not
// "10k".
TEST(LudoCodecs, MatchNamesRunModeKindAndStakeTogether) {
  EXPECT_EQ(MatchName(MyGameMode::Master, MyGameType::FourPlayer, 10000), "MasterFourPlayer10000");
  EXPECT_EQ(MatchName(MyGameMode::Classic, MyGameType::TwoPlayer, 500), "ClassicTwoPlayer500");
  EXPECT_EQ(MatchName(MyGameMode::Quick, MyGameType::TwoPlayer, 5000000), "QuickTwoPlayer5000000");
}

TEST(LudoCodecs, TheBotScriptReadsTheSameUnderACommaDecimalLocale) {
  engine::testing::TestRun t;
  // The length of 20 used here gives 100 rolls and 100 delays.
  const BotScript drawn = DrawBotScript(20);
  ASSERT_EQ(drawn.dice.size(), 100u);
  ASSERT_EQ(drawn.delays.size(), 100u);
  for (float delay : drawn.delays) {
    EXPECT_GE(delay, 2.0f);
    EXPECT_LE(delay, 2.5f);
  }
  const std::string text = WriteBotScript(drawn);
  // A device whose language writes 2,4 for 2.4 must still read and write 2.4.
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  const std::string saved = before ? before : "C";
  // Sets the locale for the C library's number functions. If the machine lacks it, the call
  // returns null and changes nothing.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where the machine has it
  // Sets the locale for C++ streams and needs no installed language. The locale object owns the
  // facet and deletes it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const BotScript read = ReadBotScript(text);
  const std::string again = WriteBotScript(read);
  // Both locales go back before the checks, so a failed expectation cannot leave the comma format
  // on for later tests.
  std::locale::global(previous);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(read.dice, drawn.dice);
  // Floats are compared exactly, so the text must carry enough digits to give back the same value.
  EXPECT_EQ(read.delays, drawn.delays);
  EXPECT_EQ(again, text);
  // Delays follow the semicolon, parted by commas, so the first comma after it must end the first
  // delay. A delay of 2.4 takes three characters; written as "2,4" the comma would come after one.
  EXPECT_EQ(text.find(',', text.find(';')) - text.find(';') - 1, DecimalText(drawn.delays[0]).size());
  // An unreadable entry becomes 0 and keeps its place, so the entries after it do not move up.
  EXPECT_EQ(ReadBotScript("6,x;2.5,zz").dice, (std::vector<int>{6, 0}));
  EXPECT_EQ(ReadBotScript("6,x;2.5,zz").delays, (std::vector<float>{2.5f, 0.f}));
}

TEST(LudoCodecs, TheCoinsCounterGroupsThousandsBySpaces) {
  // Groups are counted from the right, so 12500 splits into 12 and 500, and 1000 is the smallest
  // amount with a space.
  const std::pair<long long, const char*> rows[] = {
      {0, "0"}, {5, "5"}, {999, "999"}, {1000, "1 000"}, {12500, "12 500"}, {2500000, "2 500 000"}, {1000000000, "1 000 000 000"}};
  for (const auto& [coins, shown] : rows) EXPECT_EQ(GroupedCoins(coins), shown) << coins;
}

}  // namespace

namespace {

TEST(LudoCodecs, AnAvatarIndexTheTableLacksGivesTheDefaultAvatar) {
  // The whole text must be a number in range: 11 is accepted and 12 is not, a trailing space
  // spoils "3 ", and 99999999999 is too large for a 32-bit int.
  const std::pair<const char*, const char*> rows[] = {{"3", "avatar3"}, {"11", "avatar11"}, {"12", "avatar0"},
                                                      {"-1", "avatar0"}, {"x", "avatar0"}, {"", "avatar0"},
                                                      {"99999999999", "avatar0"}, {"3 ", "avatar0"}};
  for (const auto& [index, avatar] : rows) EXPECT_EQ(ludomultiplayer::StaticGameVariablesController::Avatar(index), avatar) << index;
  // Digits followed by letters count as no number at all, so the result is 0 and not 12.
  EXPECT_EQ(ludomultiplayer::MyPlayerData({{"Coins", "12abc"}}, false).GetCoins(), 0);
  // A record without a name shows this text instead of an empty one.
  EXPECT_EQ(ludomultiplayer::MyPlayerData({}, false).GetPlayerName(), "Error");
}

}  // namespace
