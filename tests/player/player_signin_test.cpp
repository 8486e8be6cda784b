// `backend otp`, `$otp`, `sms` and `device signin`, with the embedded backend and a remote one.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <sstream>
#include <thread>

#include "backend/http_server.hpp"
#include "backend/otp_service.hpp"
#include "backend/sign_in_endpoints.hpp"
#include "engine/web/web_request.hpp"
#include "platform/device.hpp"
#include "platform/sms_receiver.hpp"
#include "platform/social_sign_in.hpp"
#include "player.hpp"
#include "script.hpp"
#include "settings/app_settings.hpp"

namespace {

using Words = std::vector<std::string>;
using platform::SocialSignIn;

// Stops right after "authkey=", so whoever uses it must append the key as the last thing in the
// query.
const std::string kOtpQuery = "template_id=jubble-otp&mobile=919876543210&otp_length=6&authkey=";

class PlayerSignIn : public ::testing::Test {
 protected:
  // platform::device() hands out one shared object, so sign-in answers set by one test would still
  // be there in the next unless it is reset on both sides.
  void SetUp() override { platform::device() = {}; }
  void TearDown() override { platform::device() = {}; }

  // For commands that must succeed. The check is an EXPECT, so a failing command is reported with
  // its message and the test goes on; commands meant to fail call Execute directly instead.
  player::Outcome Run(player::Player& p, const Words& words) {
    auto outcome = p.Execute(words);
    EXPECT_EQ(outcome.status, player::Status::Ok) << outcome.message;
    return outcome;
  }

  // A fixture member, so it outlives the Player that writes to it and can still be read once that
  // player is gone. It gathers the output of the whole test.
  std::ostringstream out;
};

// The code a `backend otp` line printed.
std::string PrintedOtp(const std::string& output) {
  // Takes the six characters after the first "otp " in the output, matching otp_length=6 in the
  // query. Output that ends early gives a shorter string, which a size check on the result
  // catches.
  const auto at = output.find("otp ");
  return at == std::string::npos ? "" : output.substr(at + 4, 6);
}

TEST_F(PlayerSignIn, TheEmbeddedBackendsSmsReachesTheDeviceAndBackendOtpPrintsTheCode) {
  player::Player p({}, out);
  EXPECT_EQ(p.Execute({"backend", "otp"}).status, player::Status::Error);  // nothing sent yet
  // Granted before boot, so the app already holds the permission when the message comes in.
  Run(p, {"permission", platform::kReceiveSmsPermission, "granted"});
  Run(p, {"boot"});
  std::vector<std::pair<std::string, std::string>> received;
  platform::SmsReceiver::SetListener([&](std::string sender, std::string text) { received.emplace_back(sender, text); });
  // The request goes out through the engine's own web layer, to the address and with the key found
  // in the settings at that moment, so it has to come after the player is set up.
  engine::WebRequest::Get(AppSettings::Current().smsServiceBase + "/api/v5/otp?" + kOtpQuery +
                          AppSettings::Current().smsAuthKey)
      .Send();
  // Sending only starts the exchange. Frames have to run for the request to be answered and for
  // the message to reach the listener.
  Run(p, {"frames", "3"});
  Run(p, {"backend", "otp"});
  const std::string code = PrintedOtp(out.str());
  ASSERT_EQ(code.size(), 6u) << out.str();
  // Fatal on purpose: the next lines index received[0].
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, backend::kOtpSender);
  // The quotes are part of the search, so the code must stand alone in the message and not be a
  // piece of a longer number.
  EXPECT_NE(received[0].second.find("'" + code + "'"), std::string::npos);
  // The secret never shows, not even in the printed request.
  EXPECT_EQ(out.str().find(AppSettings::Current().smsAuthKey), std::string::npos) << out.str();
}

TEST_F(PlayerSignIn, DollarOtpStandsForThePrintedCodeInLaterWords) {
  player::Player p({}, out);
  // No code has been printed yet, so $otp has nothing to stand for and the command is refused.
  EXPECT_EQ(p.Execute({"device", "signin", "first", "ok", "A", "$otp@example.com"}).status, player::Status::Error);
  Run(p, {"boot"});
  engine::WebRequest::Get(AppSettings::Current().smsServiceBase + "/api/v5/otp?" + kOtpQuery +
                          AppSettings::Current().smsAuthKey)
      .Send();
  Run(p, {"frames", "2"});
  Run(p, {"backend", "otp"});
  const std::string code = PrintedOtp(out.str());
  // The same words as the refused command above; they work now because `backend otp` has run in
  // between.
  Run(p, {"device", "signin", "first", "ok", "A", "$otp@example.com"});
  EXPECT_EQ(platform::device().firstSignIn.email, code + "@example.com");
}

TEST_F(PlayerSignIn, SmsDeliversAtTheNextFrameAndNeedsARunningApp) {
  player::Player p({}, out);
  EXPECT_EQ(p.Execute({"sms", "ZORVEK", "code '1'"}).status, player::Status::Error);
  Run(p, {"permission", platform::kReceiveSmsPermission, "granted"});
  Run(p, {"boot"});
  std::vector<std::string> texts;
  platform::SmsReceiver::SetListener([&](std::string, std::string text) { texts.push_back(text); });
  Run(p, {"sms", "ZORVEK", "Your code is '424242'."});
  // The command has returned but no frame has run, so the message is still waiting.
  EXPECT_TRUE(texts.empty());
  Run(p, {"frames", "1"});
  EXPECT_EQ(texts, Words{"Your code is '424242'."});
}

TEST_F(PlayerSignIn, DeviceSigninSetsHowTheProvidersAnswer) {
  player::Player p({}, out);
  Run(p, {"device", "signin", "first", "fail", "12501", "user gone"});
  Run(p, {"device", "signin", "second", "cancel"});
  // "many" is not a number, so this is refused. It must also leave the earlier answer alone: the
  // checks below still find 12501 and "user gone" for the first provider.
  EXPECT_EQ(p.Execute({"device", "signin", "first", "fail", "many", "x"}).status, player::Status::Error);
  Run(p, {"boot"});
  std::vector<platform::SignInResult> answers;
  SocialSignIn::SignIn(SocialSignIn::Provider::First, [&](platform::SignInResult r) { answers.push_back(r); });
  SocialSignIn::SignIn(SocialSignIn::Provider::Second, [&](platform::SignInResult r) { answers.push_back(r); });
  // Both answers arrive in this one frame, in the order the sign-ins were asked for, which the
  // indexes below depend on.
  Run(p, {"frames", "1"});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, platform::SignInResult::Failed);
  EXPECT_EQ(answers[0].errorStatus, 12501);
  EXPECT_EQ(answers[0].message, "user gone");
  EXPECT_EQ(answers[1].status, platform::SignInResult::Cancelled);
}

TEST_F(PlayerSignIn, WithARemoteBackendOtpAndSignInTokensGoThroughItsControls) {
  backend::Backend server;
  backend::HttpServer http(server);
  // Port 0 asks for any free port; the one actually taken is returned and goes into the address.
  const int port = http.Start(0);
  const std::string address = "http://127.0.0.1:" + std::to_string(port);
  // The settings are shared by the whole process and the player runs against another address, so a
  // copy is kept here and put back after the player's scope has closed.
  const AppSettings saved = AppSettings::Current();
  {
    player::Options options;
    options.backend = address;
    player::Player p(options, out);
    httplib::Client client(address);
    // Asks for the code straight over HTTP, without the app, before anything has booted. `backend
    // otp` can then only get it from the remote server.
    auto sent = client.Get("/api/v5/otp?" + kOtpQuery + std::string(backend::kDefaultSmsAuthKey));
    ASSERT_TRUE(sent);
    Run(p, {"backend", "otp"});
    EXPECT_EQ(PrintedOtp(out.str()), server.LastOtp());

    Run(p, {"device", "signin", "first", "ok", "Asha", "asha@example.com"});
    Run(p, {"boot"});
    std::string token;
    SocialSignIn::SignIn(SocialSignIn::Provider::First, [&](platform::SignInResult r) { token = r.token; });
    Run(p, {"frames", "1"});
    ASSERT_FALSE(token.empty());
    // The registration is handed directly to the server object with the token from the sign-in
    // answer; a "Success" body shows that this server accepts it.
    backend::Request post;
    post.method = "POST";
    post.path = std::string(backend::kSocialRegistrationPath);
    post.fields = {{"name", "Asha"}, {"email", "asha@example.com"}, {"os_version", "x"}, {"app_version", "1"},
                   {"platform", "Android"}, {"device_id", "d"}, {"device_make", "m"}, {"marketing", "1"},
                   {"login_method", "2"}, {"provider_token", token}};
    EXPECT_NE(server.Handle(post).body.find("\"Success\""), std::string::npos);
  }
  AppSettings::Current() = saved;
}

TEST_F(PlayerSignIn, EveryControlCallCarriesTheControlTokenAndEveryChangeIsAPost) {
  // A stand-in that only records what reaches its control endpoints.
  struct Seen {
    std::string method, path, token;
  };
  // The handler runs on the server's threads, so every write to the list is made under this lock.
  std::mutex lock;
  std::vector<Seen> seen;
  httplib::Server server;
  // One handler serves all the routes; only the otp path needs a body with a code in it, the
  // others get an empty object.
  auto record = [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard<std::mutex> guard(lock);
    seen.push_back({request.method, request.path, request.get_header_value("X-Control-Token")});
    response.set_content(request.path == "/_control/otp" ? R"({"otp":"123456"})" : "{}", "application/json");
  };
  server.Get("/_control/otp", record);
  // Registered for POST only, so a change sent as a GET would find no route, leave no record and
  // break the list compared below.
  server.Post(R"(/_control/(status|fail|signin_token))", record);
  // Binding before the thread starts makes the port known and lets connections queue until the
  // accept loop runs.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const AppSettings saved = AppSettings::Current();
  {
    player::Options options;
    options.backend = "http://127.0.0.1:" + std::to_string(port);
    options.backendToken = "s3cret-token";
    player::Player p(options, out);
    Run(p, {"backend", "otp"});
    Run(p, {"backend", "status", "2", "Maintenance"});
    Run(p, {"backend", "fail", "login.php", "500"});
    Run(p, {"device", "signin", "first", "ok", "Asha", "asha@example.com"});
    Run(p, {"boot"});
    SocialSignIn::SignIn(SocialSignIn::Provider::First, [](platform::SignInResult) {});
    Run(p, {"frames", "1"});
    Run(p, {"quit"});
  }
  AppSettings::Current() = saved;
  // stop() makes the listening call return, so join() can finish. The join must come before the
  // thread object is destroyed, and after it the list can be read without the lock.
  server.stop();
  serving.join();
  std::vector<std::string> calls;
  for (const auto& s : seen) {
    calls.push_back(s.method + " " + s.path);
    EXPECT_EQ(s.token, "s3cret-token") << s.path;
  }
  // Compares the whole sequence, so a missing, repeated or reordered call fails as well.
  EXPECT_EQ(calls, (Words{"GET /_control/otp", "POST /_control/status", "POST /_control/fail",
                          "POST /_control/signin_token"}));
  EXPECT_EQ(out.str().find("s3cret-token"), std::string::npos) << "the token is never printed";
}

TEST_F(PlayerSignIn, ARefusedControlCallSaysHowToGiveTheToken) {
  httplib::Server server;
  // Refuses whatever it is sent, as a backend would when the token is absent; the options below
  // set none.
  server.Post("/_control/status", [](const httplib::Request&, httplib::Response& response) { response.status = 403; });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const AppSettings saved = AppSettings::Current();
  // Declared outside the block so that it can be checked after the player is gone and the server
  // has stopped.
  player::Outcome outcome;
  {
    player::Options options;
    options.backend = "http://127.0.0.1:" + std::to_string(port);
    player::Player p(options, out);
    outcome = p.Execute({"backend", "status", "2"});
  }
  AppSettings::Current() = saved;
  server.stop();
  serving.join();
  EXPECT_EQ(outcome.status, player::Status::Error);
  EXPECT_EQ(outcome.message, "the backend refused /_control/status: 403 (give its control token with --backend-token)");
}

}  // namespace
