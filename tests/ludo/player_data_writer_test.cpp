// The writer of the player's record: what the service refuses is not sent again, what was lost
// is, after a growing pause, without the keys a later write has set since.
#include <gtest/gtest.h>

#include <string>

#include "app_run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/play_fab_http.hpp"

namespace {

using ludomultiplayer::GameManager;
using ludomultiplayer::PlayFabHttp;

class PlayerDataWriter : public ::testing::Test {
 protected:
  PlayerDataWriter() {
    // The server's Ludo time follows the app's clock in milliseconds, so both advance together
    // under Wait.
    app.server.SetLudoClock([this] { return static_cast<std::int64_t>(app->clock().realtimeSinceStartup * 1000); });
    auto& client = PlayFabHttp::Instance().client();
    // The answer arrives during the Wait below and fills id, which the coins test needs to look up
    // the balance.
    client.SignInWithCustomId("E9C47", "writer-guest", true, [this](const platform::SignInAnswer& a) { id = a.playFabId; });
    app.Wait(0.2);
  }
  std::size_t Writes() { return app.Sent("/ludo/data/update_user_data").size(); }
  int Counter() { return GameManager::Instance().gameStartUserDataUpdateCounter; }

  AppRun app;
  std::string id;
};

TEST_F(PlayerDataWriter, AWriteOfCoinsIsRefusedOnceAndNotSentAgain) {
  ASSERT_FALSE(id.empty());
  ludomultiplayer::MyPlayerData::UpdateUserData({{"Coins", "9999999"}});
  // The write is counted as soon as it is made, before any answer.
  EXPECT_EQ(Counter(), 1);
  // Longer than the longest retry pause of 30 s, so a second attempt would show up in Writes().
  app.Wait(40);
  EXPECT_EQ(Writes(), 1u);
  EXPECT_EQ(Counter(), 0);
  // The balance is still 5000, so the refused value never reached the record.
  EXPECT_EQ(app.server.LudoCoins(id), 5000);
  EXPECT_TRUE(app.Logged("LENMGTH:1"));
}

TEST_F(PlayerDataWriter, ALostWriteIsSentAgainAfterOneTwoFourSecondsWhileCounted) {
  // Three failures are queued, so the fourth attempt is the first to succeed.
  for (int i = 0; i < 3; ++i) app.server.FailNext("/ludo/data/update_user_data", 503);
  ludomultiplayer::MyPlayerData::UpdateUserData({{"AvatarIndex", "3"}});
  // Each wait adds to the ones before, so the checks fall at 0.5, 1.5, 3.5 and 7.5 s. With pauses
  // of 1, 2 and 4 s the attempts go out at about 0, 1, 3 and 7 s, each half a second before its
  // check.
  const struct {
    double wait;
    std::size_t sent;
  } steps[] = {{0.5, 1}, {1.0, 2}, {2.0, 3}, {4.0, 4}};
  for (const auto& step : steps) {
    app.Wait(step.wait);
    EXPECT_EQ(Writes(), step.sent) << "after " << step.wait << " s more";
    if (step.sent < 4) {
      EXPECT_GT(Counter(), 0) << "the sign-in waits while a retry is pending";
    }
  }
  // Leaves time for the fourth answer, which brings the counter back to 0.
  app.Wait(0.2);
  EXPECT_EQ(Counter(), 0);
}

TEST_F(PlayerDataWriter, ARetryLeavesOutTheKeysALaterWriteSet) {
  // Only the first write fails. The second goes out during the 1 s pause, before the retry.
  app.server.FailNext("/ludo/data/update_user_data", 503);
  ludomultiplayer::MyPlayerData::UpdateUserData({{"AvatarIndex", "3"}, {"PlayerName", "Old"}});
  app.Wait(0.3);
  ludomultiplayer::MyPlayerData::UpdateUserData({{"PlayerName", "New"}});
  app.Wait(2);
  const auto sent = app.Sent("/ludo/data/update_user_data");
  ASSERT_EQ(sent.size(), 3u);
  // The second form field holds the record's keys as JSON. PlayerName was set again in the
  // meantime, so resending "Old" would overwrite "New".
  EXPECT_EQ(sent[2].at(1).second, "{\"AvatarIndex\":\"3\"}") << "the retry, without the newer name";
  std::string delays;
  // The pause doubles from 1 s and is capped: the sixth would be 32 s and becomes 30.
  for (int attempt = 1; attempt <= 7; ++attempt) delays += (attempt > 1 ? " " : "") + std::to_string(static_cast<int>(ludomultiplayer::RetryDelay(attempt)));
  EXPECT_EQ(delays, "1 2 4 8 16 30 30");
}

}  // namespace
