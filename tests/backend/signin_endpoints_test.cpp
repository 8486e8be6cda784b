/*
 * Exercises registration, login and social registration, mostly by handing requests straight to
 * the backend and once over a real socket. The helpers build complete forms in a fixed field
 * order, and several tests then spoil one field by its position. Mobile sign-in rests on a code
 * that the service has confirmed for that number; a successful sign-in uses it up, while the
 * refusals tried here for other reasons leave it usable. Social sign-in rests on a token issued
 * for one e-mail address instead. Most refusals arrive with status 200 and an Error body, and
 * malformed forms with 400.
 */
#include "backend/sign_in_endpoints.hpp"

#include "backend/form.hpp"

#include "otp_fixture.hpp"

namespace backend {
namespace {

// These five fields sit in the middle of each form: at indexes 3 to 7 in a registration and 1 to 5
// in a login. Adding or moving one shifts the positions that the tests below write to.
Fields DeviceFields() {
  return {{"os_version", "Android OS 13 / API-33"}, {"app_version", "1.0"}, {"platform", "Android"},
          {"device_id", "headless-0001"}, {"device_make", "Headless Phone"}};
}

// The head is taken by value, so the caller's list stays as it was, and the order of both parts is
// kept.
Fields Concat(Fields head, const Fields& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The fields in order are name 0, mobile_no 1, email 2, the device fields 3 to 7, city 8,
// marketing 9, login_method 10 and otp 11. Tests rely on these indexes and on otp being last.
Request Registration(const std::string& mobile, const std::string& otp) {
  Fields fields = Concat({{"name", "Asha"}, {"mobile_no", mobile}, {"email", "asha@example.com"}}, DeviceFields());
  fields = Concat(fields, {{"city", "navi mumbai"}, {"marketing", "2"}, {"login_method", "1"}, {"otp", otp}});
  return Post(std::string(kRegistrationPath), fields);
}

// The fields in order are mobile_no 0, the device fields 1 to 5, login_method 6 and otp 7.
Request Login(const std::string& mobile, const std::string& otp) {
  Fields fields = Concat({{"mobile_no", mobile}}, DeviceFields());
  return Post(std::string(kLoginPath), Concat(fields, {{"login_method", "1"}, {"otp", otp}}));
}

// Carries no mobile number and no code; the provider token stands in for them. The method tells
// the provider, and a test passes "3" for the other one.
Request SocialRegistration(const std::string& email, const std::string& token, const std::string& method = "2") {
  Fields fields = Concat({{"name", "Asha"}, {"email", email}}, DeviceFields());
  return Post(std::string(kSocialRegistrationPath),
              Concat(fields, {{"marketing", "1"}, {"login_method", method}, {"provider_token", token}}));
}

// The status alone isn't enough, because refusals also come with 200. A reply with another status
// is settled before its body is parsed.
bool IsSuccess(const Response& reply) { return reply.status == 200 && BodyOf(reply)["response_type"] == "Success"; }

// Gives an empty string when the detail object has no UserId. When the detail is a text, as in a
// refusal, value() throws and the test fails there.
std::string UserIdOf(const Response& reply) { return BodyOf(reply)["ResponseDetail"].value("UserId", ""); }

class SignInEndpoints : public OtpBackend {};

TEST_F(SignInEndpoints, RegistrationThenLoginWithConfirmedCodesGiveOneUserId) {
  const auto registered = server.Handle(Registration(kNational, Confirmed()));
  ASSERT_TRUE(IsSuccess(registered)) << registered.body;
  const auto detail = BodyOf(registered)["ResponseDetail"];
  ASSERT_TRUE(detail["UserId"].is_string());
  ASSERT_TRUE(detail["Crmid"].is_string());
  // The id must hold at least one digit.
  EXPECT_NE(detail["UserId"].get<std::string>().find_first_of("0123456789"), std::string::npos);

  // The login needs a freshly confirmed code, because the registration used up the first.
  const auto loggedIn = server.Handle(Login(kNational, Confirmed()));
  ASSERT_TRUE(IsSuccess(loggedIn)) << loggedIn.body;
  EXPECT_EQ(UserIdOf(loggedIn), UserIdOf(registered));

  // The service confirms the number with its 91 prefix, while the form posts the ten digits
  // without it; the two must be matched as one number.
  const auto second = server.Handle(Registration("9000000000", Confirmed("919000000000")));
  ASSERT_TRUE(IsSuccess(second));
  EXPECT_NE(UserIdOf(second), UserIdOf(registered));
}

TEST_F(SignInEndpoints, TheMobileWaysNeedACodeTheServiceConfirmedForThatNumber) {
  struct Case {
    std::string name;
    // The callable works on the case's own service, so it can send, confirm or move the clock
    // before the form is posted.
    std::function<std::string(OtpStandIn&)> code;  // arranges the service, returns the posted code
  };
  const std::vector<Case> cases = {
      {"never sent", [](OtpStandIn&) { return std::string("123456"); }},
      {"sent but not verified",
       [](OtpStandIn& t) {
         t.Send();
         return t.server.LastOtp();
       }},
      {"confirmed for another number", [](OtpStandIn& t) { return t.Confirmed("919000000000"); }},
      {"confirmed, then the wrong code posted", [](OtpStandIn& t) { return OtherCode(t.Confirmed()); }},
      {"confirmed too long ago",
       [](OtpStandIn& t) {
         std::string code = t.Confirmed();
         // Moving the clock by exactly the lifetime is already enough for the code to be refused.
         t.now += kOtpLifetimeSeconds;
         return code;
       }},
      {"empty", [](OtpStandIn& t) {
         // A code is confirmed but not posted, so an empty field must not pass just because the
         // number has a confirmation waiting.
         t.Confirmed();
         return std::string();
       }},
  };
  for (const auto& c : cases) {
    for (bool registration : {true, false}) {
      SCOPED_TRACE(c.name + (registration ? " (registration)" : " (login)"));
      // Each case gets a new service for each way of signing in, so no code or user carries over
      // from the one before.
      OtpStandIn t;
      if (!registration) {
        // Login needs a registered number; without this step it would be refused for the unknown
        // number and the case would say nothing about the code.
        ASSERT_TRUE(IsSuccess(t.server.Handle(Registration(kNational, t.Confirmed()))));
      }
      const std::string code = c.code(t);
      const auto reply = t.server.Handle(registration ? Registration(kNational, code) : Login(kNational, code));
      EXPECT_EQ(reply.status, 200);
      EXPECT_EQ(BodyOf(reply)["response_type"], "Error");
    }
  }
}

// The registration uses up the code, so it fails afterwards both for a login of the same number
// and for another number.
TEST_F(SignInEndpoints, AConfirmedCodeSignsInOnce) {
  const std::string code = Confirmed();
  ASSERT_TRUE(IsSuccess(server.Handle(Registration(kNational, code))));
  EXPECT_FALSE(IsSuccess(server.Handle(Login(kNational, code))));
  EXPECT_FALSE(IsSuccess(server.Handle(Registration("9000000000", code))));
}

TEST_F(SignInEndpoints, LoginOfAnUnknownNumberAsksToRegisterFirstAndKeepsTheCode) {
  const std::string code = Confirmed();
  const auto reply = server.Handle(Login(kNational, code));
  EXPECT_EQ(reply.status, 200);
  // The whole body is compared, so the text must match exactly and no other field may appear.
  EXPECT_EQ(BodyOf(reply), nlohmann::json({{"response_type", "Error"}, {"ResponseDetail", "Kindly register first"}}));
  // The parent goes on to register with the code just confirmed.
  EXPECT_TRUE(IsSuccess(server.Handle(Registration(kNational, code))));
}

TEST_F(SignInEndpoints, ANumberRegistersOnceAndTheRefusalKeepsTheCode) {
  ASSERT_TRUE(IsSuccess(server.Handle(Registration(kNational, Confirmed()))));
  // The number is registered already, so the second registration is refused; the login then
  // succeeds with the same code, which shows the refusal didn't use it up.
  const std::string code = Confirmed();
  EXPECT_EQ(BodyOf(server.Handle(Registration(kNational, code)))["response_type"], "Error");
  EXPECT_TRUE(IsSuccess(server.Handle(Login(kNational, code))));
}

TEST_F(SignInEndpoints, TheReviewNumberSignsInWithItsOwnCodeAndNoSms) {
  constexpr const char* kReview = "9999999999";
  // Without a review account the number is like any other.
  EXPECT_FALSE(IsSuccess(server.Handle(Registration(kReview, "1234"))));
  server.SetReviewLogin({kReview, "1234"});
  EXPECT_FALSE(IsSuccess(server.Handle(Registration(kReview, "4321"))));
  // The review code counts only together with the review number, not for any other.
  EXPECT_FALSE(IsSuccess(server.Handle(Registration(kNational, "1234"))));
  const auto registered = server.Handle(Registration(kReview, "1234"));
  ASSERT_TRUE(IsSuccess(registered)) << registered.body;
  // Reviewers log in again and again with the same code.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(UserIdOf(server.Handle(Login(kReview, "1234"))), UserIdOf(registered));
  // An empty code is refused even for the review number.
  EXPECT_FALSE(IsSuccess(server.Handle(Login(kReview, ""))));
  EXPECT_TRUE(sms.empty());
  // A review account with no code is none.
  server.SetReviewLogin({kReview, ""});
  // With both the stored and the posted code empty, a plain comparison would match and sign the
  // number in.
  EXPECT_FALSE(IsSuccess(server.Handle(Login(kReview, ""))));
}

TEST_F(SignInEndpoints, SocialRegistrationNeedsATokenIssuedForThatEmail) {
  server.IssueSignInToken("id-token-1", "asha@example.com");
  struct Case {
    std::string name, email, token;
  };
  // Each row breaks one thing: the token, its tie to the e-mail, or one of the two left empty.
  const std::vector<Case> refused = {
      {"token not issued", "asha@example.com", "id-token-2"},
      {"token issued for another e-mail", "ravi@example.com", "id-token-1"},
      {"empty token", "asha@example.com", ""},
      {"empty e-mail", "", "id-token-1"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const auto reply = server.Handle(SocialRegistration(c.email, c.token));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(BodyOf(reply)["response_type"], "Error");
  }
  // The refusals above included this very token, so its success here shows they didn't use it up.
  const auto first = server.Handle(SocialRegistration("asha@example.com", "id-token-1"));
  ASSERT_TRUE(IsSuccess(first)) << first.body;
  EXPECT_TRUE(BodyOf(first)["ResponseDetail"]["Crmid"].is_string());
  // The same account signing in again, with the other provider, is the same user.
  server.IssueSignInToken("access-token-9", "asha@example.com");
  // The user is found by e-mail, so a different token and method still give the first UserId.
  EXPECT_EQ(UserIdOf(server.Handle(SocialRegistration("asha@example.com", "access-token-9", "3"))), UserIdOf(first));
}

TEST_F(SignInEndpoints, ATokenCanBeIssuedOverTheControlEndpoint) {
  // A token without an e-mail is a malformed request, since a token is only good for the address
  // it was issued for.
  EXPECT_EQ(server.Handle(Post("/_control/signin_token", {{"token", "t-1"}})).status, 400);
  ASSERT_EQ(server.Handle(Post("/_control/signin_token", {{"token", "t-1"}, {"email", "a@b.in"}})).status, 200);
  EXPECT_TRUE(IsSuccess(server.Handle(SocialRegistration("a@b.in", "t-1"))));
}

TEST_F(SignInEndpoints, MalformedFormsAreRefusedWithTheReasonAndNothingIsTaken) {
  const std::string code = Confirmed();
  Request missingOtp = Registration(kNational, code);
  // Drops otp, the last field of the form.
  missingOtp.fields.pop_back();
  Request badMarketing = Registration(kNational, code);
  // Index 9 is marketing, which must be a number.
  badMarketing.fields[9].second = "two";
  Request injected = Registration("98765'); DROP TABLE users; --", code);
  for (const auto& request : {missingOtp, badMarketing}) {
    const auto reply = server.Handle(request);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(BodyOf(reply)["response_type"], "Error");
  }
  // The injected number is only required to be refused; its status isn't pinned, unlike the two
  // malformed forms above.
  EXPECT_EQ(BodyOf(server.Handle(injected))["response_type"], "Error");
  // The same code still registers after all three refusals.
  EXPECT_TRUE(IsSuccess(server.Handle(Registration(kNational, code))));
}

// Over a real socket: a refused field answers before the code is looked at, so the parent corrects
// the form and posts again with the code confirmed once.
TEST_F(OtpOverHttp, EveryFieldIsCheckedBeforeTheCodeIsTaken) {
  // One byte over the limit.
  const std::string tooLong(kMaxTextLength + 1, 'x');
  struct Case {
    const char* name;
    std::size_t field;  // index in the registration form
    std::string value;
  };
  const std::vector<Case> registrationCases = {
      {"a name too long", 0, tooLong},
      {"a name of 100 three-byte letters", 0, [] {
         // 100 letters of three bytes each make 300 bytes.
         std::string name;
         for (int i = 0; i < 100; ++i) name += "\xE0\xA4\x85";
         return name;
       }()},
      {"an e-mail too long", 2, tooLong + "@mail.in"},
      {"a device id too long", 6, tooLong},
      {"a city too long", 8, tooLong},
      {"marketing not a number", 9, "two"},
  };
  // One code serves all the cases. If any refusal used it up, the registration after the loop
  // would fail.
  const std::string code = Confirmed();
  for (const Case& c : registrationCases) {
    SCOPED_TRACE(c.name);
    Request request = Registration(kNational, code);
    request.fields[c.field].second = c.value;
    const auto reply = Call(request);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(BodyOf(reply)["response_type"], "Error");
  }
  ASSERT_TRUE(IsSuccess(Call(Registration(kNational, code))));

  // The registration has taken the first code, so the login part starts with a new one.
  const std::string loginCode = Confirmed();
  Request login = Login(kNational, loginCode);
  login.fields[5].second = tooLong;  // device_make
  EXPECT_EQ(Call(login).status, 400);
  EXPECT_TRUE(IsSuccess(Call(Login(kNational, loginCode))));
}

}  // namespace
}  // namespace backend
