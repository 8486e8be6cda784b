/*
 * Boots the app in an AppRun and checks the events that platform::ServiceEvents() collects, along
 * with the log. Most operations are called by class and method name through CallBound, with their
 * arguments as text, and the newest event is then read from the back of the list. The app runs for
 * a moment first, so that its behaviours are there to be found. The crash-report tests instead set
 * up the device before booting, or add the component by hand.
 */
#include <gtest/gtest.h>

#include "app_run.hpp"
#include "platform/services.hpp"
#include "shell/branch_events.hpp"
#include "shell/crashlytics_initializer.hpp"
#include "shell/firebase_events.hpp"
#include "shell/one_signal_event_tracking.hpp"

namespace {

// The run's behaviour of a class, reached by name the way scene controls reach it.
engine::CallResult CallBound(engine::Run& run, const std::string& cls, const std::string& method,
                             std::vector<std::string> args = {}) {
  // The first behaviour of that class takes the call. The method has to be bound, because the
  // result of FindMethod is used without a check; an unknown class gives a failed result instead.
  for (auto* b : run.Behaviours())
    if (b->Class().name == cls) return b->Class().FindMethod(method)->Call(*b, std::move(args));
  return {false, "no " + cls, {}};
}

// Needs at least one recorded event, since back() on an empty list is undefined.
std::string LastName() { return platform::ServiceEvents().back().name; }

TEST(Attribution, EveryOperationSendsItsEventName) {
  struct Case {
    std::string method;
    std::vector<std::string> args;
    std::string name;
  };
  // An argument ends up at the end of the name, so "7" gives Level_Played_7. The names are
  // compared exactly, including the space before the number in the two scan events.
  const std::vector<Case> cases = {
      {"GetOTPEvent", {}, "Get_OTP"},
      {"SubmitOTPEvent", {}, "Submit_OTP"},
      {"TotalLoginStart", {}, "Total_Logins"},
      {"FacebookLoginStart", {}, "FB_Login"},
      {"GoogleLoginStart", {}, "Google_Login"},
      {"TotalLoginSuccess", {}, "Total_Success"},
      {"FacebookLoginSuccess", {}, "FB_Success"},
      {"GoogleLoginSuccess", {}, "Google_Success"},
      {"LevelPlayedEvent", {"7"}, "Level_Played_7"},
      {"LevelPlayedMonument", {"12"}, "Monument_Clicked_12"},
      {"VehicleClickedKV", {"3"}, "Vehicle_Clicked_KV_3"},
      {"GameEvent", {"19"}, "Free_Game_Play_19"},
      {"GameEventBK", {"1"}, "Game_Clicked_BK_1"},
      {"GameEventKV", {"4"}, "Game_Clicked_KV_4"},
      {"PhotoClickedEvent", {"2"}, "Photo_Clicked_2"},
      {"ScanKVEvent", {"3"}, "TargetSheetScan_KV_ 3"},
      {"ScanAREvent", {"5"}, "TargetSheetScan 5"},
      {"HTUVideoEvent", {}, "How_to_use_app_video"},
      {"TargetSheetDownload", {}, "Target_Sheet_Download"},
  };
  AppRun app;
  app.Wait(0.1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Stops at a failed call, which would otherwise leave the previous row's event at the back to
    // be compared.
    ASSERT_TRUE(CallBound(app.run(), "BranchEvents", c.method, c.args).ok);
    EXPECT_EQ(platform::ServiceEvents().back().service, "attribution");
    EXPECT_EQ(LastName(), c.name);
  }
}

TEST(Attribution, AFailedSendIsLoggedAndTheAppGoesOn) {
  AppRun app;
  app.Wait(0.1);
  platform::device().attributionFails = true;
  EXPECT_TRUE(CallBound(app.run(), "BranchEvents", "GetOTPEvent").ok);
  EXPECT_TRUE(app.Logged("attribution service unavailable: Get_OTP not sent"));
  app.Wait(1);
  EXPECT_EQ(app->activeScene()->name(), "Intro");
}

TEST(Analytics, FirstStartSetsFourCohortsFalseOnceAndPropertiesTakeTheirTextForm) {
  AppRun app;
  app.Wait(0.1);
  std::vector<std::pair<std::string, std::string>> properties;
  for (auto& e : platform::ServiceEvents())
    if (e.kind == "property") properties.push_back(e.values.front());
  // Compares the whole list, so an extra, missing or reordered property fails too.
  EXPECT_EQ(properties, (decltype(properties){{"cohort2", "False"}, {"cohort3", "False"}, {"cohort7", "False"},
                                              {"cohort8", "False"}}));
  EXPECT_EQ(app->prefs().GetInt("FirstFirebaseEntry"), 1);
  EXPECT_TRUE(app.Logged("Opened atleast 1AR screen"));

  CallBound(app.run(), "FirebaseEvents", "Open1AR", {"true"});
  EXPECT_EQ(platform::ServiceEvents().back().values.front(), (std::pair<std::string, std::string>{"cohort2", "True"}));
  CallBound(app.run(), "FirebaseEvents", "InstalledNotRegi", {"false"});
  EXPECT_EQ(LastName(), "cohort1");
  EXPECT_TRUE(app.Logged("Installed But not Register"));

  // The second start must set no property. The loop reads the whole event list, so it also relies
  // on Restart dropping the first run's events.
  app.Restart();
  app.Wait(0.1);
  for (auto& e : platform::ServiceEvents()) EXPECT_NE(e.kind, "property");
}

TEST(PushTagging, OperationsAreCallableAndDoNothing) {
  AppRun app;
  app.Wait(0.1);
  const auto before = platform::ServiceEvents().size();
  EXPECT_TRUE(CallBound(app.run(), "OneSignalEventTracking", "SendOSEvent", {"2"}).ok);
  EXPECT_TRUE(CallBound(app.run(), "OneSignalEventTracking", "SendData", {"cohort", "1"}).ok);
  EXPECT_EQ(platform::ServiceEvents().size(), before);
}

TEST(CrashReports, TheDependencyCheckSetsTheFlagOrLogsTheStatusFromItsWorker) {
  for (const std::string status : {"available", "missing"}) {
    SCOPED_TRACE(status);
    // Booting is held back so that the status is in place before the dependency check reads it.
    AppRun app(false);
    platform::device().crashDependencyStatus = status;
    app.Boot();
    // Waits for the worker to finish, then runs the app briefly before the flag and the log are
    // read.
    platform::CrashReports::JoinChecks();
    app.Wait(0.05);
    auto* crash = CrashlyticsInitializer::instance->Get();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->isInitialized(), status == "available");
    EXPECT_EQ(app.Logged("Could not resolve all crash-report dependencies: missing"), status == "missing");
  }
}

TEST(CrashReports, TheTestCrashRaisesItsError) {
  AppRun app;
  auto& tester = app->CreateObject("tester").AddComponent<CrashlyticsInitializerTest>();
  EXPECT_THROW(tester.TestCrash(), std::runtime_error);
}

}  // namespace
