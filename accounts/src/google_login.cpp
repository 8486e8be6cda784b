/*
 * Signs a user in through the first social provider and registers the profile with the backend,
 * keeping a short log of status lines on screen. The sign-in entry points pass a configuration and
 * a status line to BeginSignIn, whose callback reports failure or cancellation and enables the
 * button again, or starts the registration. An accepted registration loads the next scene.
 */
#include "accounts/google_login.hpp"

#include "accounts/social_registration.hpp"
#include "engine/core/run.hpp"
#include "platform/social_sign_in.hpp"
#include "shell/branch_events.hpp"
#include "shell/firebase_events.hpp"

namespace {

using platform::SignInResult;
using platform::SocialSignIn;

}  // namespace

void GoogleLogin::Awake() {
  ins = engine::Ref<GoogleLogin>(*this);
  configuration = {webClientId, true, false, false};
}

void GoogleLogin::BeginSignIn(Configuration applied, std::string status) {
  configuration = std::move(applied);
  AddStatusText(std::move(status));
  // The reference is tested when the answer arrives, because this object may have been destroyed
  // by then.
  SocialSignIn::SignIn(SocialSignIn::Provider::First, [self = engine::Ref<GoogleLogin>(*this)](SignInResult result) {
    if (self) self->OnAuthenticationFinished(result);
  });
}

void GoogleLogin::OnSignIn() {
  Usable(googleButton, false);
  BeginSignIn({webClientId, true, true, false}, "Calling SignIn");
}

void GoogleLogin::OnSignInSilently() { BeginSignIn({webClientId, true, false, false}, "Calling SignIn Silently"); }

void GoogleLogin::OnGamesSignIn() { BeginSignIn({webClientId, false, false, true}, "Calling Games SignIn"); }

void GoogleLogin::OnSignOut() {
  AddStatusText("Calling SignOut");
  SocialSignIn::SignOut(SocialSignIn::Provider::First);
}

// Makes the same sign-out call as OnSignOut and differs in the status line.
void GoogleLogin::OnDisconnect() {
  AddStatusText("Calling Disconnect");
  SocialSignIn::SignOut(SocialSignIn::Provider::First);
}

void GoogleLogin::AddStatusText(std::string text) {
  // Drops the oldest line once the list is full, so it never grows past kMaxMessages. Lines are
  // collected even when there is no text object to show them.
  if (messages.size() == kMaxMessages) messages.erase(messages.begin());
  messages.push_back(std::move(text));
  if (!statusText) return;
  statusText->text.clear();
  for (const auto& message : messages) statusText->text += "\n" + message;
}

void GoogleLogin::OnAuthenticationFinished(const SignInResult& result) {
  if (result.status == SignInResult::Failed) {
    // A nonzero error status is shown with its number; zero means there is no number to give, so
    // just the message follows.
    AddStatusText(result.errorStatus != 0
                      ? "Got Error: " + std::to_string(result.errorStatus) + " " + result.message
                      : "Got Unexpected Exception?!?" + result.message);
    Usable(googleButton, true);
    return;
  }
  if (result.status == SignInResult::Cancelled) {
    AddStatusText("Canceled");
    Usable(googleButton, true);
    return;
  }
  AddStatusText("Welcome: " + result.name + "!");
  if (submitDetails) submitDetails->SetActive(true);
  if (emailText) emailText->text = result.email;
  // Must be set before SubmitDetails starts, which copies it into the registration.
  token_ = result.token;
  StartCoroutine(SubmitDetails(result.name, result.email));
  Usable(googleButton, false);
}

engine::Routine GoogleLogin::SubmitDetails(std::string name, std::string email) {
  SocialRegistration registration{std::move(name), std::move(email), token_, 2, sub && sub->isOn(),
                                  submitDetails,   errorWarning,     [] {
                                    if (auto* branch = BranchEvents::instance->Get()) branch->GoogleLoginSuccess();
                                  }};
  if (!co_await PostSocialRegistration(std::move(registration))) co_return;
  NextScene();
  if (auto* firebase = FirebaseEvents::ins->Get()) firebase->InstalledNotRegi(true);
}

void GoogleLogin::NextScene() { engine::run().LoadSceneAsync(1); }
