#pragma once
// The two social sign-in SDKs as a headless stand-in. A sign-in is answered on a later frame, on
// the main thread, as the device profile's `firstSignIn` / `secondSignIn` say. A successful
// sign-in carries a fresh random token, announced to the token listener so that the stand-in
// backend can verify it later, as the real backend asks the provider; the second provider's
// answer also carries a profile id derived from the e-mail.
#include <functional>
#include <string>

namespace platform {

struct SignInResult {
  enum Status { Ok, Cancelled, Failed };
  Status status = Failed;
  std::string name;
  std::string email;
  std::string token;    // ID token (first provider) or access token (second); empty unless Ok
  int errorStatus = 0;  // the SDK's status code when Failed
  std::string message;  // the SDK's error text when Failed
  std::string id;       // the second provider's profile id, the same for every sign-in of an e-mail
};

// What the stand-in answers unless told otherwise: an Ok sign-in of a made-up parent.
inline SignInResult DefaultSignIn() {
  SignInResult result;
  result.status = SignInResult::Ok;
  result.name = "Headless Parent";
  result.email = "parent@example.com";
  return result;
}

class SocialSignIn {
 public:
  enum class Provider { First, Second };

  // Without a running app nothing is answered. A sign-in started while another one of the same
  // provider waits replaces nothing: both are answered.
  static void SignIn(Provider provider, std::function<void(SignInResult)> answer);
  static void SignOut(Provider provider);
  // True after an Ok answer in this run, until SignOut.
  static bool IsSignedIn(Provider provider);
  // How many sign-ins the app started with that provider in this run.
  static int SignInCount(Provider provider);

  // Called on every issued token (the player forwards it to the backend); kept across runs.
  static void OnTokenIssued(std::function<void(std::string token, std::string email)> listener);
};

}  // namespace platform
