// The small rules of the lobby's social screens, as tables: names shortened for a row, the online
// status a row shows, pack ownership, store prices, and which chat messages are invitations.
#include <gtest/gtest.h>

#include <string>

#include "app_run.hpp"
#include "ludo/lobby/facebook_friends_menu.hpp"
#include "ludo/lobby/photon_chat_listener.hpp"
#include "ludo/lobby/store_window.hpp"
#include "ludo/room_codecs.hpp"

namespace {

using namespace ludomultiplayer;

// The cut falls between 13 and 14 characters: "Thirteen_char" has 13 and stays whole,
// "Fourteen_chars" has 14 and keeps its first 12. The last row has 14 letters that each take two
// bytes in UTF-8, so a count by bytes would cut it too early, or in the middle of a letter.
TEST(LudoSocialTables, NamesLongerThanThirteenCharactersKeepTwelveAndDots) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"", ""},
      {"ann", "ann"},
      {"Thirteen_char", "Thirteen_char"},
      {"Fourteen_chars", "Fourteen_cha..."},
      {"Alexandrina_Valerie", "Alexandrina_..."},
      {"Äöüäöüäöüäöüäö", "Äöüäöüäöüäöü..."},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenedName(c.name), c.shown) << c.name;
}

// The quotes are part of the match. A search for the bare digit 1 would find it inside ";'10'" and
// give pack 1 to an owner of pack 10. An empty record and the word "error" own nothing.
TEST(LudoSocialTables, OwnershipIsTheQuotedIndexInTheRecordsText) {
  const struct {
    std::string owned;
    int index;
    bool owns;
  } cases[] = {{"", 0, false}, {";'0'", 0, true}, {";'10'", 1, false}, {";'10'", 10, true}, {";'1';'5'", 5, true}, {"error", 0, false}};
  for (const auto& c : cases) EXPECT_EQ(OwnsPack(c.owned, c.index), c.owns) << c.owned << " " << c.index;
}

// Groups of three are counted from the right, so 250000 reads "250 000", and a price below a
// thousand gets no gap.
TEST(LudoSocialTables, PricesShowTheirThousandsApart) {
  const struct {
    long long price;
    std::string shown;
  } cases[] = {{1000, "1 000"}, {5000, "5 000"}, {250000, "250 000"}, {100, "100"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(GroupedCoins(c.price), c.shown);
}

// The stake is the third field and must fit an int without a sign: words, -5 and 99999999999 turn
// the whole message down. The room stays text, because reading "01234567" as a number would lose
// its leading zero.
TEST(LudoSocialTables, AnInvitationHasFourFieldsAndAWholeStake) {
  const struct {
    std::string text;
    bool invitation;
    int stake;
    std::string room;
  } cases[] = {
      {"INVITE_TO_PLAY_PRIVATE;Asha;500;01234567", true, 500, "01234567"},
      {"INVITE_TO_PLAY_PRIVATE;Asha;500", false, 0, ""},
      {"INVITE_TO_PLAY_PRIVATE;Asha;lots;01234567", false, 0, ""},
      {"INVITE_TO_PLAY_PRIVATE;Asha;-5;01234567", false, 0, ""},
      {"INVITE_TO_PLAY_PRIVATE;Asha;99999999999;01234567", false, 0, ""},
      {"hello;Asha;500;01234567", false, 0, ""},
  };
  for (const auto& c : cases) {
    const auto read = ReadInvitation(c.text);
    EXPECT_EQ(read.has_value(), c.invitation) << c.text;
    // EXPECT_EQ lets the loop go on after a failure, so an empty result must not be dereferenced
    // here.
    if (read && c.invitation) {
      EXPECT_EQ(read->stake, c.stake);
      EXPECT_EQ(read->room, c.room);
    }
  }
}

// The steps share one row, so each expectation rests on the step before it: status 1 after 2 still
// shows "Online", and 7 after 0 still shows "Offline".
TEST(LudoSocialTables, OnlyStatusesZeroAndTwoChangeARow) {
  AppRun app;
  auto& row = app->activeScene()->CreateObject("row");
  auto& script = row.AddComponent<PlayFabFriendScript>();
  // SetStatus shows its result through these two pointers, so they are set before the first step.
  script.statusIndicator = &row.AddComponent<engine::Image>();
  script.statusIndicatorText = &row.AddComponent<engine::Text>();
  script.statusIndicatorText->text = "Offline";
  const struct {
    int status;
    std::string text;
    float green;
  } steps[] = {{2, "Online", 1}, {1, "Online", 1}, {0, "Offline", 0}, {7, "Offline", 0}, {2, "Online", 1}};
  for (const auto& step : steps) {
    script.SetStatus(step.status);
    EXPECT_EQ(script.statusIndicatorText->text, step.text) << step.status;
    EXPECT_EQ(script.statusIndicator->color.g, step.green) << step.status;
  }
}

}  // namespace
