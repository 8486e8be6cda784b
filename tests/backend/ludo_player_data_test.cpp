/*
 * Tests the Ludo account store directly, without the HTTP layer, on an in-memory database and a
 * clock the tests can move. Signing in yields a ticket; the ticket gives access to the player's
 * record and to multiplayer tokens, which other services check by player id. Results carry either
 * a value or an error, so a refusal shows as an empty value.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/ludo_player_data.hpp"

namespace backend::ludo {
namespace {

class LudoPlayerDataTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so clock_ and database_ must stay above
  // players_, which is given both.
  LudoPlayerDataTest() : players_(database_, clock_, {.titleId = "T1", .multiplayerAppId = "app-1", .coinTrick = false}) {}

  SignedIn Guest(const std::string& customId) {
    auto answer = players_.SignInWithCustomId("T1", customId, true);
    EXPECT_TRUE(answer.value) << answer.error;
    // A failed sign-in is reported by the check above and then yields an empty SignedIn, so the
    // test goes on without reading a missing value.
    return answer.value.value_or(SignedIn{});
  }

  std::int64_t now_ = 1'700'000'000;
  SecondsClock clock_ = [this] { return now_; };
  Database database_{":memory:"};
  LudoPlayerData players_;
};

TEST_F(LudoPlayerDataTest, ANewGuestGetsItsRecordFromTheServiceAndComesBackAsItself) {
  const SignedIn first = Guest("4f1c2a9e-0000-4000-8000-000000000001");
  EXPECT_TRUE(first.newlyCreated);
  EXPECT_EQ(first.playerId.size(), 16u);
  EXPECT_EQ(first.playerId.find_first_not_of("0123456789ABCDEF"), std::string::npos) << first.playerId;
  // An empty player id asks for the ticket owner's own record.
  const Record record = *players_.GetUserData(first.ticket, "").value;
  EXPECT_EQ(record.at("Coins"), "5000");
  EXPECT_EQ(record.at("TitleFirstLogin"), "1");
  EXPECT_EQ(record.at("GamesPlayed"), "0");
  EXPECT_EQ(record.at("AvatarIndex"), "0");

  const SignedIn again = Guest("4f1c2a9e-0000-4000-8000-000000000001");
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(again.playerId, first.playerId);
  // The last argument says whether an unknown id may create an account. With false, an id that was
  // not seen before is refused.
  EXPECT_FALSE(players_.SignInWithCustomId("T1", "never-seen", false).value);
  EXPECT_FALSE(players_.SignInWithCustomId("T2", "4f1c2a9e-0000-4000-8000-000000000001", true).value);
  // The guest id is a credential: only its digest is kept.
  EXPECT_TRUE(database_.Query("SELECT 1 FROM ludo_players WHERE custom_id = ?", {std::string("4f1c2a9e-0000-4000-8000-000000000001")}).empty());
}

TEST_F(LudoPlayerDataTest, ClientsCannotWriteCoinsOrStatistics) {
  const SignedIn guest = Guest("g");
  for (const char* key : {"Coins", "TotalEarnings", "GamesPlayed", "TwoPlayerWins", "FourPlayerWins", "Chats", "Emoji",
                          "TitleFirstLogin", "PlayerAvatarUrl"}) {
    // Each protected key travels with PlayerName, which clients may write. If the update were
    // applied key by key, the name would be stored although the call failed.
    const auto answer = players_.UpdateUserData(guest.ticket, {{key, "99999999"}, {"PlayerName", "Sneaky"}});
    EXPECT_FALSE(answer.value) << key;
  }
  const Record record = *players_.GetUserData(guest.ticket, "").value;
  EXPECT_EQ(record.at("Coins"), "5000");
  EXPECT_FALSE(record.contains("PlayerName"));  // a refused write changes nothing
  EXPECT_TRUE(players_.UpdateUserData(guest.ticket, {{"PlayerName", "Ria"}, {"AvatarIndex", "3"}, {"LoggedType", "Guest"}}).value);
  EXPECT_EQ(players_.GetUserData(guest.ticket, "").value->at("PlayerName"), "Ria");
}

TEST_F(LudoPlayerDataTest, TheCoinTrickWorksOnlyBehindTheDeveloperSetting) {
  const SignedIn guest = Guest("g");
  ASSERT_TRUE(players_.UpdateUserData(guest.ticket, {{"PlayerName", "Trick:GiveGold"}}).value);
  EXPECT_EQ(players_.CoinsOf(guest.playerId), 5000);
  // With the setting off, the trick text is stored like any other name and the coins stay as they
  // were.
  EXPECT_EQ(players_.GetUserData(guest.ticket, "").value->at("PlayerName"), "Trick:GiveGold");
  players_.SetCoinTrick(true);
  ASSERT_TRUE(players_.UpdateUserData(guest.ticket, {{"PlayerName", "Trick:GiveGold"}}).value);
  // The starting 5,000 coins plus 1,000,000 from the trick. The earlier attempt added nothing.
  EXPECT_EQ(players_.CoinsOf(guest.playerId), 1005000);
}

TEST_F(LudoPlayerDataTest, OthersSeeOnlyThePublicKeys) {
  const SignedIn me = Guest("me");
  const SignedIn other = Guest("other");
  // The ticket says who is asking and the id says whose record is read, so other people's records
  // come back with the private keys left out.
  const Record seen = *players_.GetUserData(me.ticket, other.playerId).value;
  EXPECT_TRUE(seen.contains("AvatarIndex"));
  EXPECT_TRUE(seen.contains("Coins"));
  EXPECT_FALSE(seen.contains("Chats"));
  EXPECT_FALSE(seen.contains("FortuneWheelLastFreeTime"));
  EXPECT_EQ(players_.GetUserData("bad ticket", other.playerId).error, kNotSignedIn);
}

TEST_F(LudoPlayerDataTest, TokensArePerPlayerAndAppAndExpire) {
  const SignedIn guest = Guest("g");
  const SignedIn other = Guest("o");
  // The service is set up for app-1, so a token for another app is refused even to a signed-in
  // player.
  EXPECT_FALSE(players_.GetMultiplayerToken(guest.ticket, "app-2").value);
  const std::string token = *players_.GetMultiplayerToken(guest.ticket, "app-1").value;
  EXPECT_TRUE(players_.TokenIsValid(guest.playerId, token));
  EXPECT_FALSE(players_.TokenIsValid(other.playerId, token));
  // One second past the lifetime. clock_ reads now_ through the fixture, so the change takes
  // effect on the next call.
  now_ += kTokenLifetimeSeconds + 1;
  EXPECT_FALSE(players_.TokenIsValid(guest.playerId, token));
}

TEST_F(LudoPlayerDataTest, EmailAccountsSignInWithTheirPasswordOnly) {
  // A password of five characters is refused, and the attempt must not claim the address, since
  // the next registration with it succeeds.
  EXPECT_FALSE(players_.RegisterWithEmail("T1", "ria@example.com", "12345").value);
  const auto made = players_.RegisterWithEmail("T1", "ria@example.com", "secret1");
  ASSERT_TRUE(made.value) << made.error;
  // A second registration must not replace the password; the sign-ins below show that the first
  // one still counts.
  EXPECT_FALSE(players_.RegisterWithEmail("T1", "ria@example.com", "secret2").value);
  EXPECT_EQ(players_.SignInWithEmail("T1", "ria@example.com", "secret1").value->playerId, made.value->playerId);
  EXPECT_FALSE(players_.SignInWithEmail("T1", "ria@example.com", "secret2").value);
  EXPECT_TRUE(players_.SendRecoveryEmail("T1", "ria@example.com").value);
  EXPECT_FALSE(players_.SendRecoveryEmail("T1", "nobody@example.com").value);
  // Exactly one row has a password with the argon2id prefix, so the password is kept as a hash and
  // the refused registrations left no second one.
  EXPECT_TRUE(database_.Query("SELECT 1 FROM ludo_players WHERE password LIKE '$argon2id$%'").size() == 1);
}

}  // namespace
}  // namespace backend::ludo
