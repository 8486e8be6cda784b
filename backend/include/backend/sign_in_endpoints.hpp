#pragma once
// Registration and login (form posts, replies as every backend endpoint answers):
//   /Corvane/registration.php      name, mobile_no, email, os_version, app_version, platform,
//                                  device_id, device_make, city, marketing, login_method, otp
//   /Corvane/login.php             mobile_no, os_version, app_version, platform, device_id,
//                                  device_make, login_method, otp
//   /Corvane/registration_gfb.php  name, email, os_version, app_version, platform, device_id,
//                                  device_make, marketing, login_method, provider_token
// Success: {"response_type":"Success","ResponseDetail":{"UserId":"<n>","Crmid":"<n>"}}.
// The mobile ways need a code the one-time-password service verified for that number and no
// registration or login took yet (the review number: the review code, checked against the
// backend's own copy); the social way needs a token the sign-in stand-in issued for that
// e-mail. Refusals answer "Error" with a reason, a login of an unknown number with
// "Kindly register first".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "backend/database.hpp"
#include "backend/otp_service.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kRegistrationPath = "/Corvane/registration.php";
inline constexpr std::string_view kLoginPath = "/Corvane/login.php";
inline constexpr std::string_view kSocialRegistrationPath = "/Corvane/registration_gfb.php";
inline constexpr std::string_view kRegisterFirst = "Kindly register first";

// A provider's token is good for one sign-in, soon after it was issued.
inline constexpr std::int64_t kSignInTokenLifetimeSeconds = 10 * 60;

// Tokens the sign-in stand-in issued, with the e-mail each was issued for.
class SignInTokens {
 public:
  // `clock` is read on every call, so the owner may replace it later.
  explicit SignInTokens(const SecondsClock& clock) : clock_(clock) {}

  void Issue(std::string token, std::string email);
  // True when `token` was issued for `email` and has not expired; it is then used up.
  bool Take(const std::string& token, const std::string& email);
  // Forgets the expired tokens.
  void Prune();
  std::size_t size() const { return issued_.size(); }

 private:
  struct Issued {
    std::string email;
    std::int64_t issuedAt = 0;
  };
  bool Expired(const Issued& issued) const;

  const SecondsClock& clock_;
  std::map<std::string, Issued> issued_;  // by token
};

// The store reviewers' account: a fixed number whose fixed code is taken without an SMS.
// None while either part is empty.
struct ReviewLogin {
  std::string number;  // national, 10 digits
  std::string code;
  bool Matches(const std::string& mobile) const { return !number.empty() && !code.empty() && mobile == number; }
};

// A new user's registration time is `clock`'s reading.
void AddSignInEndpoints(Router& router, Database& database, const SecondsClock& clock, OtpService& otp,
                        SignInTokens& tokens, const ReviewLogin& review);

// For a player driving a remote jubble-backend:
//   GET  /_control/otp                          {"otp":"<last code sent>"} ("" before any)
//   POST /_control/signin_token  token=..&email=..  a token the device's sign-in issued
void AddSignInControlEndpoints(Router& router, const OtpService& otp, SignInTokens& tokens);

}  // namespace backend
