// Who reaches the /_control/ endpoints, and which methods each endpoint takes, over real sockets.
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "backend_fixture.hpp"

namespace backend {
namespace {

using nlohmann::json;

constexpr const char* kForm = "application/x-www-form-urlencoded";

// A backend with the given control access, served over HTTP.
struct Served {
  // Connection: close ends each connection after its reply, so none stays open between calls or
  // when the server goes down.
  explicit Served(ControlAccess access) : backend(":memory:", std::string(kDefaultSmsAuthKey), std::move(access)) {
    client.set_default_headers({{"Connection", "close"}});
  }
  // Every POST carries the same form, which would set the app status to Error with the message
  // "taken over". A call that should be refused but gets through therefore shows in the next
  // status reply. Any method other than POST goes out as GET.
  httplib::Result Call(const std::string& method, const std::string& path, const httplib::Headers& headers) {
    if (method == "POST") return client.Post(path, headers, "type=Error&msg=taken+over", kForm);
    return client.Get(path, headers);
  }
  // The order of these members matters: http refers to backend, and client needs the port that
  // http.Start returns. Destruction runs the other way, so the backend outlives the server that
  // uses it.
  Backend backend;
  HttpServer http{backend};
  httplib::Client client{"127.0.0.1", http.Start(0)};
};

TEST(ControlAccess, WithoutTheOptInTheControlsDoNotExist) {
  Served served(ControlAccess::None());
  // The token's value is of no account here: without the opt-in the answer is 404, where a wrong
  // token would otherwise get 403.
  const httplib::Headers anyToken = {{std::string(kControlTokenHeader), "0123"}};
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/_control/otp"}, {"GET", "/_control/events"}, {"POST", "/_control/status"}}) {
    SCOPED_TRACE(method + " " + path);
    auto reply = served.Call(method, path, anyToken);
    // A Result is false when no reply arrived at all, so it has to be tested before it is
    // dereferenced.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    EXPECT_EQ(json::parse(reply->body)["response_type"], "Error");
  }
  // This goes to the same backend in-process. Success shows that the POST in the loop, which asked
  // for Error, changed nothing.
  EXPECT_EQ(BodyOf(served.backend.Handle(Post(kStatusPath, {{"app_version", "1"}})))["response_type"], "Success");
}

TEST(ControlAccess, EveryControlCallNeedsTheTokenAndTheRightMethod) {
  const ControlAccess access = ControlAccess::WithNewToken();
  // regex_match has to cover the whole string, so this pins the length as well: 64 lower-case hex
  // digits, or 32 bytes.
  EXPECT_TRUE(std::regex_match(access.token, std::regex("[0-9a-f]{64}"))) << access.token;
  EXPECT_NE(ControlAccess::WithNewToken().token, access.token);
  Served served(access);
  const std::string header(kControlTokenHeader);
  std::string nearly = access.token;
  // Changes the last digit only: 0 becomes 1 and anything else becomes 0. The result is sure to
  // differ from the token while its first 63 digits still match.
  nearly.back() = nearly.back() == '0' ? '1' : '0';
  struct Case {
    const char* name;
    std::string method, path;
    httplib::Headers headers;
    int status;
    const char* allow;  // "" for none
  };
  // Rows with a missing or wrong token use a method the endpoint takes, and rows with a wrong
  // method carry the right token. Each refusal thus has a single cause, and the table does not
  // settle which check wins when both fail.
  const std::vector<Case> cases = {
      {"no token", "GET", "/_control/otp", {}, 403, ""},
      {"a wrong token", "GET", "/_control/otp", {{header, "secret"}}, 403, ""},
      {"the token but one digit", "GET", "/_control/otp", {{header, nearly}}, 403, ""},
      {"a post without the token", "POST", "/_control/status", {}, 403, ""},
      {"the token under a lower-case header name", "GET", "/_control/otp", {{"x-control-token", access.token}}, 200, ""},
      {"the token", "GET", "/_control/events", {{header, access.token}}, 200, ""},
      {"a change asked by GET", "GET", "/_control/status", {{header, access.token}}, 405, "POST"},
      {"a listing asked by POST", "POST", "/_control/otp", {{header, access.token}}, 405, "GET, HEAD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = served.Call(c.method, c.path, c.headers);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    // An absent header reads as an empty string, which is what the rows without an Allow value
    // expect.
    EXPECT_EQ(reply->get_header_value("Allow"), c.allow);
  }
  // None of the refused calls changed the app status.
  EXPECT_EQ(BodyOf(served.backend.Handle(Post(kStatusPath, {{"app_version", "1"}})))["response_type"], "Success");
  // The same call as the refused POST, now with the token. It shows that the form does change the
  // status, so the Success above came from the refusals.
  auto changed = served.Call("POST", "/_control/status", {{header, access.token}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_EQ(BodyOf(served.backend.Handle(Post(kStatusPath, {{"app_version", "1"}})))["response_type"], "Error");
}

// A default-constructed Backend called through Handle answers its controls without any token, yet
// still holds each endpoint to its method.
TEST(ControlAccess, TheEmbeddedBackendKeepsItsControls) {
  Backend embedded;
  EXPECT_EQ(embedded.Handle(Get("/_control/otp")).status, 200);
  EXPECT_EQ(embedded.Handle(Post("/_control/status", {{"type", "2"}})).status, 200);
  EXPECT_EQ(embedded.Handle(Get("/_control/status")).status, 405);
}

TEST(Routes, AMethodAnEndpointDoesNotTakeAnswers405WithWhatItTakes) {
  Served served(ControlAccess::None());
  struct Case {
    std::string method, path;
    const char* allow;
  };
  // The second row puts app_version in the query, where it must not make a GET count as a status
  // check; the empty StatusChecks below confirms that.
  const std::vector<Case> cases = {
      {"GET", kCapturePath, "POST"},
      {"GET", std::string(kStatusPath) + "?app_version=1", "POST"},
      {"POST", "/api/v5/otp", "GET, HEAD"},
      {"POST", "/Corvane3/Brakko/Android/newtaj", "GET, HEAD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    auto reply = served.Call(c.method, c.path, {});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 405);
    EXPECT_EQ(reply->get_header_value("Allow"), c.allow);
  }
  EXPECT_TRUE(served.backend.StatusChecks().empty());
  // Goes to the client directly, because Call can send only POST and GET.
  auto removed = served.client.Delete(kCapturePath);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->status, 405);
}

}  // namespace
}  // namespace backend
