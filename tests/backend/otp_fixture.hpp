#pragma once
// A backend on a clock the test moves, with every SMS it sends kept, and helpers that call the
// one-time-password service as the app does.
#include <cstdint>
#include <string>
#include <vector>

#include "backend_fixture.hpp"
#include "backend/otp_service.hpp"
#include "engine/web/web_request.hpp"
#include "http_fixture.hpp"

namespace backend {

inline constexpr const char* kNational = "9876543210";
inline constexpr const char* kFull = "919876543210";

struct SentSms {
  std::string number, sender, text;
};

struct OtpStandIn {
  OtpStandIn() {
    server.SetClock([this] { return now; });
    server.OnSms([this](std::string number, std::string sender, std::string text) {
      sms.push_back({std::move(number), std::move(sender), std::move(text)});
    });
  }
  virtual ~OtpStandIn() = default;

  // How a request reaches the backend: in-process here.
  virtual Response Call(const Request& request) { return server.Handle(request); }

  static Request OtpGet(std::string path, Fields fields) {
    Request request = Get(std::move(path));
    request.fields = std::move(fields);
    return request;
  }
  Response Send(const std::string& mobile = kFull, std::string key = std::string(kDefaultSmsAuthKey)) {
    return Call(OtpGet(std::string(kOtpSendPath),
                                {{"template_id", "jubble-otp"}, {"mobile", mobile}, {"authkey", key}, {"otp_length", "6"}}));
  }
  Response Verify(const std::string& code, const std::string& mobile = kFull,
                  std::string key = std::string(kDefaultSmsAuthKey)) {
    return Call(OtpGet(std::string(kOtpVerifyPath), {{"authkey", key}, {"mobile", mobile}, {"otp", code}}));
  }
  Response Retry(const std::string& mobile = kFull, std::string key = std::string(kDefaultSmsAuthKey)) {
    return Call(
        OtpGet(std::string(kOtpRetryPath), {{"authkey", key}, {"retrytype", "text"}, {"mobile", mobile}}));
  }
  // Sends a code to `mobile` and verifies it, as the login screen does before its post.
  std::string Confirmed(const std::string& mobile = kFull) {
    Send(mobile);
    const std::string code = server.LastOtp();
    EXPECT_EQ(BodyOf(Verify(code, mobile))["message"], std::string(kOtpVerifiedMessage));
    return code;
  }

  std::int64_t now = 1'000'000;
  std::vector<SentSms> sms;
  Backend server;
};

class OtpBackend : public ::testing::Test, public OtpStandIn {};

// The form as the app's web requests encode it.
inline std::string EncodeForm(const Fields& fields) { return engine::FormEncode(fields); }

// The same stand-in reached over a real socket: GETs carry their fields in the query, POSTs as a form.
struct OtpOverHttp : ::testing::Test, OtpStandIn {
  OtpOverHttp() : port(http.Start(0)), client("127.0.0.1", port) {
    client.set_default_headers({{"Connection", "close"}});
  }
  Response Call(const Request& request) override {
    auto reply = request.method == "POST"
                     ? client.Post(request.path, EncodeForm(request.fields), "application/x-www-form-urlencoded")
                     : client.Get(request.path + "?" + EncodeForm(request.fields));
    if (!reply) return Response{.status = 0, .contentType = "", .body = "", .streamed = {}, .headers = {}};
    return Response{.status = reply->status, .contentType = reply->get_header_value("Content-Type"),
                    .body = reply->body, .streamed = {}, .headers = {}};
  }
  HttpServer http{server};
  int port;
  httplib::Client client;
};

// The text a verify answer's "message" carries, or the reply's status when it is not 200.
inline std::string VerifyMessage(const Response& response) {
  if (response.status != 200) return "status " + std::to_string(response.status);
  return BodyOf(response).value("message", "");
}

// A different code of the same form, so a wrong try is never right by chance.
inline std::string OtherCode(const std::string& code) {
  std::string other = code;
  other[0] = other[0] == '9' ? '0' : static_cast<char>(other[0] + 1);
  return other;
}

}  // namespace backend
