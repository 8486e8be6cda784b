/*
 * Scripts the answers of the two sign-in providers and follows one sign-in through the real login
 * screen. A test sets the device's next answer, starts the sign-in and lets simulated frames run;
 * the web handler keeps each registration post in posts_ and answers with reply_. What happened is
 * then read from the post, the provider's status texts, the preferences, the recorded service
 * events and the active scene. SetUp must have loaded the Login scene first, because the accessors
 * dereference singletons that live there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "accounts/fb_login.hpp"
#include "accounts/google_login.hpp"
#include "accounts/register_screen.hpp"
#include "app_run.hpp"
#include "engine/core/concat.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace {

using platform::SignInResult;

// How the device's provider answers the next sign-in.
SignInResult Answer(SignInResult::Status status, std::string name = "", std::string email = "", int errorStatus = 0,
                    std::string message = "") {
  SignInResult answer;
  answer.status = status;
  answer.name = std::move(name);
  answer.email = std::move(email);
  answer.errorStatus = errorStatus;
  answer.message = std::move(message);
  return answer;
}

class SocialLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Wait(3.5);
    // The handler goes in before the scene loads, so requests made while it opens are answered in
    // process too. It reads reply_ at the time of the request, so a test can change the answer
    // between two sign-ins.
    app_->web().UseInProcess([this](const engine::HttpRequest& r) {
      if (r.url.ends_with("registration_gfb.php")) {
        posts_.push_back(r.fields);
        return engine::HttpResponse{200, reply_};
      }
      // Other addresses get an empty success and are not recorded, which keeps posts_ a count of
      // registrations alone.
      return engine::HttpResponse{200, R"({"response_type":"Success","ResponseDetail":{}})"};
    });
    app_->LoadScene("Login");
    app_.Wait(0.2);
    // Google() and Fb() dereference without a check, so a missing provider has to stop the test
    // here.
    ASSERT_TRUE(GoogleLogin::ins->Get());
    ASSERT_TRUE(FBLogin::ins->Get());
    Screen().tc->SetIsOn(true);
  }
  RegisterScreen& Screen() { return **RegisterScreen::instance; }
  GoogleLogin& Google() { return **GoogleLogin::ins; }
  FBLogin& Fb() { return **FBLogin::ins; }
  // The screen leaves for the main menu soon after a successful post: look at it before.
  void WaitForPost() {
    // Stops at the first post or after 60 frames. Running out of frames is silent, so callers
    // assert the size of posts_ before they read from it.
    for (int i = 0; i < 60 && posts_.empty(); ++i) app_.t->Frames(1);
  }
  // Needs at least one post. The copy into a map lets a test use [] on a field that was not sent:
  // it reads as empty and fails the comparison.
  std::map<std::string, std::string> LastPost() { return {posts_.back().begin(), posts_.back().end()}; }
  bool Recorded(const std::string& name) {
    for (const auto& e : platform::ServiceEvents())
      if (e.name == name) return true;
    return false;
  }

  AppRun app_;
  std::vector<engine::FormFields> posts_;
  // The UserId here is what the tests expect to find later under the user_ID preference.
  std::string reply_ = R"({"response_type":"Success","ResponseDetail":{"UserId":"u-9","Crmid":"c-1"}})";
};

TEST_F(SocialLogin, FirstProviderEndsAsItsSignInEnds) {
  struct Case {
    SignInResult answer;
    std::string status;
    bool usable;
  };
  // A failure with a non-zero status shows the number and the message, as in "Got Error: 10
  // Developer error". With status 0 it is reported as an unexpected exception instead.
  const std::vector<Case> cases = {
      {Answer(SignInResult::Failed, "", "", 10, "Developer error"), "Got Error: 10 Developer error", true},
      {Answer(SignInResult::Failed, "", "", 0, "boom"), "Got Unexpected Exception?!?boom", true},
      {Answer(SignInResult::Cancelled), "Canceled", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    platform::device().firstSignIn = c.answer;
    Screen().GoogleLoginMethod(1);
    // Checked before any frame runs: the button is locked by the call itself, not by the
    // provider's answer.
    EXPECT_FALSE(Google().googleButton->interactable);
    app_.Wait(0.2);
    EXPECT_EQ(Google().messages.back(), c.status);
    EXPECT_EQ(Google().googleButton->interactable, c.usable);
  }
  EXPECT_TRUE(posts_.empty());
}

TEST_F(SocialLogin, StatusKeepsTheLastFiveMessages) {
  // Six messages go in and m1 drops out. Each one kept is written with a line break before it, so
  // the text starts with a break.
  for (int i = 1; i <= 6; ++i) Google().AddStatusText(engine::Concat("m", std::to_string(i)));
  EXPECT_EQ(Google().statusText->text, "\nm2\nm3\nm4\nm5\nm6");
}

TEST_F(SocialLogin, FirstProviderRegistersWithItsTokenAndMovesOn) {
  platform::device().firstSignIn = Answer(SignInResult::Ok, "Asha Rao", "asha@mail.in");
  Screen().GoogleLoginMethod(1);
  WaitForPost();
  ASSERT_EQ(posts_.size(), 1u);
  auto form = LastPost();
  EXPECT_EQ(form["name"], "Asha Rao");
  EXPECT_EQ(form["email"], "asha@mail.in");
  EXPECT_EQ(form["login_method"], "2");
  EXPECT_EQ(form["marketing"], "1");
  EXPECT_FALSE(form["provider_token"].empty());
  EXPECT_EQ(Google().messages.back(), "Welcome: Asha Rao!");
  EXPECT_EQ(Google().emailText->text, "asha@mail.in");
  // Unlike after a failure, the button stays locked once the sign-in has succeeded.
  EXPECT_FALSE(Google().googleButton->interactable);
  // The post has been seen but its reply may not be handled yet; the stored id and the events are
  // checked after this wait.
  app_.Wait(0.5);
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "u-9");
  EXPECT_TRUE(Recorded("Google_Success"));
  EXPECT_TRUE(Recorded("Total_Success"));
  app_.Wait(1);
  EXPECT_EQ(app_.t->activeSceneName(), "Menu");
}

TEST_F(SocialLogin, SecondProviderPostsMethodThreeWithTheMarketingChoice) {
  platform::device().secondSignIn = Answer(SignInResult::Ok, "Ravi", "ravi@mail.in");
  // With this toggle on the form carries marketing 2; the first provider's test leaves it alone
  // and gets 1.
  Screen().sub->SetIsOn(true);
  Fb().fbButton->Press();
  EXPECT_FALSE(Fb().fbButton->interactable);
  WaitForPost();
  ASSERT_EQ(posts_.size(), 1u);
  auto form = LastPost();
  EXPECT_EQ(form["login_method"], "3");
  EXPECT_EQ(form["marketing"], "2");
  EXPECT_FALSE(form["provider_token"].empty());
  // The profile's id, then its name and e-mail.
  EXPECT_THAT(Fb().resultText->text, ::testing::MatchesRegex("[0-9]+Raviravi@mail\\.in"));
  app_.Wait(0.5);
  EXPECT_TRUE(Recorded("FB_Success"));
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "u-9");
}

TEST_F(SocialLogin, SecondProviderCancelledGivesTheButtonBack) {
  platform::device().secondSignIn = Answer(SignInResult::Cancelled);
  Fb().FBLoginMethod();
  app_.Wait(0.2);
  EXPECT_TRUE(app_.Logged("User cancelled login"));
  EXPECT_TRUE(Fb().fbButton->interactable);
  EXPECT_TRUE(posts_.empty());
}

TEST_F(SocialLogin, ARefusedOrUnreadableReplyStoresNothing) {
  struct Case {
    std::string reply;
    bool errorWarning;
  };
  // Of these three only the "Failed" reply raises the warning object. An "Error" reply and a body
  // that is not JSON leave it hidden, and none of them may store an id or leave the scene.
  const std::vector<Case> cases = {
      {R"({"response_type":"Error","ResponseDetail":"token not valid"})", false},
      {R"({"response_type":"Failed","ResponseDetail":"?"})", true},
      {"<html>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    reply_ = c.reply;
    // The rounds share one scene, so a warning raised by the previous reply would otherwise still
    // be showing.
    Google().errorWarning->SetActive(false);
    Google().OnSignIn();
    app_.Wait(0.5);
    EXPECT_EQ(Google().errorWarning->activeSelf(), c.errorWarning);
    EXPECT_EQ(app_->prefs().GetString("user_ID"), "");
    EXPECT_EQ(app_.t->activeSceneName(), "Login");
  }
}

}  // namespace
