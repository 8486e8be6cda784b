/*
 * Checks how one-time passwords are sent, verified and sent again, calling the backend in-process
 * through the shared helpers. Time moves only when a test adds to its clock, so each expiry and
 * pause is met to the second. Codes are read back from the server, and the SMS it sends are
 * collected for comparison. The service's refusals of a code or a number come with status 200 and
 * an error in the body, while a wrong key gives 401, so the tests look at both.
 */
#include <regex>
#include <set>

#include "otp_fixture.hpp"

namespace backend {
namespace {

TEST_F(OtpBackend, ASentCodeReachesTheNumberBySmsAndVerifiesOnce) {
  const auto reply = Send();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(BodyOf(reply)["type"], "success");
  const std::string code = server.LastOtp();
  EXPECT_TRUE(std::regex_match(code, std::regex("[0-9]{6}"))) << code;
  ASSERT_EQ(sms.size(), 1u);
  EXPECT_EQ(sms[0].number, kFull);
  EXPECT_EQ(sms[0].sender, kOtpSender);
  // The app's autofill takes the text between the first two apostrophes.
  std::smatch match;
  // The pattern stops at the second apostrophe, so any extra character between the two would make
  // the comparison with the code fail.
  ASSERT_TRUE(std::regex_search(sms[0].text, match, std::regex("'([^']*)")));
  EXPECT_EQ(match[1], code);

  const auto verified = BodyOf(Verify(code));
  EXPECT_EQ(verified["type"], "success");
  EXPECT_EQ(verified["message"], std::string(kOtpVerifiedMessage));
}

TEST_F(OtpBackend, RefusesCodesThatAreNotGoodAnyMore) {
  struct Case {
    std::string name;
    std::function<std::string(OtpStandIn&)> arrange;  // returns the code to verify
  };
  const std::vector<Case> cases = {
      {"never sent", [](OtpStandIn&) { return std::string("123456"); }},
      {"sent to another number",
       [](OtpStandIn& t) {
         // The code is real but belongs to another number, so verifying it for the default one
         // must fail.
         t.Send("919000000000");
         return t.server.LastOtp();
       }},
      {"expired after five minutes",
       [](OtpStandIn& t) {
         t.Send();
         // A code is already dead when its age equals the lifetime; a test below shows it still
         // good one second earlier.
         t.now += kOtpLifetimeSeconds;
         return t.server.LastOtp();
       }},
      {"already verified",
       [](OtpStandIn& t) {
         t.Send();
         t.Verify(t.server.LastOtp());
         return t.server.LastOtp();
       }},
      {"right only on the sixth try",
       [](OtpStandIn& t) {
         t.Send();
         // Uses up the tries of this code, so that even the right one is refused afterwards.
         for (int i = 0; i < kOtpMaxWrongTries; ++i)
           EXPECT_EQ(VerifyMessage(t.Verify(OtherCode(t.server.LastOtp()))), "OTP not match");
         return t.server.LastOtp();
       }},
      {"replaced by a newer code",
       [](OtpStandIn& t) {
         t.Send();
         std::string old = t.server.LastOtp();
         // A new code could by chance equal the old one, and the old one would then rightly
         // verify. Sends until they differ, moving past the pause each time.
         do {
           t.now += kSmsPauseSeconds;
           t.Send();
         } while (t.server.LastOtp() == old);
         return old;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own backend and clock, so messages, wrong tries and pauses of one case
    // cannot change the next.
    OtpStandIn t;
    const std::string code = c.arrange(t);
    const auto reply = t.Verify(code);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(BodyOf(reply)["type"], "error");
    EXPECT_NE(VerifyMessage(reply), kOtpVerifiedMessage);
  }
}

// Stands at both limits at once: one wrong try fewer than allowed and one second before expiry.
TEST_F(OtpBackend, AcceptsACodeJustBeforeItExpiresAndAfterFewerThanFiveWrongTries) {
  Send();
  const std::string code = server.LastOtp();
  for (int i = 0; i < kOtpMaxWrongTries - 1; ++i) Verify(OtherCode(code));
  now += kOtpLifetimeSeconds - 1;
  EXPECT_EQ(VerifyMessage(Verify(code)), kOtpVerifiedMessage);
}

TEST_F(OtpBackend, EveryCallChecksTheAuthKeyAndTheNumber) {
  struct Case {
    std::string name;
    std::string mobile;
    std::string key;
    int status;
  };
  const std::vector<Case> cases = {
      {"wrong key", kFull, "not-the-key", 401},
      {"empty key", kFull, "", 401},
      {"key with a suffix", kFull, std::string(kDefaultSmsAuthKey) + "x", 401},
      {"national number only", kNational, std::string(kDefaultSmsAuthKey), 200},
      {"letters in the number", "91987654321a", std::string(kDefaultSmsAuthKey), 200},
      {"an ampersand in the number", "91987654&otp", std::string(kDefaultSmsAuthKey), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three calls must refuse alike, so no single one lets a bad key or number through.
    for (const auto& reply : {Send(c.mobile, c.key), Verify("123456", c.mobile, c.key), Retry(c.mobile, c.key)}) {
      EXPECT_EQ(reply.status, c.status);
      EXPECT_EQ(BodyOf(reply)["type"], "error");
      // No refusal may repeat the key. The case with a suffix contains the whole key, so a reply
      // echoing what was sent would be caught.
      EXPECT_EQ(reply.body.find(kDefaultSmsAuthKey), std::string::npos) << reply.body;
    }
  }
  // Not one of the refused sends produced a message or even a code.
  EXPECT_TRUE(sms.empty());
  EXPECT_EQ(server.LastOtp(), "");
}

TEST_F(OtpBackend, TheConfiguredAuthKeyIsTheOneAccepted) {
  Backend other(":memory:", "another-key-0123456789abcd");
  Request request = OtpGet(std::string(kOtpSendPath), {{"template_id", "t"}, {"mobile", kFull}, {"authkey", "another-key-0123456789abcd"}});
  EXPECT_EQ(BodyOf(other.Handle(request))["type"], "success");
  // Field 2 is the authkey in the list above; reordering that list would change another field
  // here. The default key must stop working once another is configured.
  request.fields[2].second = std::string(kDefaultSmsAuthKey);
  EXPECT_EQ(other.Handle(request).status, 401);
}

TEST_F(OtpBackend, RetrySendsTheSameLiveCodeAgain) {
  EXPECT_EQ(BodyOf(Retry())["type"], "error");  // nothing sent yet
  Send();
  const std::string code = server.LastOtp();
  // Retry obeys the same pause as Send, so without this step it would be refused.
  now += kSmsPauseSeconds;
  EXPECT_EQ(BodyOf(Retry())["type"], "success");
  ASSERT_EQ(sms.size(), 2u);
  // Equal texts mean the same code went out again, and the check below shows it still verifies.
  EXPECT_EQ(sms[1].text, sms[0].text);
  EXPECT_EQ(VerifyMessage(Verify(code)), kOtpVerifiedMessage);
  EXPECT_EQ(BodyOf(Retry())["type"], "error");  // a verified code is not sent again
}

TEST_F(OtpBackend, CodesAreNotRepeatedFromSendToSend) {
  std::set<std::string> codes;
  for (int i = 0; i < 20; ++i) {
    Send();
    codes.insert(server.LastOtp());
    // Spreads the sends evenly over the hour, so neither the pause nor the cap stops one; the 20
    // messages counted below confirm it.
    now += 60 * 60 / kMaxSmsPerHour;  // within what the number may be sent
  }
  EXPECT_EQ(sms.size(), 20u);
  // Random codes may coincide now and then, so this asks for more than ten different ones and not
  // for all twenty.
  EXPECT_GT(codes.size(), 10u);
}

TEST_F(OtpBackend, TheLastCodeIsReadableOverTheControlEndpoint) {
  // Before the first send the endpoint answers with an empty code, not with an error.
  EXPECT_EQ(BodyOf(server.Handle(Get("/_control/otp")))["otp"], "");
  Send();
  EXPECT_EQ(BodyOf(server.Handle(Get("/_control/otp")))["otp"], server.LastOtp());
}

}  // namespace
}  // namespace backend
