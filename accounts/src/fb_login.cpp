/*
 * Signs a user in through the second social provider and registers the returned profile with the
 * backend. The button is disabled when an attempt starts; the callback enables it again on
 * failure, or passes the token and profile on to registration. An accepted registration loads
 * scene 1.
 */
#include "accounts/fb_login.hpp"

#include "accounts/social_registration.hpp"
#include "engine/core/run.hpp"
#include "platform/social_sign_in.hpp"
#include "shell/branch_events.hpp"

namespace {

using platform::SignInResult;
using platform::SocialSignIn;

}  // namespace

void FBLogin::Awake() {
  ins = engine::Ref<FBLogin>(*this);
  InitCallback();
}

// The stand-in SDK is ready as soon as the app runs; activation needs no report of ours.
void FBLogin::InitCallback() {}

void FBLogin::FBLoginMethod() {
  Usable(fbButton, false);
  // The answer may come after this object is gone, so the callback tests its reference first.
  SocialSignIn::SignIn(SocialSignIn::Provider::Second, [self = engine::Ref<FBLogin>(*this)](SignInResult result) {
    if (self) self->AuthCallback(result);
  });
}

void FBLogin::AuthCallback(const SignInResult& result) {
  if (result.status != SignInResult::Ok) {
    engine::Log("User cancelled login");
    Usable(fbButton, true);
    return;
  }
  // Stored before the profile is handled, because SubmitDetails reads it from the member.
  token_ = result.token;
  GetFacebookInfo(result);  // the profile the SDK answered with: id, name and e-mail
}

void FBLogin::GetFacebookInfo(const SignInResult& profile) {
  // Either a name or an e-mail is enough to go on.
  if (profile.email.empty() && profile.name.empty()) {
    engine::LogError("Profile query failed: " + profile.message);
    Usable(fbButton, true);
    return;
  }
  if (resultText) resultText->text = profile.id + profile.name + profile.email;
  if (submitDetails) submitDetails->SetActive(true);
  StartCoroutine(SubmitDetails(profile.name, profile.email));
}

// Takes its strings by value, since the coroutine can outlive the callback's result.
engine::Routine FBLogin::SubmitDetails(std::string name, std::string email) {
  SocialRegistration registration{std::move(name), std::move(email), token_, 3, sub && sub->isOn(),
                                  submitDetails,   errorWarning,     [] {
                                    if (auto* branch = BranchEvents::instance->Get()) branch->FacebookLoginSuccess();
                                  }};
  if (!co_await PostSocialRegistration(std::move(registration))) co_return;
  NextScene();
}

void FBLogin::NextScene() { engine::run().LoadSceneAsync(1); }
