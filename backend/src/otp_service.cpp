#include "backend/otp_service.hpp"

#include <sys/random.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

constexpr std::size_t kNationalNumberLength = 10;
constexpr std::size_t kOtpLength = 6;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsFullNumber(std::string_view mobile) {
  return mobile.size() == kCountryPrefix.size() + kNationalNumberLength && mobile.starts_with(kCountryPrefix) &&
         AllDigits(mobile);
}

// Compares every byte whatever the first difference, so timing tells nothing about the key.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

Response Reply(std::string_view type, std::string_view message) {
  return JsonReply(200, {{"type", std::string(type)}, {"message", std::string(message)}});
}

Response AuthFailure() { return JsonReply(401, {{"type", "error"}, {"message", "Authentication failure"}}); }

std::string_view VerdictText(OtpService::Verdict verdict) {
  using V = OtpService::Verdict;
  switch (verdict) {
    case V::Verified: return kOtpVerifiedMessage;
    case V::Wrong: return "OTP not match";
    case V::NeverSent: return "No OTP request found for this number";
    case V::Expired: return "OTP expired";
    case V::AlreadyUsed: return "Mobile no. already verified";
    case V::TooManyTries: return "Max limit reached for this otp verification";
  }
  return "OTP not match";
}

// Reads the fields every call carries; empty when they are acceptable, else the refusal.
std::optional<Response> Refusal(const Request& request, const OtpService& service, std::string& mobile) {
  const auto key = FindField(request.fields, "authkey");
  if (!key || !service.AuthKeyMatches(*key)) return AuthFailure();
  mobile = FindField(request.fields, "mobile").value_or("");
  if (!IsFullNumber(mobile)) return Reply("error", "Mobile no. invalid");
  return std::nullopt;
}

Response SendCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  if (FindField(request.fields, "template_id").value_or("").empty()) return Reply("error", "Template id missing");
  const auto length = FindField(request.fields, "otp_length");
  if (length && *length != std::to_string(kOtpLength)) return Reply("error", "Only 6-digit codes are sent");
  service.Send(mobile);
  return Reply("success", "OTP sent");
}

Response VerifyCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  const std::string code = FindField(request.fields, "otp").value_or("");
  const auto verdict = service.Verify(mobile, code);
  return Reply(verdict == OtpService::Verdict::Verified ? "success" : "error", VerdictText(verdict));
}

Response RetryCall(OtpService& service, const Request& request) {
  std::string mobile;
  if (auto refusal = Refusal(request, service, mobile)) return *refusal;
  if (FindField(request.fields, "retrytype").value_or("") != "text") return Reply("error", "Unknown retry type");
  if (!service.Resend(mobile)) return Reply("error", "No OTP request found for this number");
  return Reply("success", "retry send successfully");
}

}  // namespace

std::string RandomOtp() {
  std::string code;
  while (code.size() < kOtpLength) {
    unsigned char bytes[16];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
      throw std::runtime_error("the system's random source failed");
    // Bytes of 250 and above are dropped, so every digit is equally likely.
    for (unsigned char byte : bytes)
      if (byte < 250 && code.size() < kOtpLength) code += static_cast<char>('0' + byte % 10);
  }
  return code;
}

bool OtpService::AuthKeyMatches(std::string_view key) const { return SameSecret(key, authKey_); }

bool OtpService::Expired(std::int64_t since) const { return clock_() - since >= kOtpLifetimeSeconds; }

void OtpService::SendSms(const std::string& mobile, const std::string& code) const {
  if (!sms_) return;
  sms_(mobile, std::string(kOtpSender),
       "Your Corvane verification code is '" + code + "'. It is valid for 5 minutes. Do not share it.");
}

void OtpService::Send(const std::string& mobile) {
  Pending fresh;
  fresh.code = RandomOtp();
  fresh.sentAt = clock_();
  pending_[mobile] = fresh;
  lastCode_ = fresh.code;
  SendSms(mobile, fresh.code);
}

bool OtpService::Resend(const std::string& mobile) {
  const auto it = pending_.find(mobile);
  if (it == pending_.end()) return false;
  const Pending& code = it->second;
  if (code.verified || code.wrongTries >= kOtpMaxWrongTries || Expired(code.sentAt)) return false;
  lastCode_ = code.code;
  SendSms(mobile, code.code);
  return true;
}

OtpService::Verdict OtpService::Verify(const std::string& mobile, const std::string& code) {
  const auto it = pending_.find(mobile);
  if (it == pending_.end()) return Verdict::NeverSent;
  Pending& sent = it->second;
  if (sent.verified) return Verdict::AlreadyUsed;
  if (sent.wrongTries >= kOtpMaxWrongTries) return Verdict::TooManyTries;
  if (Expired(sent.sentAt)) return Verdict::Expired;
  if (!SameSecret(code, sent.code)) {
    ++sent.wrongTries;
    return Verdict::Wrong;
  }
  sent.verified = true;
  sent.verifiedAt = clock_();
  return Verdict::Verified;
}

bool OtpService::Consume(const std::string& mobile, const std::string& code) {
  const auto it = pending_.find(mobile);
  if (it == pending_.end()) return false;
  Pending& sent = it->second;
  // The post follows the verify at once; a verified code left lying about does not stay good.
  if (!sent.verified || sent.consumed || Expired(sent.verifiedAt) || !SameSecret(code, sent.code)) return false;
  sent.consumed = true;
  return true;
}

void AddOtpEndpoints(Router& router, OtpService& service) {
  router.Add(std::string(kOtpSendPath), [&service](const Request& r) { return SendCall(service, r); });
  router.Add(std::string(kOtpVerifyPath), [&service](const Request& r) { return VerifyCall(service, r); });
  router.Add(std::string(kOtpRetryPath), [&service](const Request& r) { return RetryCall(service, r); });
}

}  // namespace backend
