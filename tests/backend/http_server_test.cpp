/*
 * Exercises HttpServer with a real HTTP client, then checks both the replies and what the backend
 * behind the server recorded. The fixture supplies the running server's port, the client and the
 * shared backend, so a request's effect can be read directly or through the /_control/ paths.
 * Later steps of a test often rely on state left by earlier ones, such as a registered user or a
 * planned failure.
 */
#include "backend/http_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend_fixture.hpp"
#include "http_fixture.hpp"

namespace backend {
namespace {

using nlohmann::json;

constexpr const char* kForm = "application/x-www-form-urlencoded";

using HttpServerTest = OverHttp;

TEST_F(HttpServerTest, ServesTheRouterOverHttp) {
  ASSERT_GT(port, 0);
  // The escapes are UTF-8 bytes: %C3%A9 is one accented letter and %C3%A8 another. The aid of 0
  // checks that zero is kept as a value and not treated as a missing field.
  auto saved = client->Post(kCapturePath, "uid=%C3%A9l%C3%A8ve&aid=0&eid=56&qrcode=+", kForm);
  ASSERT_TRUE(saved) << httplib::to_string(saved.error());
  EXPECT_EQ(saved->status, 200);
  EXPECT_EQ(json::parse(saved->body), json::parse(R"({"header":{"type":"Success","message":"Saved"}})"));
  EXPECT_EQ(backend.Events(), (std::vector<EventRecord>{{"\xC3\xA9l\xC3\xA8ve", 0, 56, " "}}));

  // A post's fields are its form's; the first of a repeated field is the one read.
  auto status = client->Post("/Corvane/checkAppStatus.php?app_version=from-query",
                             "app_version=from-form&user_id=9&app_version=again", kForm);
  ASSERT_TRUE(status);
  EXPECT_EQ(backend.StatusChecks(), (std::vector<StatusCheckRecord>{{"from-form", "9"}}));

  auto listing = client->Get("/_control/events");
  ASSERT_TRUE(listing);
  EXPECT_EQ(json::parse(listing->body)["events"].get<std::vector<EventRecord>>(), backend.Events());
}

// The longest feedback, every character two bytes and each byte percent-encoded, fits a request.
TEST_F(HttpServerTest, TakesTheLongestFeedbackOfARegisteredUser) {
  // Makes 4321 a code that this number can register with, so no message has to be sent or read
  // first.
  backend.SetReviewLogin({"9000000000", "4321"});
  auto registered = client->Post("/Corvane/registration.php",
                                 "name=Asha&mobile_no=9000000000&email=a%40b.in&os_version=13&app_version=1.0&platform=Android"
                                 "&device_id=d&device_make=m&city=pune&marketing=1&login_method=1&otp=4321",
                                 kForm);
  ASSERT_TRUE(registered);
  const std::string user = json::parse(registered->body)["ResponseDetail"]["UserId"];
  std::string encoded;
  // Each character takes 6 bytes encoded, so the field is 12,000 bytes on the wire and 4,000 once
  // decoded, the size checked below.
  for (int i = 0; i < 2000; ++i) encoded += "%C3%A9";
  auto sent = client->Post("/Corvane/feedback.php", "user_id=" + user + "&feedback=" + encoded, kForm);
  ASSERT_TRUE(sent);
  EXPECT_EQ(json::parse(sent->body)["response_type"], "Success") << sent->body;
  auto listing = client->Get("/_control/feedback");
  ASSERT_TRUE(listing);
  const auto kept = json::parse(listing->body)["feedback"];
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["feedback"].get<std::string>().size(), 4000u);
  auto unknown = client->Post("/Corvane/update_gender.php", "user_id=77&gender=boy", kForm);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(json::parse(unknown->body)["ResponseDetail"], "Kindly register first");
}

TEST_F(HttpServerTest, TakenPortIsAClearErrorNotASharedPort) {
  HttpServer second(backend);
  // The fixture's server still holds this port, so the second one must fail instead of sharing it.
  EXPECT_THROW(second.Start(port), std::runtime_error);
}

TEST_F(HttpServerTest, RefusesBadRequestsWithJsonErrors) {
  // "zz" is not a pair of hex digits, so the form cannot be decoded and no event is stored.
  auto malformed = client->Post(kCapturePath, "uid=%zz&aid=0&eid=1&qrcode=+", kForm);
  ASSERT_TRUE(malformed);
  EXPECT_EQ(malformed->status, 400);
  EXPECT_EQ(json::parse(malformed->body)["header"]["type"], "Error");

  auto oversized = client->Post(kCapturePath, std::string(kMaxBodyBytes + 1, 'a'), kForm);
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  EXPECT_EQ(json::parse(oversized->body)["header"]["type"], "Error");

  auto unknown = client->Get("/nowhere");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  // A path without a handler answers in the backend's error shape, with the type at the top level,
  // unlike the capture path above.
  EXPECT_EQ(json::parse(unknown->body)["response_type"], "Error");
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(HttpServerTest, ControlsReachTheBackendOverHttp) {
  // Both controls are set before either request is sent, so the checks below also show that each
  // one affects its own endpoint. The plus signs arrive as spaces.
  ASSERT_TRUE(client->Post("/_control/status", "type=Error&msg=Down+for+repair", kForm));
  ASSERT_TRUE(client->Post("/_control/fail", "path=capture_events&code=504", kForm));

  auto status = client->Post(kStatusPath, "app_version=1", kForm);
  auto failed = client->Post(kCapturePath, "uid=u&aid=1&eid=2&qrcode=+", kForm);
  ASSERT_TRUE(status);
  ASSERT_TRUE(failed);
  EXPECT_EQ(json::parse(status->body), json::parse(R"({"response_type":"Error","ResponseDetail":"Down for repair"})"));
  EXPECT_EQ(failed->status, 504);
  // A planned failure has an empty body, so a client gets no JSON error to parse.
  EXPECT_EQ(failed->body, "");
}

}  // namespace
}  // namespace backend
