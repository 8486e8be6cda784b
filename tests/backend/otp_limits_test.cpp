// How far one number can be guessed at and sent to, and that what the service keeps is forgotten
// once it no longer matters; over real sockets, as a hostile client would try.
#include <string>

#include "otp_fixture.hpp"

namespace backend {
namespace {

using nlohmann::json;

// Every refusal is the service's own {"type":"error","message":..}.
std::string RefusalOf(const Response& reply) {
  // The parse is told not to throw, so a body that is not JSON becomes a discarded value. Whatever
  // is no refusal comes back as text with its status and body, which then shows in the failed
  // comparison.
  const json body = json::parse(reply.body, nullptr, false);
  if (reply.status != 200 || body.is_discarded() || body.value("type", "") != "error" || !body["message"].is_string())
    return "not a refusal: " + std::to_string(reply.status) + " " + reply.body;
  return body["message"];
}

TEST_F(OtpOverHttp, WrongTriesCountPerNumberAcrossItsCodes) {
  // Two codes of five wrong tries each: the tenth wrong try locks the number, whatever code is sent next.
  for (int code = 0; code < kNumberMaxWrongTries / kOtpMaxWrongTries; ++code) {
    // Each round needs a code of its own, because a code takes only so many wrong tries before it
    // is used up.
    ASSERT_EQ(BodyOf(Send())["type"], "success");
    for (int i = 0; i < kOtpMaxWrongTries; ++i) EXPECT_EQ(VerifyMessage(Verify(OtherCode(server.LastOtp()))), "OTP not match");
    // Steps over the pause between messages, also after the last round, so the next Send is
    // refused for the lock and not for coming too soon.
    now += kSmsPauseSeconds;
  }
  const std::string locked = RefusalOf(Send());
  EXPECT_NE(locked.find("Too many wrong tries"), std::string::npos) << locked;
  // Even the right code is refused while the number is locked, and all three calls give the same
  // text.
  EXPECT_EQ(RefusalOf(Verify(server.LastOtp())), locked);
  EXPECT_EQ(RefusalOf(Retry()), locked);
  // One message for each round: the locked Send and Retry sent none.
  EXPECT_EQ(sms.size(), 2u);

  now += kNumberLockoutSeconds;
  ASSERT_EQ(BodyOf(Send())["type"], "success");
  EXPECT_EQ(VerifyMessage(Verify(server.LastOtp())), kOtpVerifiedMessage);
}

// Makes one wrong try fewer than the lock needs, five on the first code and four on the second,
// then verifies. If that did not clear the count, the wrong try after it would be the tenth and
// the last Verify would be refused.
TEST_F(OtpOverHttp, AVerifiedCodeStartsTheCountAgain) {
  Send();
  for (int i = 0; i < kNumberMaxWrongTries - 1; ++i) {
    // The first code has no tries left here, so a new one is sent once the pause is over.
    if (i == kOtpMaxWrongTries) {
      now += kSmsPauseSeconds;
      Send();
    }
    Verify(OtherCode(server.LastOtp()));
  }
  EXPECT_EQ(VerifyMessage(Verify(server.LastOtp())), kOtpVerifiedMessage);
  Send();
  EXPECT_EQ(VerifyMessage(Verify(OtherCode(server.LastOtp()))), "OTP not match");
  EXPECT_EQ(VerifyMessage(Verify(server.LastOtp())), kOtpVerifiedMessage);
}

// Send and Retry share one pause and one hourly cap, so neither can be used to get round the
// other's limit.
TEST_F(OtpOverHttp, SmsToOneNumberAreSpacedAndCappedPerHour) {
  ASSERT_EQ(BodyOf(Send())["type"], "success");
  const std::string first = server.LastOtp();
  EXPECT_EQ(RefusalOf(Send()), "Wait before asking for another OTP for this number");
  EXPECT_EQ(RefusalOf(Retry()), "Wait before asking for another OTP for this number");
  // One second before the pause ends. The refused calls have neither replaced the first code nor
  // sent a message.
  now += kSmsPauseSeconds - 1;
  EXPECT_EQ(RefusalOf(Retry()), "Wait before asking for another OTP for this number");
  EXPECT_EQ(server.LastOtp(), first);
  EXPECT_EQ(sms.size(), 1u);
  // Another number is not held up.
  EXPECT_EQ(BodyOf(Send("919000000000"))["type"], "success");

  now += 1;
  EXPECT_EQ(BodyOf(Retry())["type"], "success");
  // Three messages are out when the loop starts, so an odd size means Send and an even one Retry.
  // The two alternate until this number alone has reached the cap.
  while (sms.size() < static_cast<std::size_t>(kMaxSmsPerHour) + 1) {  // the other number's one included
    now += kSmsPauseSeconds;
    ASSERT_EQ(BodyOf(sms.size() % 2 ? Send() : Retry())["type"], "success") << sms.size();
  }
  // With the pause over, only the hourly cap can refuse these two calls.
  now += kSmsPauseSeconds;
  EXPECT_EQ(RefusalOf(Send()), "OTP retry count maxed out");
  EXPECT_EQ(RefusalOf(Retry()), "OTP retry count maxed out");

  // After another full hour, all the earlier messages are more than an hour old and no longer
  // count.
  now += 60 * 60;
  EXPECT_EQ(BodyOf(Send())["type"], "success");
}

// The clock does not move between the two sends, so this passes only because a verified code lifts
// the pause.
TEST_F(OtpOverHttp, ASignInStartsAgainAtOnceAfterAConfirmedCode) {
  Confirmed();
  EXPECT_EQ(BodyOf(Send())["type"], "success");
}

TEST_F(OtpOverHttp, ExpiredCodesUsedTokensAndTheirNumbersAreForgotten) {
  for (int i = 0; i < 50; ++i) Send("91900000" + std::to_string(1000 + i));
  for (int i = 0; i < 20; ++i) {
    auto issued = client.Post("/_control/signin_token", "token=t-" + std::to_string(i) + "&email=a%40b.in",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(issued && issued->status == 200);
  }
  Fields social = {{"name", "Asha"}, {"email", "a@b.in"}, {"os_version", "13"}, {"app_version", "1"},
                   {"platform", "Android"}, {"device_id", "d"}, {"device_make", "m"}, {"marketing", "1"},
                   {"login_method", "2"}, {"provider_token", "t-0"}};
  EXPECT_EQ(BodyOf(Call(Post(std::string(kSocialRegistrationPath), social)))["response_type"], "Success");
  // A token signs in once.
  EXPECT_EQ(BodyOf(Call(Post(std::string(kSocialRegistrationPath), social)))["response_type"], "Error");
  // The registration used up t-0, which leaves 19 of the 20 tokens.
  EXPECT_EQ(server.Kept().otpNumbers, 50u);
  EXPECT_EQ(server.Kept().signInTokens, 19u);

  now += kSignInTokenLifetimeSeconds;
  Send();  // a number with a live code is kept
  // Brings the clock to one hour after the first fifty sends. Those numbers are dropped, while the
  // default number, sent to later, and the one sent to next make the two that are kept.
  now += 60 * 60 - kSignInTokenLifetimeSeconds;
  Send("919000000999");
  EXPECT_EQ(server.Kept().otpNumbers, 2u);
  EXPECT_EQ(server.Kept().signInTokens, 0u);
}

// The planned paths are never requested, so no plan is used up and the table stays full. One more
// plan gets 400 and is not stored.
TEST_F(OtpOverHttp, OnlyAFewFailuresArePlannedAtATime) {
  const auto plan = [this](const std::string& path) {
    return client.Post("/_control/fail", "path=" + path + "&code=503", "application/x-www-form-urlencoded");
  };
  for (std::size_t i = 0; i < kMaxPlannedFailures; ++i) ASSERT_EQ(plan("never-asked-" + std::to_string(i))->status, 200);
  auto refused = plan("capture_events");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(server.Kept().plannedFailures, kMaxPlannedFailures);
}

}  // namespace
}  // namespace backend
