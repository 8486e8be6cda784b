/*
 * Runs the app against its backend and checks what usage data it posts: single events, duration
 * records, and a session report sent at start-up about the previous run. A stored user id is
 * needed for the session report, so SignedIn sets one and restarts before those tests begin. While
 * a run lasts, its start, end, duration and pause time are kept in preferences, and the next start
 * reads them. Sent and Logged look at the current run, whereas the server's own lists keep records
 * across restarts.
 */
#include <gtest/gtest.h>

#include "app_run.hpp"
#include "identity/user_manager.hpp"
#include "shell/data_tracking.hpp"

namespace {

using Form = engine::FormFields;

// Looks the instance up on each call, so after a restart it gives the new run's object and not a
// stale one.
DataTracking& Tracking() { return **DataTracking::instance; }

// A stored user id, as a sign-in would leave it, and the start of the run after it.
void SignedIn(AppRun& app, const std::string& id = "u-77") {
  // The managers have to exist before an id can be set on one of them.
  app.Wait(0.1);
  (*UserManager::instance)->SetID(id);
  // The session report is sent at start-up, so the id takes effect with this second start.
  app.Restart();
  app.Wait(0.1);
}

TEST(Tracking, FreshInstallLogsNoneSendsNoSessionAndPostsEventsAsGuest) {
  AppRun app;
  app.Wait(0.1);
  EXPECT_TRUE(app.Logged("NONE"));
  EXPECT_TRUE(app.Sent("user_session_log").empty());
  // The two arguments become aid and eid. The log line joins them without a separator, so 0 and 56
  // read as 056.
  Tracking().SendData(0, 56);
  app.Wait(0.1);
  ASSERT_EQ(app.Sent("capture_events").size(), 1u);
  EXPECT_EQ(app.Sent("capture_events")[0], (Form{{"uid", "GUEST"}, {"aid", "0"}, {"eid", "56"}, {"qrcode", " "}}));
  EXPECT_TRUE(app.Logged("Data Capture: 056"));
  EXPECT_TRUE(app.Logged("Saved"));
  ASSERT_EQ(app.server.Events().size(), 1u);
}

// With no earlier session stored, the report has just the user and the start time. From then on
// Duration and EndTime follow the clock: five seconds after 11:00:00 they read 5 and 11:00:05.
TEST(Tracking, FirstSessionSendsOnlyTheUserAndItsStartThenKeepsItsKeysCurrent) {
  AppRun app;
  app->wallClock().Set("2026-12-27 11:00:00", "UTC+05:30");
  SignedIn(app);
  const auto sessions = app.Sent("user_session_log");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0], (Form{{"uid", "u-77"}, {"c_st", "2026-12-27 11:00:00"}}));
  EXPECT_EQ(app->prefs().GetString("PreviousSession"), "Yes");
  EXPECT_EQ(app->prefs().GetString("StartTime"), "2026-12-27 11:00:00");
  app.Wait(5);
  EXPECT_EQ(app->prefs().GetString("Duration"), "5");
  EXPECT_EQ(app->prefs().GetString("EndTime"), "2026-12-27 11:00:05");
}

// The stored duration includes the pause: 130 + 40 + 130 = 300. The next start takes off the 40
// kept in PauseDiff and sends 260 as l_du, the last field of the report.
TEST(Tracking, PausesAreTakenOutOfThePreviousSessionAtTheNextRun) {
  AppRun app;
  SignedIn(app);
  app.Wait(130);
  app->Pause();
  app->AdvanceWithoutFrames(40);
  app->Resume();
  app.Wait(130);
  EXPECT_EQ(app->prefs().GetString("Duration"), "300");
  EXPECT_EQ(app->prefs().GetInt("PauseDiff"), 40);
  app.Restart();
  app.Wait(0.1);
  const auto sessions = app.Sent("user_session_log");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].back(), (std::pair<std::string, std::string>{"l_du", "260"}));
  EXPECT_TRUE(app.Logged("Old Time: 300"));
  EXPECT_TRUE(app.Logged("New Time: 260"));
  // The pause must be dropped once it has been subtracted, or the following session would be
  // shortened by it again.
  EXPECT_FALSE(app->prefs().HasKey("PauseDiff"));
  ASSERT_EQ(app.server.Sessions().size(), 2u);
}

TEST(Tracking, WithoutAPauseThePreviousDurationIsSentAsStored) {
  AppRun app;
  SignedIn(app);
  app.Wait(12);
  app.Restart();
  app.Wait(0.1);
  EXPECT_EQ(app.Sent("user_session_log")[0].back(), (std::pair<std::string, std::string>{"l_du", "12"}));
  // The subtraction and its two log lines are skipped altogether when no pause was stored.
  EXPECT_FALSE(app.Logged("Old Time: 12"));
}

TEST(Tracking, DurationRecordCarriesTheStoredStartAndEnd) {
  AppRun app;
  app.Wait(0.1);
  // One second before the hour, so a one-second wait also shows that the end time rolls over to
  // 10:00:00 while dur is simply 1.
  app->wallClock().Set("2026-12-27 09:59:59");
  Tracking().setStartTime();
  app.Wait(1);
  Tracking().setEndTime();
  Tracking().SendTimeData(4, 13);
  app.Wait(0.1);
  const auto sent = app.Sent("duration_events");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Form{{"uid", "GUEST"},
                           {"aid", "4"},
                           {"eid", "13"},
                           {"tid", "1"},
                           {"st", "2026-12-27 09:59:59"},
                           {"et", "2026-12-27 10:00:00"},
                           {"dur", "1"}}));
}

// The type is compared without regard to case. Any other type value, even the number 7, counts as
// Failed, but a reply with no readable header object logs neither word. The body of 200000 opening
// braces checks that extreme nesting does not bring the parser down.
TEST(Tracking, ReplyTypeDecidesSavedOrFailedAndBrokenRepliesEndQuietly) {
  struct Case {
    long status;
    std::string body;
    std::string verdict;  // empty: neither line
  };
  const std::vector<Case> cases = {
      {200, R"({"header":{"type":"success"}})", "Saved"},
      {200, R"({"header":{"type":"SUCCESS"}})", "Saved"},
      {200, R"({"header":{"type":"Error"}})", "Failed"},
      {200, R"({"header":{"type":7}})", "Failed"},
      {200, "", ""},
      {200, "<html>oops</html>", ""},
      {200, R"({"header":"Success"})", ""},
      {200, R"([1,2,3])", ""},
      {500, "", ""},
      {200, std::string(200000, '{'), ""},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters because the longest body would flood the failure message.
    SCOPED_TRACE(c.body.substr(0, 40));
    AppRun app;
    app.Wait(0.1);
    app.Answer(c.status, c.body);
    // The count must be the same after the reply, which shows that the posting routine ended even
    // when the reply was unusable.
    const auto running = app.run().routines().count();
    Tracking().SendData(1, 2);
    app.Wait(0.2);
    // Checked as an equality in both directions, so an empty verdict requires that neither word
    // was logged.
    EXPECT_EQ(app.Logged("Saved"), c.verdict == "Saved");
    EXPECT_EQ(app.Logged("Failed"), c.verdict == "Failed");
    EXPECT_EQ(app.run().routines().count(), running);
  }
}

TEST(Tracking, LostConnectionStillStartsTheSessionBookkeeping) {
  AppRun app;
  app.Wait(0.1);
  (*UserManager::instance)->SetID("u-9");
  app.Restart();
  // Switched off before the new run has had a frame, so the session report itself meets the
  // missing connection. The local keys must still be set up, though the server receives nothing.
  app->web().SetNetworkOn(false);
  app.Wait(1);
  EXPECT_EQ(app->prefs().GetString("PreviousSession"), "Yes");
  EXPECT_TRUE(Tracking().newSess);
  EXPECT_TRUE(app.server.Sessions().empty());
}

}  // namespace
