#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace {

TEST(ServiceStandIns, RecordWhatTheAppSentAndStartAnewEachRun) {
  engine::testing::TestRun t;
  platform::Analytics::SetUserProperty("cohort1", "True");
  platform::Analytics::LogEvent("Login", {{"method", "otp"}});
  platform::Attribution::SendCustomEvent("Get_OTP");
  const auto& events = platform::ServiceEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, "property");
  EXPECT_EQ(events[0].values.front().second, "True");
  EXPECT_EQ(events[1].values.front().first, "method");
  EXPECT_EQ(events[2].service, "attribution");
  t.Restart();
  EXPECT_TRUE(platform::ServiceEvents().empty());
}

TEST(ServiceStandIns, AttributionCanFailAsTheRealServiceCan) {
  engine::testing::TestRun t;
  platform::device().attributionFails = true;
  // The failing call throws and leaves no record, as the empty list below confirms.
  EXPECT_THROW(platform::Attribution::SendCustomEvent("Get_OTP"), std::runtime_error);
  platform::device() = {};
  EXPECT_TRUE(platform::ServiceEvents().empty());
}

TEST(ServiceStandIns, CrashReportCheckAnswersOnAWorkerThread) {
  engine::testing::TestRun t;
  platform::device().crashDependencyStatus = "missing";
  std::atomic<bool> answered{false};
  std::string status;
  const auto main = std::this_thread::get_id();
  std::thread::id worker;
  platform::CrashReports::CheckAndFixDependenciesAsync([&](std::string s) {
    status = std::move(s);
    worker = std::this_thread::get_id();
    answered = true;
  });
  // Has to come before the checks: status and worker are plain variables written on the other
  // thread, and joining makes those writes complete and visible here. No frame is needed for the
  // answer.
  platform::CrashReports::JoinChecks();
  EXPECT_TRUE(answered);
  EXPECT_EQ(status, "missing");
  EXPECT_TRUE(worker != main);
  platform::device() = {};
}

}  // namespace
