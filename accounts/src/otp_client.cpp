/*
 * Builds the addresses for sending, verifying and resending a one-time code, and sorts the
 * service's JSON replies into accepted, refused or unreadable. BuildOtpPrefixes makes the fixed
 * part once from the settings; the address functions add the number and the rest for each request.
 */
#include "accounts/otp_client.hpp"

#include "engine/web/json_reader.hpp"
#include "engine/web/url.hpp"
#include "settings/app_settings.hpp"

namespace {

using engine::PercentEncode;

constexpr std::string_view kCountryPrefix = "91";

std::string Param(std::string_view name, std::string_view value) {
  return std::string(name) + "=" + PercentEncode(value);
}

// Text other than the accepted one counts as refused, by exact comparison. A body that is not
// JSON, or has no text under the key, is unreadable, so callers can tell a refusal from a broken
// reply.
OtpAnswer ReadKey(std::string_view body, std::string_view key, std::string_view accepted) {
  const auto json = engine::JsonReader::Parse(body);
  if (!json.ok()) return OtpAnswer::Unreadable;
  const auto value = json.root()[key].AsText();
  if (!value) return OtpAnswer::Unreadable;
  return *value == accepted ? OtpAnswer::Accepted : OtpAnswer::Refused;
}

}  // namespace

OtpPrefixes BuildOtpPrefixes(const AppSettings& settings) {
  const std::string base = settings.smsServiceBase + "/api/v5/otp";
  // Each prefix ends in "mobile=91", so the number has to be the first thing appended.
  const std::string mobile = "&mobile=" + std::string(kCountryPrefix);
  return {
      base + "?" + Param("template_id", settings.smsTemplateId) + mobile,
      base + "/verify?" + Param("authkey", settings.smsAuthKey) + mobile,
      base + "/retry?" + Param("authkey", settings.smsAuthKey) + "&" + Param("retrytype", "text") + mobile,
  };
}

std::string OtpSendAddress(const std::string& prefix, std::string_view mobile, std::string_view authKey) {
  return prefix + PercentEncode(mobile) + "&" + Param("authkey", authKey) + "&" + Param("otp_length", "6");
}

std::string OtpVerifyAddress(const std::string& prefix, std::string_view mobile, std::string_view otp) {
  return prefix + PercentEncode(mobile) + "&" + Param("otp", otp);
}

std::string OtpResendAddress(const std::string& prefix, std::string_view mobile) {
  return prefix + PercentEncode(mobile);
}

OtpAnswer ReadOtpSendReply(std::string_view body) { return ReadKey(body, "type", "success"); }

OtpAnswer ReadOtpVerifyReply(std::string_view body) { return ReadKey(body, "message", "OTP verified success"); }
