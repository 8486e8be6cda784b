#pragma once
// The stand-in for the SMS one-time-password service:
//   GET /api/v5/otp         template_id, mobile, authkey[, otp_length=6] -> {"type":"success"|"error",..}
//   GET /api/v5/otp/verify  authkey, mobile, otp -> {"type":..,"message":"OTP verified success"|why not}
//   GET /api/v5/otp/retry   authkey, retrytype=text, mobile -> {"type":"success"|"error",..}
// A wrong auth key answers 401. Codes are six digits from the system's cryptographic source,
// expire five minutes after they were sent, may be verified once, and die after five wrong tries.
// A verified code may then be taken once by a registration or login for the same number.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kOtpSendPath = "/api/v5/otp";
inline constexpr std::string_view kOtpVerifyPath = "/api/v5/otp/verify";
inline constexpr std::string_view kOtpRetryPath = "/api/v5/otp/retry";
inline constexpr std::string_view kOtpVerifiedMessage = "OTP verified success";
inline constexpr std::string_view kOtpSender = "ZORVEK";  // the sender tag the app's autofill looks for
inline constexpr std::string_view kCountryPrefix = "91";
inline constexpr std::string_view kDefaultSmsAuthKey = "stand-in-sms-auth-key";
inline constexpr std::int64_t kOtpLifetimeSeconds = 5 * 60;
inline constexpr int kOtpMaxWrongTries = 5;

// Seconds on some fixed scale; only differences are read.
using SecondsClock = std::function<std::int64_t()>;
using SmsSink = std::function<void(std::string number, std::string sender, std::string text)>;

// Six digits from getrandom(2); throws std::runtime_error when the source fails.
std::string RandomOtp();

class OtpService {
 public:
  enum class Verdict { Verified, Wrong, NeverSent, Expired, AlreadyUsed, TooManyTries };

  // `clock` and `sms` are read on every call, so the owner may replace them later.
  OtpService(const std::string& authKey, const SecondsClock& clock, const SmsSink& sms)
      : authKey_(authKey), clock_(clock), sms_(sms) {}

  bool AuthKeyMatches(std::string_view key) const;
  // A new code for `mobile` (replacing a pending one), sent by SMS.
  void Send(const std::string& mobile);
  // Sends the pending code again; false when there is no live code for `mobile`.
  bool Resend(const std::string& mobile);
  Verdict Verify(const std::string& mobile, const std::string& code);
  // Takes a verified code for a registration or login; true once per verified code.
  bool Consume(const std::string& mobile, const std::string& code);
  // Empty before the first send.
  const std::string& LastCode() const { return lastCode_; }

 private:
  struct Pending {
    std::string code;
    std::int64_t sentAt = 0;
    std::int64_t verifiedAt = 0;
    int wrongTries = 0;
    bool verified = false;
    bool consumed = false;
  };

  bool Expired(std::int64_t since) const;
  void SendSms(const std::string& mobile, const std::string& code) const;

  const std::string& authKey_;
  const SecondsClock& clock_;
  const SmsSink& sms_;
  std::map<std::string, Pending> pending_;  // by full number ("91" + national number)
  std::string lastCode_;
};

void AddOtpEndpoints(Router& router, OtpService& service);

}  // namespace backend
