#pragma once
// The stand-in for the SMS one-time-password service:
//   GET /api/v5/otp         template_id, mobile, authkey[, otp_length=6] -> {"type":"success"|"error",..}
//   GET /api/v5/otp/verify  authkey, mobile, otp -> {"type":..,"message":"OTP verified success"|why not}
//   GET /api/v5/otp/retry   authkey, retrytype=text, mobile -> {"type":"success"|"error",..}
// A wrong auth key answers 401. Codes are six digits from the system's cryptographic source,
// expire five minutes after they were sent, may be verified once, and die after five wrong tries.
// A verified code may then be taken once by a registration or login for the same number.
// Guessing is bounded per number, not per code: wrong tries count across its codes and lock it for
// an hour, and its SMS (sends and retries) are spaced and capped per hour. Every refusal answers in
// the service's own shape, {"type":"error","message":why}.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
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
// This many wrong tries on one number, whatever code they were for, lock it for an hour.
inline constexpr int kNumberMaxWrongTries = 10;
inline constexpr std::int64_t kNumberLockoutSeconds = 60 * 60;
// Between two SMS to a number whose code is not confirmed; the app offers its resend 45 s after a send.
inline constexpr std::int64_t kSmsPauseSeconds = 30;
inline constexpr int kMaxSmsPerHour = 10;

// Seconds since 1970 (UTC): limits and expiry read differences, stored records the date.
using SecondsClock = std::function<std::int64_t()>;
using SmsSink = std::function<void(std::string number, std::string sender, std::string text)>;

// Six digits from getrandom(2); throws std::runtime_error when the source fails.
std::string RandomOtp();

class OtpService {
 public:
  enum class Verdict { Verified, Wrong, NeverSent, Expired, AlreadyUsed, TooManyTries, Locked };
  enum class Sending { Sent, NoLiveCode, TooSoon, HourlyCapReached, Locked };

  // `clock` and `sms` are read on every call, so the owner may replace them later.
  OtpService(const std::string& authKey, const SecondsClock& clock, const SmsSink& sms)
      : authKey_(authKey), clock_(clock), sms_(sms) {}

  bool AuthKeyMatches(std::string_view key) const;
  // A new code for `mobile` (replacing a pending one), sent by SMS, unless the number's limits refuse.
  Sending Send(const std::string& mobile);
  // Sends the pending code again; NoLiveCode when there is none for `mobile`.
  Sending Resend(const std::string& mobile);
  Verdict Verify(const std::string& mobile, const std::string& code);
  // Takes a verified code for a registration or login; true once per verified code.
  bool Consume(const std::string& mobile, const std::string& code);
  // Empty before the first send.
  const std::string& LastCode() const { return lastCode_; }

  // Forgets the numbers that hold nothing the rules still need: no live code, no lockout and no SMS
  // in the last hour.
  void Prune();
  std::size_t NumbersKept() const { return numbers_.size(); }

 private:
  struct Pending {
    std::string code;
    std::int64_t sentAt = 0;
    std::int64_t verifiedAt = 0;
    int wrongTries = 0;
    bool verified = false;
    bool consumed = false;
  };
  struct Number {
    std::optional<Pending> pending;
    std::deque<std::int64_t> smsSentAt;  // the last hour's, oldest first
    int wrongTries = 0;                  // since its last verified code, across its codes
    std::int64_t lockedUntil = 0;
  };

  bool Expired(std::int64_t since) const;
  bool Locked(const Number& number) const;
  bool Live(const Number& number) const;
  // Why the number may not get an SMS now, or Sent when it may.
  Sending SmsAllowed(Number& number) const;
  void SendSms(Number& number, const std::string& mobile, const std::string& code);
  void CountWrongTry(Number& number, Pending& sent);

  const std::string& authKey_;
  const SecondsClock& clock_;
  const SmsSink& sms_;
  std::map<std::string, Number> numbers_;  // by full number ("91" + national number)
  std::string lastCode_;
};

void AddOtpEndpoints(Router& router, OtpService& service);

}  // namespace backend
