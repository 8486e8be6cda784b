#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "platform/clipboard.hpp"
#include "platform/device.hpp"
#include "platform/sms_receiver.hpp"
#include "platform/social_sign_in.hpp"

using platform::SignInResult;
using platform::SocialSignIn;
using Provider = platform::SocialSignIn::Provider;

namespace {

// The token hook is static and may capture a test's local variables by reference, so TearDown
// clears it before another test can trigger it.
class SignInStandIns : public ::testing::Test {
 protected:
  void SetUp() override { platform::device() = {}; }
  void TearDown() override {
    platform::device() = {};
    SocialSignIn::OnTokenIssued(nullptr);
  }
};

TEST_F(SignInStandIns, ASignInIsAnsweredOnALaterFrameAsTheDeviceSays) {
  struct Case {
    std::string name;
    SignInResult profile;
  };
  SignInResult cancelled;
  cancelled.status = SignInResult::Cancelled;
  SignInResult failed;
  failed.status = SignInResult::Failed;
  failed.errorStatus = 7;
  failed.message = "network error";
  SignInResult ok = platform::DefaultSignIn();
  ok.name = "Ravi";
  ok.email = "ravi@example.com";
  // Three outcomes for each of two providers make six passes. Each pass resets the profile and
  // sets only the provider under test.
  for (const auto& c : std::vector<Case>{{"ok", ok}, {"cancelled", cancelled}, {"failed", failed}}) {
    for (Provider provider : {Provider::First, Provider::Second}) {
      SCOPED_TRACE(c.name);
      platform::device() = {};
      (provider == Provider::First ? platform::device().firstSignIn : platform::device().secondSignIn) = c.profile;
      // A new run for each pass starts the sign-in count at zero, which is why exactly 1 is
      // expected below.
      engine::testing::TestRun t;
      std::vector<std::pair<std::string, std::string>> issued;
      // Set again on each pass, because the hook from the pass before refers to a list that no
      // longer exists.
      SocialSignIn::OnTokenIssued([&](std::string token, std::string email) { issued.emplace_back(token, email); });
      std::optional<SignInResult> answer;
      SocialSignIn::SignIn(provider, [&](SignInResult r) { answer = r; });
      // Still unanswered here: the callback must not run inside SignIn.
      EXPECT_FALSE(answer);
      t.Frames(1);
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, c.profile.status);
      EXPECT_EQ(answer->name, c.profile.name);
      EXPECT_EQ(answer->email, c.profile.email);
      EXPECT_EQ(answer->errorStatus, c.profile.errorStatus);
      EXPECT_EQ(answer->message, c.profile.message);
      EXPECT_EQ(SocialSignIn::IsSignedIn(provider), c.profile.status == SignInResult::Ok);
      EXPECT_EQ(SocialSignIn::SignInCount(provider), 1);
      if (c.profile.status == SignInResult::Ok) {
        EXPECT_FALSE(answer->token.empty());
        // A success reports its token once through the hook, paired with the email, and it is the
        // same token that the answer carries. A cancelled or failed sign-in gives no token and
        // leaves the hook uncalled.
        ASSERT_EQ(issued.size(), 1u);
        EXPECT_EQ(issued[0], std::make_pair(answer->token, c.profile.email));
      } else {
        EXPECT_TRUE(answer->token.empty());
        EXPECT_TRUE(issued.empty());
      }
    }
  }
}

TEST_F(SignInStandIns, EverySignInGetsAFreshTokenAndSignOutEndsIt) {
  engine::testing::TestRun t;
  std::vector<std::string> tokens;
  // Both requests are queued before any frame, and the single frame below answers both, each with
  // its own token.
  for (int i = 0; i < 2; ++i) SocialSignIn::SignIn(Provider::First, [&](SignInResult r) { tokens.push_back(r.token); });
  t.Frames(1);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[0], tokens[1]);
  EXPECT_FALSE(SocialSignIn::IsSignedIn(Provider::Second));
  SocialSignIn::SignOut(Provider::First);
  EXPECT_FALSE(SocialSignIn::IsSignedIn(Provider::First));
}

TEST_F(SignInStandIns, TheSecondProviderGivesEachEmailOneFixedProfileId) {
  engine::testing::TestRun t;
  // Signs in once with the given profile and returns the id from the answer. The initial text
  // differs from any expected id, so a callback that never ran is not mistaken for an answer
  // without an id.
  auto idOf = [&](Provider provider, SignInResult profile) {
    (provider == Provider::First ? platform::device().firstSignIn : platform::device().secondSignIn) = profile;
    std::string id = "unanswered";
    SocialSignIn::SignIn(provider, [&](SignInResult r) { id = r.id; });
    t.Frames(1);
    return id;
  };
  SignInResult ravi = platform::DefaultSignIn();
  ravi.email = "ravi@example.com";
  SignInResult asha = platform::DefaultSignIn();
  asha.email = "asha@example.com";
  SignInResult cancelled = ravi;
  cancelled.status = SignInResult::Cancelled;
  // An id left in the profile must not leak into the answer of a cancelled sign-in.
  cancelled.id = "left over";

  const std::string id = idOf(Provider::Second, ravi);
  ASSERT_FALSE(id.empty());
  // The second provider's id is made of digits only. It is the same for a repeated email and
  // different for another one, while the first provider gives no id even for the same profile.
  EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
  EXPECT_EQ(idOf(Provider::Second, ravi), id);
  EXPECT_NE(idOf(Provider::Second, asha), id);
  EXPECT_EQ(idOf(Provider::Second, cancelled), "");
  EXPECT_EQ(idOf(Provider::First, ravi), "");
}

TEST_F(SignInStandIns, AnAnswerPendingWhenTheRunEndsIsNotDelivered) {
  std::optional<engine::testing::TestRun> t;
  t.emplace();
  int answers = 0;
  SocialSignIn::SignIn(Provider::First, [&](SignInResult) { ++answers; });
  // Restarting before any frame has run discards the queued answer, and the count goes back to 0
  // with it.
  t->Restart();
  t->Frames(2);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(SocialSignIn::SignInCount(Provider::First), 0);
}

// Grants the SMS permission up front, because messages are delivered only while the profile allows
// it.
class SmsReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::device() = {};
    platform::device().permissions[platform::kReceiveSmsPermission] = true;
  }
  void TearDown() override { platform::device() = {}; }
};

TEST_F(SmsReceiverTest, AMessageReachesTheListenerAtTheNextFrameOnly) {
  engine::testing::TestRun t;
  std::vector<std::pair<std::string, std::string>> received;
  // With no listener set, this message is dropped at the frame. It is not kept for the listener
  // added afterwards, which later receives exactly one message.
  platform::SmsReceiver::Deliver("ZORVEK", "nobody listens");
  t.Frames(1);
  platform::SmsReceiver::SetListener([&](std::string sender, std::string text) { received.emplace_back(sender, text); });
  platform::SmsReceiver::Deliver("ZORVEK", "code '123456'");
  EXPECT_TRUE(received.empty());
  t.Frames(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], std::make_pair(std::string("ZORVEK"), std::string("code '123456'")));
  platform::SmsReceiver::Deliver("ZORVEK", "after unsubscribing");
  // The listener is looked up when the frame hands the message out, not when the message arrives,
  // so removing it in between stops the delivery.
  platform::SmsReceiver::SetListener(nullptr);
  t.Frames(1);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(SmsReceiverTest, ANewRunStartsWithoutTheOldListener) {
  engine::testing::TestRun t;
  int received = 0;
  platform::SmsReceiver::SetListener([&](std::string, std::string) { ++received; });
  // The restart drops the listener, so a message in the new run reaches nobody and the counter
  // stays at 0.
  t.Restart();
  platform::SmsReceiver::Deliver("ZORVEK", "code '1'");
  t.Frames(1);
  EXPECT_EQ(received, 0);
}

// Granted or not is read when the message arrives, as the phone's broadcast checks it then.
TEST_F(SmsReceiverTest, DeliversOnlyWhileTheAppMayReceiveSms) {
  engine::testing::TestRun t;
  int received = 0;
  platform::SmsReceiver::SetListener([&](std::string, std::string) { ++received; });
  // A missing entry and an entry set to false are tried separately, and both block delivery.
  platform::device().permissions.erase(platform::kReceiveSmsPermission);
  platform::SmsReceiver::Deliver("ZORVEK", "code '1'");
  t.Frames(1);
  EXPECT_EQ(received, 0) << "delivered without the permission";
  platform::device().permissions[platform::kReceiveSmsPermission] = false;
  platform::SmsReceiver::Deliver("ZORVEK", "code '2'");
  t.Frames(1);
  EXPECT_EQ(received, 0) << "delivered with the permission denied";
  platform::device().permissions[platform::kReceiveSmsPermission] = true;
  platform::SmsReceiver::Deliver("ZORVEK", "code '3'");
  t.Frames(1);
  // The count is 1 and not 3, so the two blocked messages were dropped, not held until the
  // permission came.
  EXPECT_EQ(received, 1);
}

TEST_F(SmsReceiverTest, RemovingAnOldSubscriptionKeepsTheNewListener) {
  engine::testing::TestRun t;
  int first = 0, second = 0;
  // There is room for one listener, so the second call replaces the first. Each call returns its
  // own number, which lets a late removal by the old owner leave the newer listener alone.
  const int old = platform::SmsReceiver::SetListener([&](std::string, std::string) { ++first; });
  const int current = platform::SmsReceiver::SetListener([&](std::string, std::string) { ++second; });
  platform::SmsReceiver::RemoveListener(old);
  platform::SmsReceiver::Deliver("ZORVEK", "code '1'");
  t.Frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "the old subscription's removal took the new listener";
  platform::SmsReceiver::RemoveListener(current);
  platform::SmsReceiver::Deliver("ZORVEK", "code '2'");
  t.Frames(1);
  EXPECT_EQ(second, 1);
}

TEST(Clipboard, KeepsTheLastTextAcrossRuns) {
  {
    // The scope ends this run before the next begins, so the text read below has outlived the run
    // that set it. The second Set replaced the first.
    engine::testing::TestRun t;
    platform::Clipboard::Set("first");
    platform::Clipboard::Set("second");
  }
  engine::testing::TestRun t;
  EXPECT_EQ(platform::Clipboard::Get(), "second");
}

}  // namespace
