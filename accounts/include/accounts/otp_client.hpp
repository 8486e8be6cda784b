#pragma once
// The app's side of the SMS one-time-password service: the three addresses it calls (send,
// verify, send again) and how their JSON replies are read. Every query value is percent-encoded,
// so a number cannot add parameters of its own.
#include <string>
#include <string_view>

struct AppSettings;


// Address prefixes up to the national number (they end with "mobile=91").
struct OtpPrefixes {
  std::string send;    // <otp-service>/api/v5/otp?template_id=..&mobile=91
  std::string verify;  // <otp-service>/api/v5/otp/verify?authkey=..&mobile=91
  std::string resend;  // <otp-service>/api/v5/otp/retry?authkey=..&retrytype=text&mobile=91
};
OtpPrefixes BuildOtpPrefixes(const AppSettings& settings);

std::string OtpSendAddress(const std::string& prefix, std::string_view mobile, std::string_view authKey);
std::string OtpVerifyAddress(const std::string& prefix, std::string_view mobile, std::string_view otp);
std::string OtpResendAddress(const std::string& prefix, std::string_view mobile);

// What a reply says. Unreadable: not JSON, or the tested key is missing.
enum class OtpAnswer { Accepted, Refused, Unreadable };
// Send and resend: "type" equals "success" exactly.
OtpAnswer ReadOtpSendReply(std::string_view body);
// Verify: "message" equals "OTP verified success" exactly.
OtpAnswer ReadOtpVerifyReply(std::string_view body);
