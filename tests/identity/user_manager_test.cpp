/*
 * Runs the app against a test server and checks what it makes of the backend's replies and what it
 * keeps between starts. The first test gives raw bodies to ReadBackendReply; the others let an
 * AppRun's clock advance with Wait, then read the UserManager, the stored preferences and the form
 * fields that Sent returns. AppRun app(false) leaves the boot to the test, so the device version
 * or the server's status can be set before the request goes out. Restart starts the app again on
 * the preferences already written, which is how stored values are tested.
 */
#include <gtest/gtest.h>

#include "app_run.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"

namespace {

using Form = engine::FormFields;

// Both dereferences need a value, so a UserManager must already exist. Tests call this again after
// a Restart instead of keeping the reference.
UserManager& Users() { return **UserManager::instance; }

TEST(BackendReply, ReadsTheConventionAndRefusesWhatIsNotAReply) {
  struct Case {
    std::string body;
    bool received;
    bool success;
    std::string type;  // "type" of ResponseDetail as text, when received
  };
  // A body counts as received only if it is a complete JSON object whose response_type is present
  // and not null. Success then needs the word "success" in any letter case, so "Sucess" and 5 are
  // received without being a success. The 100000 nested arrays must be turned down like any other
  // body that is no reply.
  const std::vector<Case> cases = {
      {R"({"response_type":"Success","ResponseDetail":{"type":"2","msg":null}})", true, true, "2"},
      {R"({"response_type":"success","ResponseDetail":{"type":1}})", true, true, "1"},
      {R"({"response_type":"SUCCESS","ResponseDetail":{}})", true, true, ""},
      {R"({"response_type":"Error","ResponseDetail":"Kindly register first"})", true, false, ""},
      {R"({"response_type":"Sucess"})", true, false, ""},
      {R"({"response_type":5})", true, false, ""},
      {R"({"ResponseDetail":{"type":"2"}})", false, false, ""},
      {R"({"response_type":null})", false, false, ""},
      {R"(["Success"])", false, false, ""},
      {"", false, false, ""},
      {"Success", false, false, ""},
      {R"({"response_type":"Success")", false, false, ""},
      {std::string(100000, '[') + std::string(100000, ']'), false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    const auto reply = ReadBackendReply(c.body);
    EXPECT_EQ(reply.received, c.received);
    EXPECT_EQ(reply.success, c.success);
    // A type sent as the number 1 must read as the text "1", and a missing one gives no value,
    // which the table writes as "".
    if (c.received && c.success) {
      EXPECT_EQ(reply.Text("type").value_or(""), c.type);
    }
    // A body that is no reply must leave an error text behind.
    if (!c.received) {
      EXPECT_FALSE(reply.error.empty());
    }
  }
  // On an error ResponseDetail is a plain string instead of an object, and Message() hands it on
  // unchanged.
  EXPECT_EQ(ReadBackendReply(R"({"response_type":"Error","ResponseDetail":"Kindly register first"})").Message(),
            "Kindly register first");
}

TEST(UserManager, FreshInstallAsksForTheStatusWithTheVersionOnly) {
  AppRun app(false);
  // Set before Boot, because the status request of the start carries it.
  platform::device().version = "2.4.1";
  app.Boot();
  app.Wait(0.2);
  EXPECT_FALSE(Users().existingUser);
  EXPECT_EQ(Users().uID, "");
  ASSERT_EQ(app.Sent("checkAppStatus.php").size(), 1u);
  // The whole form is compared, so a user_id field, even an empty one, would fail here.
  EXPECT_EQ(app.Sent("checkAppStatus.php")[0], (Form{{"app_version", "2.4.1"}}));
  EXPECT_TRUE(Users().isReady);
  EXPECT_EQ(Users().FetchType(), "3");
}

TEST(UserManager, StoredIdIsSettledAtStartAndSentWithTheStatusRequest) {
  AppRun app;
  app.Wait(0.1);
  // SetID writes the preference at once; the restart below depends on it.
  Users().SetID("u-41");
  EXPECT_EQ(app->prefs().GetString("user_ID"), "u-41");
  app.Restart();
  app.Wait(0.2);
  EXPECT_TRUE(Users().existingUser);
  EXPECT_EQ(Users().FetchID(), "u-41");
  // Sent starts afresh with the restart, so entry 0 is the second start's request, while the
  // server's own count below covers both starts.
  EXPECT_EQ(app.Sent("checkAppStatus.php")[0], (Form{{"app_version", "1.0"}, {"user_id", "u-41"}}));
  ASSERT_EQ(app.server.StatusChecks().size(), 2u);
  Users().LogOut();
  EXPECT_FALSE(app->prefs().HasKey("user_ID"));
  EXPECT_FALSE(Users().existingUser);
}

TEST(UserManager, StatusRepliesSetTypeMessageAndReadiness) {
  struct Case {
    long status;
    std::string body;
    bool ready;
    std::string type, msg;
  };
  // The type may come as text or as a number, and a null msg reads as empty. Type "0" still makes
  // the manager ready: readiness depends on a usable reply, not on which type it names. An error,
  // a success without a type, a page that is no JSON and a 503 all leave it not ready, with type
  // and msg empty.
  const std::vector<Case> cases = {
      {200, R"({"response_type":"success","ResponseDetail":{"type":"2","msg":null}})", true, "2", ""},
      {200, R"({"response_type":"Success","ResponseDetail":{"type":2,"msg":"Maintenance at 6"}})", true, "2",
       "Maintenance at 6"},
      {200, R"({"response_type":"Success","ResponseDetail":{"type":"0"}})", true, "0", ""},
      {200, R"({"response_type":"Error","ResponseDetail":"Unknown version"})", false, "", ""},
      {200, R"({"response_type":"Success","ResponseDetail":{"msg":"no type"}})", false, "", ""},
      {200, "<html>Service Unavailable</html>", false, "", ""},
      {503, "", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    AppRun app(false);
    app.t->Boot();
    // The reply is given by hand before Wait lets the app's clock advance.
    app.Answer(c.status, c.body);
    app.Wait(0.2);
    EXPECT_EQ(Users().isReady, c.ready);
    EXPECT_EQ(Users().type, c.type);
    EXPECT_EQ(Users().msg, c.msg);
  }
}

TEST(UserManager, BackendStatusIsWhatTheStandInIsToldToAnswer) {
  AppRun app(false);
  app.server.SetAppStatus("1", "A new version is out");
  app.Boot();
  app.Wait(0.2);
  EXPECT_EQ(Users().FetchType(), "1");
  EXPECT_EQ(Users().FetchMsg(), "A new version is out");
}

TEST(UserManager, PendingBundleClearIsAppliedAtStartUnlessTheCacheIsInUse) {
  AppRun app;
  app.Wait(0.1);
  auto& prefs = app->prefs();
  // DeleteBundles is the pending request; the other keys are the state that a clear has to reset.
  prefs.SetInt("DeleteBundles", 1);
  prefs.SetInt("SavedManifest", 1);
  prefs.SetInt("Animal3", 1);
  prefs.SetInt("Brakko20", 1);
  app.Restart();
  // Retained after the restart but before the clock advances, so the cache is already in use when
  // the pending clear is tried.
  app->downloadCache().Retain();
  app.Wait(0.1);
  EXPECT_EQ(app->prefs().GetInt("DeleteBundles"), 1);  // refused: still pending
  EXPECT_EQ(app->prefs().GetInt("Animal3"), 1);
  EXPECT_FALSE(Users().readAssetBundle);

  // This start retains nothing, so the clear that was left pending now goes through.
  app.Restart();
  app.Wait(0.1);
  EXPECT_FALSE(app->prefs().HasKey("DeleteBundles"));
  EXPECT_FALSE(app->prefs().HasKey("SavedManifest"));
  for (int n = 1; n <= 20; ++n) {
    // The default of -1 tells a stored 0 from a missing key. Only Animal3 and Brakko20 were set
    // above, so the clear must write 0 for all twenty numbers of both names.
    EXPECT_EQ(app->prefs().GetInt("Animal" + std::to_string(n), -1), 0);
    EXPECT_EQ(app->prefs().GetInt("Brakko" + std::to_string(n), -1), 0);
  }
  EXPECT_FALSE(Users().readAssetBundle);
}

TEST(UserManager, ADuplicateRemovesItselfAndTheFirstStays) {
  AppRun app;
  app.Wait(0.1);
  auto& first = Users();
  auto& second = app->CreateObject("again").AddComponent<UserManager>();
  // Taken while the second component still exists: the Ref turns false once it is destroyed,
  // whereas the plain reference must not be used after that.
  engine::Ref<UserManager> duplicate(second);
  app.Wait(0.1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(UserManager::instance->Get(), &first);
}

}  // namespace
