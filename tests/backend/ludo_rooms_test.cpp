/*
 * Drives LudoRooms directly: connecting, creating, finding and joining rooms, raising events,
 * polling and leaving. There are no callbacks for records or packs, so coins only decide who may
 * enter and nothing is charged. Deliveries are numbered for each ticket, and Read passes the last
 * number back on the next poll, which is how the service learns what it may forget. Time passes
 * only when a test moves the clock, so silence and the limit on wrong codes can be tested without
 * waiting.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "backend/ludo_rooms.hpp"

namespace backend::ludo {
namespace {

// Players "A" to "D" with their tokens and coins, on a clock the test moves.
class LudoRoomsTest : public ::testing::Test {
 protected:
  LudoRoomsTest()
      : rooms_({.packageId = "com.corvane.jubble",
                .clock = [this] { return nowMs_; },
                .tokens = [this](const std::string& id, const std::string& token) { return tokens_.contains(id) && tokens_[id] == token; },
                .coins = [this](const std::string& id) -> std::optional<std::int64_t> {
                  // An unknown player has no balance at all, which differs from having 0 coins.
                  if (!coins_.contains(id)) return std::nullopt;
                  return coins_[id];
                },
                .records = nullptr,
                .packs = nullptr}) {
    for (const char* id : {"A", "B", "C", "D"}) {
      tokens_[id] = std::string("token-") + id;
      coins_[id] = 5000;
    }
    // Keeps room codes, bots and first seats the same in each run.
    rooms_.Seed(3);
  }

  std::string Connect(const std::string& id) {
    const Outcome outcome = rooms_.Connect(id, tokens_[id], "1.0_com.corvane.jubble");
    EXPECT_TRUE(outcome.accepted) << outcome.reason;
    // Falls back to an empty ticket, so a refused connection shows as a failed expectation and not
    // as an exception.
    return outcome.detail.value("ticket", "");
  }

  // The kinds delivered to `ticket` since its last read.
  std::vector<std::string> Kinds(const std::string& ticket) {
    // Uses up the deliveries as Read does; a second call returns only what came later.
    std::vector<std::string> kinds;
    for (const auto& delivery : Read(ticket)) kinds.push_back(delivery.at("kind"));
    return kinds;
  }

  // The poll also shows the service that the player is still there, which the test of silent
  // members relies on.
  nlohmann::json Read(const std::string& ticket) {
    const Outcome outcome = rooms_.Poll(ticket, read_[ticket]);
    EXPECT_TRUE(outcome.accepted) << outcome.reason;
    const nlohmann::json deliveries = outcome.detail.value("deliveries", nlohmann::json::array());
    if (!deliveries.empty()) read_[ticket] = deliveries.back().at("number");
    return deliveries;
  }

  std::int64_t nowMs_ = 1'000'000;
  std::map<std::string, std::string> tokens_;
  std::map<std::string, std::int64_t> coins_;
  std::map<std::string, std::int64_t> read_;
  // Must stay last: its callbacks read the clock and maps above.
  LudoRooms rooms_;
};

TEST_F(LudoRoomsTest, ConnectChecksTokenAndVersion) {
  EXPECT_EQ(rooms_.Connect("A", "token-B", "1.0_com.corvane.jubble").reason, "wrong token");
  EXPECT_EQ(rooms_.Connect("A", "", "1.0_com.corvane.jubble").reason, "wrong token");
  EXPECT_EQ(rooms_.Connect("A", "token-A", "1.0_com.other.app").reason, "wrong application version");
  // Z has no token on record and gets the same reason as a wrong token.
  EXPECT_EQ(rooms_.Connect("Z", "token-Z", "1.0_com.corvane.jubble").reason, "wrong token");
  EXPECT_FALSE(rooms_.Poll("made-up ticket", 0).accepted);
}

TEST_F(LudoRoomsTest, SecondPlayerJoinsTheFirstsRandomRoomWhichThenCloses) {
  const std::string a = Connect("A");
  const std::string b = Connect("B");
  EXPECT_EQ(rooms_.JoinRandom(a, "ClassicTwoPlayer500").reason, "no room found");
  ASSERT_TRUE(rooms_.CreateRandom(a, "ClassicTwoPlayer500", 2).accepted);
  const nlohmann::json created = Read(a).at(0);
  EXPECT_EQ(created.at("kind"), "created");
  EXPECT_EQ(created.at("properties").at("m"), "ClassicTwoPlayer500");
  // A two-seat table has seats 0 and 1, so the first seat must be one of them.
  EXPECT_GE(created.at("properties").at("fp").get<int>(), 0);
  EXPECT_LE(created.at("properties").at("fp").get<int>(), 1);
  EXPECT_EQ(rooms_.Lobby(b).detail.at("rooms").size(), 1u);

  ASSERT_TRUE(rooms_.JoinRandom(b, "ClassicTwoPlayer500").accepted);
  const nlohmann::json joined = Read(b).at(0);
  EXPECT_EQ(joined.at("properties"), created.at("properties"));  // both read the same bots and first seat
  EXPECT_EQ(joined.at("master"), "A");
  EXPECT_EQ(Kinds(a), std::vector<std::string>{"player_joined"});
  // Two of two seats are taken, so the room is gone from the lobby, and a third player looking for
  // the same table finds nothing.
  EXPECT_EQ(rooms_.Lobby(b).detail.at("rooms").size(), 0u);
  const std::string c = Connect("C");
  EXPECT_EQ(rooms_.JoinRandom(c, "ClassicTwoPlayer500").reason, "no room found");
}

TEST_F(LudoRoomsTest, RefusedShortOfCoinsOrOffTheStakes) {
  const std::string a = Connect("A");
  // The stake is read from the name: 10000 against the 5000 coins each player starts with.
  EXPECT_EQ(rooms_.CreateRandom(a, "ClassicTwoPlayer10000", 2).reason, "not enough coins");
  EXPECT_EQ(rooms_.JoinRandom(a, "ClassicTwoPlayer10000").reason, "not enough coins");
  EXPECT_EQ(rooms_.CreatePrivate(a, 10000, 0).reason, "not enough coins");
  EXPECT_EQ(rooms_.CreatePrivate(a, 1234, 0).reason, "not a stake of the game");
  EXPECT_EQ(rooms_.CreateRandom(a, "ClassicTwoPlayer1234", 2).reason, "not a table of the game");
  EXPECT_EQ(rooms_.CreateRandom(a, "ClassicTwoPlayer500", 3).reason, "a table has 2 or 4 seats");

  // B needs enough for the stake just to open the room; A is then measured against the same stake
  // when joining.
  coins_["B"] = 20000;
  const std::string b = Connect("B");
  ASSERT_TRUE(rooms_.CreatePrivate(b, 10000, 1).accepted);
  const std::string code = Read(b).at(0).at("room");
  EXPECT_EQ(rooms_.JoinByName(a, code).reason, "not enough coins");
}

TEST_F(LudoRoomsTest, PrivateCodesAreEightDigitsUnlistedAndFoundOnlyByCode) {
  std::set<std::string> codes;
  for (const char* id : {"A", "B", "C"}) {
    const std::string ticket = Connect(id);
    ASSERT_TRUE(rooms_.CreatePrivate(ticket, 500, 2).accepted);
    const std::string code = Read(ticket).at(0).at("room");
    EXPECT_EQ(code.size(), 8u);
    // Finding no character outside the digits means the code is all digits. It is kept as text, so
    // leading zeros count towards the eight.
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    codes.insert(code);
  }
  // A set drops repeats, so three entries mean three different codes.
  EXPECT_EQ(codes.size(), 3u);
  const std::string d = Connect("D");
  // The three rooms are open and have space, yet the lobby shows none of them.
  EXPECT_TRUE(rooms_.Lobby(d).detail.at("rooms").empty());
  const nlohmann::json found = rooms_.FindPrivate(d, *codes.begin()).detail.at("rooms");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.at(0).at("pc"), 500);
  EXPECT_EQ(found.at(0).at("rt"), 2);
  EXPECT_TRUE(rooms_.JoinByName(d, *codes.begin()).accepted);
}

TEST_F(LudoRoomsTest, EleventhWrongCodeInAMinuteIsRefused) {
  const std::string a = Connect("A");
  // A wrong code is still an accepted call with nothing found; it only counts towards the limit.
  // These are ten codes, "00000000" to "00000009".
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(rooms_.FindPrivate(a, "0000000" + std::to_string(i)).accepted) << i;
  EXPECT_EQ(rooms_.FindPrivate(a, "00000010").reason, "too many wrong codes");
  // A full minute after the wrong codes, they no longer count and the next one is let through.
  nowMs_ += 60'000;
  EXPECT_TRUE(rooms_.FindPrivate(a, "00000011").accepted);
}

TEST_F(LudoRoomsTest, EventsReachTheOthersInOrderNeverTheSender) {
  coins_["A"] = coins_["B"] = coins_["C"] = coins_["D"] = 5000;
  const std::string a = Connect("A");
  ASSERT_TRUE(rooms_.CreateRandom(a, "QuickFourPlayer500", 4).accepted);
  std::vector<std::string> others;
  for (const char* id : {"B", "C", "D"}) {
    others.push_back(Connect(id));
    ASSERT_TRUE(rooms_.JoinRandom(others.back(), "QuickFourPlayer500").accepted);
  }
  // Clears the joining deliveries, so the counts below cover only the two events raised.
  for (const std::string& ticket : others) Read(ticket);
  Read(a);
  // The table's talk needs a table (see the referee's tests): a friend request and the menu's 192.
  ASSERT_TRUE(rooms_.Raise(a, 177, {.kind = Payload::Text, .integer = 0, .text = "A;Asha;B"}).accepted);
  ASSERT_TRUE(rooms_.Raise(a, 192, {.kind = Payload::Integer, .integer = 1, .text = {}}).accepted);
  EXPECT_TRUE(Read(a).empty());
  for (const std::string& ticket : others) {
    const nlohmann::json got = Read(ticket);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got.at(0).at("code"), 177);
    EXPECT_EQ(got.at(0).at("payload"), "A;Asha;B");
    EXPECT_EQ(got.at(0).at("sender"), "A");
    EXPECT_EQ(got.at(1).at("code"), 192);
  }
  // others[0] is B, who joined after A and so is not the master.
  EXPECT_EQ(rooms_.Raise(others[0], 174, {}).reason, "only the room's master raises this event");
  const nlohmann::json refused = Read(others[0]);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused.at(0).at("kind"), "refused");
  // C hears nothing of B's refused event.
  EXPECT_TRUE(Read(others[1]).empty());
}

TEST_F(LudoRoomsTest, MasterIsTheLongestPresentAndASilentMemberDropsOut) {
  const std::string a = Connect("A");
  const std::string b = Connect("B");
  const std::string c = Connect("C");
  ASSERT_TRUE(rooms_.CreatePrivate(a, 500, 0).accepted);
  const std::string code = Read(a).at(0).at("room");
  ASSERT_TRUE(rooms_.JoinByName(b, code).accepted);
  ASSERT_TRUE(rooms_.JoinByName(c, code).accepted);
  Read(b);
  Read(c);
  // A may now be silent for 200 ms at most.
  ASSERT_TRUE(rooms_.SetBackgroundTimeout(a, 0.2).accepted);
  // B and C poll at 150 ms to stay present, while A does not.
  nowMs_ += 150;
  Read(b);
  Read(c);
  nowMs_ += 100;  // A has been silent 0.25 s
  // No timer is needed: B's own poll at 250 ms finds A over its limit and already carries the
  // news. The departure comes before the new master.
  const nlohmann::json toB = Read(b);
  ASSERT_EQ(toB.size(), 2u);
  EXPECT_EQ(toB.at(0).at("kind"), "player_left");
  EXPECT_EQ(toB.at(0).at("player"), "A");
  EXPECT_EQ(toB.at(1).at("kind"), "master_changed");
  // B joined before C, so it takes over.
  EXPECT_EQ(toB.at(1).at("master"), "B");
  // A's ticket no longer works once A has dropped out.
  EXPECT_FALSE(rooms_.Poll(a, 0).accepted);
  // The right to raise 171 moved with the role: B may start the game and C still may not.
  EXPECT_TRUE(rooms_.Raise(b, 171, {}).accepted);
  EXPECT_FALSE(rooms_.Raise(c, 171, {}).accepted);
}

TEST_F(LudoRoomsTest, ReadDeliveriesAreForgotten) {
  const std::string a = Connect("A");
  const std::string b = Connect("B");
  ASSERT_TRUE(rooms_.CreatePrivate(a, 500, 0).accepted);
  ASSERT_TRUE(rooms_.JoinByName(b, Read(a).at(0).at("room")).accepted);
  // Enough rounds that keeping even a small part of the read deliveries would pass the bound
  // below.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(rooms_.Raise(a, 179, {.kind = Payload::Integer, .integer = 0, .text = {}}).accepted);
    Read(b);
    Read(a);
  }
  // A delivery is confirmed only by the number sent with the next poll, so the last one for each
  // of the two players may still be held.
  EXPECT_LE(rooms_.DeliveriesKept(), 2u);
}

TEST_F(LudoRoomsTest, LeavingTellsTheOthersAndEmptyRoomsGo) {
  const std::string a = Connect("A");
  const std::string b = Connect("B");
  ASSERT_TRUE(rooms_.CreateRandom(a, "ClassicTwoPlayer500", 2).accepted);
  ASSERT_TRUE(rooms_.JoinRandom(b, "ClassicTwoPlayer500").accepted);
  Read(a);
  ASSERT_TRUE(rooms_.Leave(b).accepted);
  EXPECT_EQ(Kinds(a), std::vector<std::string>{"player_left"});
  // B's unread list still begins with its joining, so only the last kind is checked.
  EXPECT_EQ(Kinds(b).back(), "left");
  ASSERT_TRUE(rooms_.Leave(a).accepted);
  // The room goes with its last member.
  EXPECT_EQ(rooms_.RoomsOpen(), 0u);
}

}  // namespace
}  // namespace backend::ludo
