/*
 * Checks the two halves of the SMS code client as plain functions: the building of the send,
 * verify and resend addresses from the settings, and the reading of the service's JSON replies
 * into an OtpAnswer. Both tests walk a table and compare whole results, so a changed parameter
 * order or a looser match of a reply makes a case fail.
 */
#include <gtest/gtest.h>

#include "accounts/otp_client.hpp"
#include "settings/app_settings.hpp"

namespace {

AppSettings Service() {
  AppSettings s;
  s.smsServiceBase = "https://sms.example";
  // The ampersand and the equals sign matter: left raw they would end the authkey value and start
  // another parameter, so the expected addresses hold %26 and %3D.
  s.smsAuthKey = "Key1&x=2";
  s.smsTemplateId = "0123456789abcdef01234567";
  return s;
}

TEST(OtpClient, BuildsTheThreeAddressesWithEveryValueEncoded) {
  const auto p = BuildOtpPrefixes(Service());
  struct Case {
    std::string built;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {OtpSendAddress(p.send, "9876543210", "Key1&x=2"),
       "https://sms.example/api/v5/otp?template_id=0123456789abcdef01234567&mobile=919876543210"
       "&authkey=Key1%26x%3D2&otp_length=6"},
      {OtpVerifyAddress(p.verify, "9876543210", "123456"),
       "https://sms.example/api/v5/otp/verify?authkey=Key1%26x%3D2&mobile=919876543210&otp=123456"},
      {OtpResendAddress(p.resend, "9876543210"),
       "https://sms.example/api/v5/otp/retry?authkey=Key1%26x%3D2&retrytype=text&mobile=919876543210"},
      // A number with letters, an ampersand or blanks cannot add parameters of its own.
      {OtpResendAddress(p.resend, "98&otp=1 2"),
       "https://sms.example/api/v5/otp/retry?authkey=Key1%26x%3D2&retrytype=text&mobile=9198%26otp%3D1%202"},
      {OtpVerifyAddress(p.verify, "abcdefghij", "12#4/?"),
       "https://sms.example/api/v5/otp/verify?authkey=Key1%26x%3D2&mobile=91abcdefghij&otp=12%234%2F%3F"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(OtpClient, ReadsTheRepliesExactly) {
  struct Case {
    std::string body;
    OtpAnswer send;
    OtpAnswer verify;
  };
  // Sending is judged by the type, which must be exactly "success". Verifying needs a message as
  // well: a bare success is Accepted as a send but Unreadable as a verify, and a message without a
  // type is the reverse kind of gap, Unreadable as a send and Refused as a verify.
  const std::vector<Case> cases = {
      {R"({"type":"success"})", OtpAnswer::Accepted, OtpAnswer::Unreadable},
      {R"({"type":"Success"})", OtpAnswer::Refused, OtpAnswer::Unreadable},
      {R"({"type":"error","message":"Invalid authkey"})", OtpAnswer::Refused, OtpAnswer::Refused},
      {R"({"type":"success","message":"OTP verified success"})", OtpAnswer::Accepted, OtpAnswer::Accepted},
      {R"({"message":"otp verified success"})", OtpAnswer::Unreadable, OtpAnswer::Refused},
      {R"({"type":null})", OtpAnswer::Unreadable, OtpAnswer::Unreadable},
      {"<html>502</html>", OtpAnswer::Unreadable, OtpAnswer::Unreadable},
      {"", OtpAnswer::Unreadable, OtpAnswer::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ReadOtpSendReply(c.body), c.send);
    EXPECT_EQ(ReadOtpVerifyReply(c.body), c.verify);
  }
}

}  // namespace
