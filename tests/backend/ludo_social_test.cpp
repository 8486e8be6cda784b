// Friends, the coins leaderboard, the store and the fortune wheel: the service alone decides
// coins and ownership, at once and in one piece.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "backend/ludo_social.hpp"

namespace backend::ludo {
namespace {

// Runs the social service on an in-memory database, with its clock and its wheel draws in the
// test's hands. Members are built in declaration order, so the clock, the draw queue and the
// database exist before the two services whose constructors take them.
class LudoSocialTest : public ::testing::Test {
 protected:
  // Each draw takes the next queued number. With the queue empty it answers the total of the
  // weights, so a test that cares which sector comes up must fill draws_ before it spins.
  LudoSocialTest()
      : players_(database_, clock_, {.titleId = "T1", .multiplayerAppId = "app-1", .coinTrick = false}),
        social_(players_, clock_, [this](std::int64_t total) {
          if (draws_.empty()) return total;
          const std::int64_t r = draws_.front();
          draws_.pop_front();
          return r;
        }) {}

  // Signs in to the same title the service was built with. A failed sign-in gives an empty
  // SignedIn, which shows up later as failed expectations instead of stopping here.
  SignedIn Guest(const std::string& customId) { return players_.SignInWithCustomId("T1", customId, true).value.value_or(SignedIn{}); }
  // Reads the stored coins past the social service, so a test can tell that a refused call took
  // nothing; -1 stands for no balance found.
  std::int64_t Coins(const SignedIn& who) { return players_.CoinsOf(who.playerId).value_or(-1); }

  std::int64_t now_ = 1'700'000'000;
  SecondsClock clock_ = [this] { return now_; };
  std::deque<std::int64_t> draws_;
  Database database_{":memory:"};
  LudoPlayerData players_;
  LudoSocial social_;
};

TEST_F(LudoSocialTest, FriendsAreAddedOneWayListedWithDisplayNamesAndRemoved) {
  const SignedIn asha = Guest("asha"), ravi = Guest("ravi");
  // Sets the display name to the player id, which the friends list is then expected to carry.
  players_.UpdateDisplayName(ravi.ticket, ravi.playerId);
  EXPECT_TRUE(social_.AddFriend(asha.ticket, ravi.playerId).value);
  const auto list = social_.Friends(asha.ticket);
  ASSERT_TRUE(list.value);
  ASSERT_EQ(list.value->size(), 1u);
  EXPECT_EQ(list.value->front().playerId, ravi.playerId);
  EXPECT_EQ(list.value->front().displayName, ravi.playerId) << "the display name is the id the app reads records by";
  EXPECT_TRUE(social_.Friends(ravi.ticket).value->empty()) << "the other adds back on its own";

  // Bots, unknown ids and the player's own id all get the same answer; a second add of the same
  // friend and a missing session have their own.
  const struct {
    std::string ticket, friendId, error;
  } refused[] = {
      {asha.ticket, "_BOT0", "User not found"},
      {asha.ticket, "0123456789ABCDEF", "User not found"},
      {asha.ticket, asha.playerId, "User not found"},
      {asha.ticket, ravi.playerId, "Users are already friends"},
      {"no-session", ravi.playerId, std::string(kNotSignedIn)},
  };
  for (const auto& r : refused) {
    const auto answer = social_.AddFriend(r.ticket, r.friendId);
    EXPECT_FALSE(answer.value) << r.friendId;
    EXPECT_EQ(answer.error, r.error) << r.friendId;
  }
  EXPECT_TRUE(social_.RemoveFriend(asha.ticket, ravi.playerId).value);
  EXPECT_FALSE(social_.RemoveFriend(asha.ticket, ravi.playerId).value);
  EXPECT_TRUE(social_.Friends(asha.ticket).value->empty());
  // Befriend takes player ids, not tickets, and works for both sides: both lists were empty before
  // it, so Ravi's one entry can only come from this call.
  EXPECT_TRUE(social_.Befriend(asha.playerId, ravi.playerId));
  EXPECT_EQ(social_.Friends(ravi.ticket).value->size(), 1u);
  EXPECT_FALSE(social_.Befriend(asha.playerId, "_BOT1"));
}

TEST_F(LudoSocialTest, TheLeaderboardFollowsEveryChangeOfCoinsAndNoClientWrite) {
  // Only a and b get new balances; c keeps the 5000 of a new account. The order is therefore b
  // 9000, c 5000, a 700, at positions 0, 1 and 2.
  const SignedIn a = Guest("a"), b = Guest("b"), c = Guest("c");
  players_.SetCoins(a.playerId, 700);
  players_.SetCoins(b.playerId, 9000);
  EXPECT_FALSE(players_.UpdateUserData(c.ticket, {{"Coins", "99999999"}}).value);
  const auto top = social_.Top(a.ticket, 0, 100);
  ASSERT_TRUE(top.value);
  ASSERT_EQ(top.value->size(), 3u);
  EXPECT_EQ((*top.value)[0].playerId, b.playerId);
  EXPECT_EQ((*top.value)[0].coins, 9000);
  EXPECT_EQ((*top.value)[1].playerId, c.playerId);
  EXPECT_EQ((*top.value)[1].coins, 5000);
  EXPECT_EQ((*top.value)[2].position, 2);
  const auto mine = social_.AroundPlayer(a.ticket, 1);
  ASSERT_EQ(mine.value->size(), 1u);
  EXPECT_EQ(mine.value->front().playerId, a.playerId);
  EXPECT_EQ(mine.value->front().position, 2);
  // Paying for the pack takes b from 9000 down past c, so b and c change places without a direct
  // write of coins.
  ASSERT_TRUE(social_.Buy(b.ticket, PackKind::Chat, 1).value);
  EXPECT_EQ(social_.AroundPlayer(b.ticket, 1).value->front().position, 1) << "a purchase moves the player too";
  EXPECT_EQ(social_.AroundPlayer(c.ticket, 1).value->front().position, 0);
}

TEST_F(LudoSocialTest, APackIsBoughtOnceWithEnoughCoinsInOneStep) {
  const SignedIn asha = Guest("asha");
  // One coin below the price: the purchase is refused and the balance stays whole. With 250000 the
  // same purchase leaves exactly 0.
  players_.SetCoins(asha.playerId, 249999);
  auto talking = social_.Buy(asha.ticket, PackKind::Chat, 5);
  EXPECT_EQ(talking.error, "Not enough coins");
  EXPECT_EQ(Coins(asha), 249999);
  players_.SetCoins(asha.playerId, 250000);
  talking = social_.Buy(asha.ticket, PackKind::Chat, 5);
  ASSERT_TRUE(talking.value) << talking.error;
  EXPECT_EQ(talking.value->coins, 0);
  EXPECT_EQ(talking.value->owned, ";'5'");
  // Refills the balance so that the second try can be refused only because the pack is owned, and
  // then checks that no coins went.
  players_.SetCoins(asha.playerId, 300000);
  EXPECT_EQ(social_.Buy(asha.ticket, PackKind::Chat, 5).error, "Item already owned") << "a double tap buys once";
  EXPECT_EQ(Coins(asha), 300000);
  // This pack costs 1000, so 300000 becomes 299000, and the ownership text is readable in the
  // player's user data at once.
  const auto emoji = social_.Buy(asha.ticket, PackKind::Emoji, 0);
  ASSERT_TRUE(emoji.value);
  EXPECT_EQ(emoji.value->coins, 299000);
  EXPECT_EQ(players_.GetUserData(asha.ticket, "").value->at("Emoji"), ";'0'");
  // Valid item numbers depend on the kind: 5 was good for Chat but is not for Emoji. A negative
  // number is refused too.
  EXPECT_EQ(social_.Buy(asha.ticket, PackKind::Emoji, 5).error, "No such item");
  EXPECT_EQ(social_.Buy(asha.ticket, PackKind::Chat, -1).error, "No such item");
}

// Weights 10, 30, 60 give running sums 10, 40, 100: a draw of 10 still belongs to sector 0, 11 and
// 40 to sector 1, and 100 to sector 2. A draw above the total, such as 200 against 11, falls back
// to sector 0.
TEST_F(LudoSocialTest, TheWeightWalkTakesTheFirstSectorWhoseRunningSumReachesTheDraw) {
  const struct {
    std::vector<int> weights;
    std::int64_t r;
    std::size_t sector;
  } cases[] = {
      {{10, 30, 60}, 10, 0}, {{10, 30, 60}, 11, 1}, {{10, 30, 60}, 100, 2}, {{10, 30, 60}, 40, 1},
      {{5, 5, 1}, 11, 2},    {{5, 5, 1}, 200, 0},   {{30, 20, 15, 12, 10, 7, 4, 2}, 100, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(SectorOfDraw(c.weights, c.r), c.sector) << "r = " << c.r;
}

TEST_F(LudoSocialTest, TheFreeSpinFollowsTheServicesClockAndAPaidOneCostsThreeHundred) {
  const SignedIn asha = Guest("asha");
  EXPECT_EQ(social_.SpinWheel(asha.ticket, false).error, "The free spin is not ready") << "an account starts waiting";
  EXPECT_EQ(*social_.SecondsToFreeSpin(asha.ticket).value, 10);
  now_ += 10;
  draws_ = {31};  // the second sector: 200
  const auto free = social_.SpinWheel(asha.ticket, false);
  ASSERT_TRUE(free.value) << free.error;
  EXPECT_EQ(free.value->sector, 1u);
  EXPECT_EQ(free.value->reward, 200);
  EXPECT_EQ(free.value->coins, 5200);
  EXPECT_EQ(free.value->secondsToFree, 10);
  // One second short of the ten. The refused spin must leave the coins and the waiting time as
  // they were.
  now_ += 9;
  EXPECT_FALSE(social_.SpinWheel(asha.ticket, false).value) << "no free spin before its time";
  EXPECT_EQ(Coins(asha), 5200);

  // 300 coins pay for the spin and the first sector gives 100 back, so 100 remain. The free spin
  // still has 10 - 9 = 1 second to wait, as a paid spin does not restart that wait.
  players_.SetCoins(asha.playerId, 300);
  draws_ = {1};
  const auto paid = social_.SpinWheel(asha.ticket, true);
  ASSERT_TRUE(paid.value) << "exactly the cost is enough";
  EXPECT_EQ(paid.value->coins, 100);
  EXPECT_EQ(paid.value->secondsToFree, 1);
  // The 100 coins left do not cover another 300, and the refusal takes none of them.
  EXPECT_EQ(social_.SpinWheel(asha.ticket, true).error, "Not enough coins");
  EXPECT_EQ(Coins(asha), 100);
  EXPECT_FALSE(players_.UpdateUserData(asha.ticket, {{"FortuneWheelLastFreeTime", "0"}}).value) << "no device sets its own free spin";
}

}  // namespace
}  // namespace backend::ludo
