/*
 * Sends one-time codes by SMS, checks them and lets a confirmed code be spent once. Each call
 * passes the shared key and number check, then goes to the service, whose answer becomes a JSON
 * reply. The service keeps one record per mobile number, with the latest code, recent SMS times,
 * wrong tries and a lock. A code moves from Send through Verify to Consume, and Resend repeats it
 * while it is unconfirmed. Prune clears records that no longer affect an answer about codes, locks
 * or the SMS cap.
 */
#include "backend/otp_service.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "backend/secret.hpp"

namespace backend {

namespace {

constexpr std::size_t kNationalNumberLength = 10;
constexpr std::size_t kOtpLength = 6;
// The window of the SMS cap, and how long a number's record outlives its last SMS.
constexpr std::int64_t kHourSeconds = 60 * 60;

// Empty text is not a number, though all_of alone would accept it.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digit check covers the prefix as well, so kCountryPrefix has to consist of digits alone.
bool IsFullNumber(std::string_view mobile) {
  return mobile.size() == kCountryPrefix.size() + kNationalNumberLength && mobile.starts_with(kCountryPrefix) &&
         AllDigits(mobile);
}

// Errors sent this way also carry status 200; callers tell them apart by `type`.
Response Reply(std::string_view type, std::string_view message) {
  return JsonReply(200, {{"type", std::string(type)}, {"message", std::string(message)}});
}

Response AuthFailure() { return JsonReply(401, {{"type", "error"}, {"message", "Authentication failure"}}); }

constexpr std::string_view kLockedMessage = "Too many wrong tries for this number; try again in an hour";

// The refusal of a send or retry, in the service's shape.
Response SendingReply(OtpService::Sending sending, std::string_view sentMessage) {
  using S = OtpService::Sending;
  switch (sending) {
    case S::Sent: return Reply("success", sentMessage);
    case S::NoLiveCode: return Reply("error", "No OTP request found for this number");
    case S::TooSoon: return Reply("error", "Wait before asking for another OTP for this number");
    case S::HourlyCapReached: return Reply("error", "OTP retry count maxed out");
    case S::Locked: return Reply("error", kLockedMessage);
  }
  // Reached only by a value outside the enum, since each case above returns.
  return Reply("error", "OTP not sent");
}

std::string_view VerdictText(OtpService::Verdict verdict) {
  using V = OtpService::Verdict;
  switch (verdict) {
    case V::Verified: return kOtpVerifiedMessage;
    case V::Wrong: return "OTP not match";
    case V::NeverSent: return "No OTP request found for this number";
    case V::Expired: return "OTP expired";
    case V::AlreadyUsed: return "Mobile no. already verified";
    case V::TooManyTries: return "Max limit reached for this otp verification";
    case V::Locked: return kLockedMessage;
  }
  return "OTP not match";
}

// Reads the fields every call carries; empty when they are acceptable, else the refusal.
std::optional<Response> Refusal(const Request& request, const OtpService& service, std::string& mobile) {
  // The key is checked first, so a caller without it gets the same 401 whatever its other fields
  // hold.
  const auto key = FindField(request.fields, "authkey");
  if (!key || !service.AuthKeyMatches(*key)) return AuthFailure();
  // `mobile` is filled only once the key has matched, and callers may use it only when no refusal
  // comes back.
  mobile = FindField(request.fields, "mobile").value_or("");
  if (!IsFullNumber(mobile)) return Reply("error", "Mobile no. invalid");
  return std::nullopt;
}

Response SendCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  // The template id must be present, but its value does not alter the message.
  if (FindField(request.fields, "template_id").value_or("").empty()) return Reply("error", "Template id missing");
  const auto length = FindField(request.fields, "otp_length");
  // The length may be left out; if given, it must be exactly "6", because RandomOtp makes no
  // other.
  if (length && *length != std::to_string(kOtpLength)) return Reply("error", "Only 6-digit codes are sent");
  return SendingReply(service.Send(mobile), "OTP sent");
}

Response VerifyCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  // A missing code goes to Verify as empty text, so it is handled as a failed try and not as a
  // malformed request.
  const std::string code = FindField(request.fields, "otp").value_or("");
  const auto verdict = service.Verify(mobile, code);
  return Reply(verdict == OtpService::Verdict::Verified ? "success" : "error", VerdictText(verdict));
}

Response RetryCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  if (FindField(request.fields, "retrytype").value_or("") != "text") return Reply("error", "Unknown retry type");
  return SendingReply(service.Resend(mobile), "retry send successfully");
}

}  // namespace

// Each kept byte gives one digit by its remainder: 137 becomes '7'. Another 16 bytes are drawn if
// too many were dropped to fill the code.
std::string RandomOtp() {
  std::string code;
  while (code.size() < kOtpLength) {
    unsigned char bytes[16];
    RandomBytes(bytes);
    // Bytes of 250 and above are dropped, so every digit is equally likely.
    for (unsigned char byte : bytes)
      if (byte < 250 && code.size() < kOtpLength) code += static_cast<char>('0' + byte % 10);
  }
  return code;
}

bool OtpService::AuthKeyMatches(std::string_view key) const { return SameSecret(key, authKey_); }

// The limit itself counts as expired: a code is good for ages from 0 up to kOtpLifetimeSeconds -
// 1.
bool OtpService::Expired(std::int64_t since) const { return clock_() - since >= kOtpLifetimeSeconds; }

// The lock ends at the very second stored in lockedUntil.
bool OtpService::Locked(const Number& number) const { return clock_() < number.lockedUntil; }

// An unconfirmed code lives from its sending. A confirmed but unspent one also lives for a full
// lifetime from its confirmation, so confirming in the last second still leaves time to spend it.
bool OtpService::Live(const Number& number) const {
  if (!number.pending) return false;
  const Pending& code = *number.pending;
  return !Expired(code.sentAt) || (code.verified && !code.consumed && !Expired(code.verifiedAt));
}

// Although const for the service, this drops SMS times older than an hour from the caller's
// record. The size left is then the count for the sliding hour that the cap check needs, so the
// trimming must come first.
OtpService::Sending OtpService::SmsAllowed(Number& number) const {
  const std::int64_t now = clock_();
  while (!number.smsSentAt.empty() && now - number.smsSentAt.front() >= kHourSeconds) number.smsSentAt.pop_front();
  if (Locked(number)) return Sending::Locked;
  const bool confirmed = number.pending && number.pending->verified;
  // A code the person confirmed proves they hold the number, so the next sign-in may start at once.
  if (!number.smsSentAt.empty() && !confirmed && now - number.smsSentAt.back() < kSmsPauseSeconds)
    return Sending::TooSoon;
  // A confirmed code waives the pause but not this cap.
  if (number.smsSentAt.size() >= static_cast<std::size_t>(kMaxSmsPerHour)) return Sending::HourlyCapReached;
  return Sending::Sent;
}

// The SMS is counted even when no sender is set, so the pause and the cap work the same without
// one.
void OtpService::SendSms(Number& number, const std::string& mobile, const std::string& code) {
  number.smsSentAt.push_back(clock_());
  lastCode_ = code;
  if (!sms_) return;
  sms_(mobile, std::string(kOtpSender),
       "Your Corvane verification code is '" + code + "'. It is valid for 5 minutes. Do not share it.");
}

// Makes a new code, which replaces the old one along with its confirmation and its wrong tries.
// The number's own count of wrong tries carries on, so asking for new codes does not buy endless
// guesses.
OtpService::Sending OtpService::Send(const std::string& mobile) {
  // Creates the record on first use; a refused send leaves the existing code as it was.
  Number& number = numbers_[mobile];
  if (const Sending allowed = SmsAllowed(number); allowed != Sending::Sent) return allowed;
  number.pending = Pending{.code = RandomOtp(), .sentAt = clock_()};
  SendSms(number, mobile, number.pending->code);
  return Sending::Sent;
}

// Sends the same code again and leaves sentAt alone, so a resend does not lengthen the code's
// life. It does count towards the pause and the hourly cap.
OtpService::Sending OtpService::Resend(const std::string& mobile) {
  const auto it = numbers_.find(mobile);
  if (it == numbers_.end() || !it->second.pending) return Sending::NoLiveCode;
  Number& number = it->second;
  const Pending& code = *number.pending;
  // The lock is tested before the state of the code, so a locked number hears about the lock even
  // if its code has also run out of tries.
  if (Locked(number)) return Sending::Locked;
  if (code.verified || code.wrongTries >= kOtpMaxWrongTries || Expired(code.sentAt)) return Sending::NoLiveCode;
  if (const Sending allowed = SmsAllowed(number); allowed != Sending::Sent) return allowed;
  SendSms(number, mobile, code.code);
  return Sending::Sent;
}

// Counts each miss twice: against this code and against the number across codes. The first limit
// ends the code, the second locks the number.
void OtpService::CountWrongTry(Number& number, Pending& sent) {
  ++sent.wrongTries;
  if (++number.wrongTries < kNumberMaxWrongTries) return;
  number.lockedUntil = clock_() + kNumberLockoutSeconds;
  // Starting again from zero gives the number its full allowance once the lock ends; otherwise the
  // next miss would lock it again.
  number.wrongTries = 0;
}

// All checks of state come before the comparison, so a right code is still turned down when the
// number is locked or the code is used, worn out or expired. Those answers do not add a wrong try.
OtpService::Verdict OtpService::Verify(const std::string& mobile, const std::string& code) {
  const auto it = numbers_.find(mobile);
  if (it == numbers_.end() || !it->second.pending) return Verdict::NeverSent;
  Number& number = it->second;
  if (Locked(number)) return Verdict::Locked;
  Pending& sent = *number.pending;
  // A confirmed code stays confirmed until a new one is sent, so a second verify gets AlreadyUsed
  // even with the right digits.
  if (sent.verified) return Verdict::AlreadyUsed;
  if (sent.wrongTries >= kOtpMaxWrongTries) return Verdict::TooManyTries;
  if (Expired(sent.sentAt)) return Verdict::Expired;
  if (!SameSecret(code, sent.code)) {
    CountWrongTry(number, sent);
    return Verdict::Wrong;
  }
  sent.verified = true;
  sent.verifiedAt = clock_();
  number.wrongTries = 0;
  return Verdict::Verified;
}

// Spends a confirmed code, and succeeds once per code. The caller must present the same digits
// again, so knowing that a number was confirmed is not enough.
bool OtpService::Consume(const std::string& mobile, const std::string& code) {
  const auto it = numbers_.find(mobile);
  if (it == numbers_.end() || !it->second.pending) return false;
  Pending& sent = *it->second.pending;
  // The post follows the verify at once; a verified code left lying about does not stay good.
  if (!sent.verified || sent.consumed || Expired(sent.verifiedAt) || !SameSecret(code, sent.code)) return false;
  sent.consumed = true;
  return true;
}

// A record must outlast its code while a lock or a recent SMS remains. Dropping it sooner would
// lift the lock or reset the hourly count.
void OtpService::Prune() {
  const std::int64_t now = clock_();
  std::erase_if(numbers_, [&](const auto& entry) {
    const Number& number = entry.second;
    // Times are added at the back, so the last one alone tells whether any SMS falls within the
    // hour.
    const bool smsThisHour = !number.smsSentAt.empty() && now - number.smsSentAt.back() < kHourSeconds;
    return !Live(number) && !Locked(number) && !smsThisHour;
  });
}

// The handlers keep a reference to the service, which must outlive the router.
void AddOtpEndpoints(Router& router, OtpService& service) {
  router.Add(std::string(kOtpSendPath), Methods::Read, [&service](const Request& r) { return SendCall(service, r); });
  router.Add(std::string(kOtpVerifyPath), Methods::Read, [&service](const Request& r) { return VerifyCall(service, r); });
  router.Add(std::string(kOtpRetryPath), Methods::Read, [&service](const Request& r) { return RetryCall(service, r); });
}

}  // namespace backend
