/*
 * Drives the sign-in screen of the running app: the tests fill fields, press buttons, let app time
 * pass and then look at panels, stored preferences and recorded requests. The requests are
 * answered in process by Services, whose reply texts a test changes before the step that asks for
 * them. A sign-in sends a code, checks the code typed in and then posts to the registration or
 * login endpoint, each step waiting for the one before to be accepted. A countdown started by the
 * send runs alongside and gives the send button back at its end. The settings are shared by the
 * whole process, so the fixture saves and restores them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "accounts/register_screen.hpp"
#include "app_run.hpp"
#include "identity/user_manager.hpp"
#include "platform/services.hpp"
#include "settings/app_settings.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

// The sign-in services answered by the test: the SMS service by path, the backend by endpoint.
struct Services {
  // The defaults make each step succeed, so a test replaces only the reply it is about.
  std::string send = R"({"type":"success"})";
  std::string resend = R"({"type":"success"})";
  std::string verify = R"({"message":"OTP verified success","type":"success"})";
  std::string registration = R"({"response_type":"Success","ResponseDetail":{"UserId":"u-42","Crmid":77}})";
  std::string login = R"({"response_type":"Success","ResponseDetail":{"UserId":"u-43"}})";
  std::string lost;  // requests whose URL contains this get no reply, as on a lost connection

  engine::HttpResponse Answer(const engine::HttpRequest& request) const {
    const auto& url = request.url;
    auto has = [&](const char* part) { return url.find(part) != std::string::npos; };
    // The test for an empty `lost` must come first, because an empty text is found in every URL
    // and all requests would then go unanswered.
    if (!lost.empty() && has(lost.c_str())) return {0, ""};
    // The verify and retry paths both begin with the send path, so they are matched before it. In
    // the other order both would get the reply meant for a send.
    if (has("/api/v5/otp/verify")) return {200, verify};
    if (has("/api/v5/otp/retry")) return {200, resend};
    if (has("/api/v5/otp")) return {200, send};
    if (url.ends_with("registration.php")) return {200, registration};
    if (url.ends_with("login.php")) return {200, login};
    return {200, R"({"response_type":"Success","ResponseDetail":{}})"};
  }
};

// Holds the running app, its replies and a copy of the settings. The handler set by Serve reads
// services_ anew for each request, so a changed reply takes effect without another call of Serve.
class LoginScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = AppSettings::Current();
    app_.Wait(3.5);  // the first scene moves on to the main menu by itself
    // The replies are in place before the scene loads, so that whatever the screen asks for as it
    // starts is answered by them too.
    Serve();
    app_->LoadScene("Login");
    app_.Wait(0.2);
    // S() dereferences the instance without a check, so a screen that did not come up has to end
    // the test here.
    ASSERT_TRUE(RegisterScreen::instance->Get());
  }
  // Some tests set reviewAccount in the shared settings. Without this it would carry over into the
  // tests that run after them in the same process.
  void TearDown() override { AppSettings::Current() = settings_; }

  void Serve() {
    app_->web().UseInProcess([this](const engine::HttpRequest& r) { return services_.Answer(r); });
  }
  RegisterScreen& S() { return **RegisterScreen::instance; }
  // A reference to an object that is gone counts as hidden.
  bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

  void FillForm(std::string name, std::string mobile, std::string mail, std::string city, bool terms) {
    S().nameFld->SetText(std::move(name));
    S().mobileFld->SetText(std::move(mobile));
    S().emailFld->SetText(std::move(mail));
    S().cityFld->SetText(std::move(city));
    S().tc->SetIsOn(terms);
  }
  // Fills in the least the form accepts, with mail and city empty and the terms agreed to. The
  // short wait lets the reply to the send arrive.
  void OpenCodeEntry(std::string mobile = "9876543210") {
    FillForm("Asha", std::move(mobile), "", "", true);
    S().getOTP->Press();
    app_.Wait(0.1);
  }
  // `seconds` has to cover the verify reply and the post that follows it, and the change of scene
  // too where a test expects the menu.
  void ConfirmCode(std::string code, double seconds) {
    S().OTP->SetText(std::move(code));
    S().ConfirmOTP();
    app_.Wait(seconds);
  }
  // URLs of the GET requests sent so far that contain `part`.
  std::vector<std::string> Gets(const std::string& part) {
    std::vector<std::string> urls;
    for (auto& e : app_->web().record().entries())
      if (e.kind == engine::WebRecordEntry::Kind::Request && e.method == "GET" && e.url.find(part) != std::string::npos)
        urls.push_back(e.url);
    return urls;
  }
  // A map sorts the fields by name and so loses the order in which they were sent. A test that
  // cares about the order reads the form itself.
  static std::map<std::string, std::string> Fields(const engine::FormFields& form) {
    return {form.begin(), form.end()};
  }
  // True when at least one analytics event of this name carries the pair; its other values do not
  // matter.
  bool AnalyticsEvent(const std::string& name, const std::string& key, const std::string& value) {
    for (const auto& e : platform::ServiceEvents())
      if (e.service == "analytics" && e.name == name)
        for (const auto& [k, v] : e.values)
          if (k == key && v == value) return true;
    return false;
  }

  AppRun app_;
  Services services_;
  AppSettings settings_;
};

TEST_F(LoginScreen, RegistrationFormShowsTheFirstFailingCheckAndSendsNothing) {
  // The first five values are positions in the list of warnings below, so the two orders must
  // match. None is 5, which the loop does not reach, so for it no warning may show.
  enum Warning { Name, Mobile, Email, Terms, City, None };
  struct Case {
    std::string name, mobile, email, city;
    bool terms;
    Warning shown;
  };
  const std::vector<Case> cases = {
      {"", "9876543210", "", "", true, Name},
      {"   ", "9876543210", "", "", true, Name},
      {" a", "987654321", "", "", true, Mobile},
      {"Asha", "98765432101", "", "", true, Mobile},
      {"Asha", "abcdefghij", "a@.b", "", true, Email},
      {"Asha", "9876543210", "abcde", "", true, Email},
      {"Asha", "9876543210", "a@b.c", "Atlantis", false, Terms},  // the city is not yet looked at
      {"Asha", "9876543210", "   ", "Atlantis", true, City},
      {"Asha", "9876543210", "", "", true, None},
      {"Asha", "abcdefghij", "a@b.c", "MUMBAI", true, None},
      {"Asha", "9876543210", "asha@mail.in", "Other", true, None},
      {"Asha", "9876543210", "", "navi mumbai", true, None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "|" + c.mobile + "|" + c.email + "|" + c.city + "|" + (c.terms ? "tc" : "no tc"));
    // The question mark keeps verify and retry requests out of the count, as their paths go on
    // after "otp".
    const auto before = Gets("/api/v5/otp?").size();
    FillForm(c.name, c.mobile, c.email, c.city, c.terms);
    // A case that passes leaves the button disabled for the length of the countdown, so it is
    // given back before each case.
    S().getOTP->interactable = true;
    S().CheckFields();
    const std::vector<Ref<GameObject>> warnings = {S().nameWarning, S().mobileWarning, S().emailWarning,
                                                   S().tcWarning, S().cityWarning};
    for (int w = 0; w < static_cast<int>(warnings.size()); ++w) EXPECT_EQ(Shown(warnings[w]), w == c.shown) << w;
    EXPECT_EQ(Gets("/api/v5/otp?").size(), before + (c.shown == None ? 1 : 0));
    // Stops the countdown that a send started, so that it does not run on into the next case.
    S().strtTimer = false;
  }
}

TEST_F(LoginScreen, SendsTheCodeRequestAndOpensTheCodeEntryWhenTheServiceAccepts) {
  // Ten characters are enough for the form even with an ampersand among them. In the address it
  // becomes %26, so that it stays part of the number.
  OpenCodeEntry("98765&4321");
  const auto sent = Gets("/api/v5/otp?");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("mobile=9198765%264321&authkey="), std::string::npos) << sent[0];
  EXPECT_TRUE(Shown(S().otpPanel));
  EXPECT_FALSE(Shown(S().basePanel));
  EXPECT_FALSE(S().getOTP->interactable);
  EXPECT_TRUE(S().strtTimer);
  EXPECT_TRUE(S().register_);
}

TEST_F(LoginScreen, ARefusedSendShowsTheIssueAndTheCountdownGivesTheButtonBack) {
  services_.send = R"({"type":"Success"})";  // the test is case-sensitive
  OpenCodeEntry();
  EXPECT_TRUE(Shown(S().otpIssue));
  EXPECT_FALSE(Shown(S().otpPanel));
  // The countdown runs after a refused send as well, and the button comes back when its five
  // minutes are over.
  app_.Wait(300);
  EXPECT_TRUE(S().getOTP->interactable);
  EXPECT_EQ(S().fadeAnim->currentState(), "REVERSEOTP");
}

TEST_F(LoginScreen, CountdownAllowsOneResendAfter45SecondsAndEndsAfterFiveMinutes) {
  OpenCodeEntry();
  app_.Wait(0.6);
  EXPECT_EQ(S().timer->text, "04:59");
  // Together with the 0.1 and 0.6 seconds before, this makes 43.7 since the press, just short of
  // the 45. The two seconds after it pass that mark.
  app_.Wait(43);
  EXPECT_FALSE(S().resendOTP->interactable);
  app_.Wait(2);
  EXPECT_TRUE(S().resendOTP->interactable);
  S().resendOTP->Press();
  app_.Wait(0.1);
  EXPECT_FALSE(S().resendOTP->interactable);
  const auto resent = Gets("/api/v5/otp/retry?");
  ASSERT_EQ(resent.size(), 1u);
  EXPECT_NE(resent[0].find("retrytype=text&mobile=919876543210"), std::string::npos);
  // Longer than another 45 seconds, so the button would be back by now if a resend started the
  // wait again.
  app_.Wait(60);
  EXPECT_FALSE(S().resendOTP->interactable);  // one resend per countdown
  // The waits now add up to 305.8 seconds, past the 300 of the countdown, and timeLeft is back at
  // its full value for the next one.
  app_.Wait(200);
  EXPECT_FALSE(S().strtTimer);
  EXPECT_EQ(S().timeLeft, 300);
  EXPECT_TRUE(S().getOTP->interactable);
  EXPECT_EQ(S().fadeAnim->currentState(), "REVERSEOTP");
  EXPECT_EQ(Gets("/api/v5/otp/retry?").size(), 1u);
}

TEST_F(LoginScreen, AWrongCodeShowsTheWarningAndPostsNothing) {
  services_.verify = R"({"message":"OTP not match","type":"error"})";
  OpenCodeEntry();
  S().OTP->SetText("000000");
  S().ConfirmOTP();
  // Read before any app time passes: ConfirmOTP sets this text itself, without waiting for the
  // reply.
  EXPECT_EQ(S().userMsg->text, "VERIFYING OTP");
  app_.Wait(0.2);
  EXPECT_TRUE(Shown(S().otpWarning));
  // The overlay raised for the check is down again after a refusal, unlike after a lost
  // connection, where it stays.
  EXPECT_FALSE(Shown(S().submitDetails));
  EXPECT_TRUE(app_.Sent("registration.php").empty());
  const auto verify = Gets("/api/v5/otp/verify?");
  ASSERT_EQ(verify.size(), 1u);
  EXPECT_NE(verify[0].find("mobile=919876543210&otp=000000"), std::string::npos);
}

TEST_F(LoginScreen, RegistersWithTheConfirmedCodeAndMovesOnToTheMenu) {
  S().sub->SetIsOn(true);
  FillForm("Asha Rao", "9876543210", "asha@mail.in", "Navi Mumbai", true);
  S().sub->SetIsOn(true);
  S().CheckFields();
  app_.Wait(0.1);
  ConfirmCode("123456", 0.5);
  const auto posts = app_.Sent("registration.php");
  ASSERT_EQ(posts.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [k, v] : posts[0]) keys.push_back(k);
  // Compared as a list because the order of the fields is checked too, which the map below cannot
  // show.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "mobile_no", "email", "os_version", "app_version", "platform",
                                            "device_id", "device_make", "city", "marketing", "login_method", "otp"}));
  auto form = Fields(posts[0]);
  EXPECT_EQ(form["name"], "Asha Rao");
  // The city goes out in lower case although it was typed with capitals, while the name keeps its
  // spelling.
  EXPECT_EQ(form["city"], "navi mumbai");
  EXPECT_EQ(form["marketing"], "2");
  EXPECT_EQ(form["login_method"], "1");
  EXPECT_EQ(form["platform"], "Android");
  EXPECT_EQ(form["otp"], "123456");
  EXPECT_EQ(app_->prefs().GetString("Username"), "Asha Rao");
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "u-42");
  EXPECT_TRUE(AnalyticsEvent("Login", "Login", "LoginSuccess"));
  // Crmid comes in the reply as the JSON number 77 and reaches analytics as text.
  EXPECT_TRUE(AnalyticsEvent("crm_id", "id", "77"));
  app_.Wait(1);
  EXPECT_EQ(app_.t->activeSceneName(), "Menu");
  bool tracked = false;
  // One matching event among all those captured is enough; the others are not looked at.
  for (const auto& f : app_.Sent("capture_events")) tracked = tracked || (Fields(f)["aid"] == "0" && Fields(f)["eid"] == "9");
  EXPECT_TRUE(tracked);
  // The one-time code must not appear in the log, so each line is searched for it.
  for (const auto& line : app_.t->LogLines()) EXPECT_EQ(line.find("123456"), std::string::npos) << line;
}

TEST_F(LoginScreen, LoginOfAnUnregisteredNumberShowsTheRegistrationWarning) {
  services_.login = R"({"response_type":"Error","ResponseDetail":"Kindly register first"})";
  S().LoginMobile->SetText("9876543210");
  S().LoginButton();
  // Checked before any time passes: the press itself disables the button, not the reply.
  EXPECT_FALSE(S().submitLogin->interactable);
  app_.Wait(0.1);
  // The code is accepted here. It is the login post after it that comes back with an error, so the
  // post is counted but no user id is stored.
  ConfirmCode("123456", 0.5);
  ASSERT_EQ(app_.Sent("login.php").size(), 1u);
  EXPECT_EQ(Fields(app_.Sent("login.php")[0])["otp"], "123456");
  EXPECT_TRUE(Shown(S().regWarning));
  EXPECT_FALSE(Shown(S().submitDetails));
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "");
}

TEST_F(LoginScreen, LoginNumberMustHaveTenCharacters) {
  S().LoginMobile->SetText("98765");
  S().LoginButton();
  // A number of the wrong length is refused on the screen, before any request.
  EXPECT_TRUE(Shown(S().loginWarning));
  EXPECT_TRUE(Gets("/api/v5/otp?").empty());
}

TEST_F(LoginScreen, ReviewAccountSendsNoSmsAndAcceptsOnlyItsCode) {
  // The setting holds a number and its code with a colon between them. For this number the code
  // entry opens without a request to the SMS service.
  AppSettings::Current().reviewAccount = "9999999999:1234";
  OpenCodeEntry("9999999999");
  // Without the question mark this also matches verify and retry requests, so it shows that none
  // of the three was sent.
  EXPECT_TRUE(Gets("/api/v5/otp").empty());
  EXPECT_TRUE(Shown(S().otpPanel));
  // A wrong code is turned down without asking the service and posts nothing. The code entry stays
  // usable, so the right code can follow on the same screen.
  ConfirmCode("123456", 0.3);
  EXPECT_TRUE(app_.Sent("registration.php").empty());
  ConfirmCode("1234", 0.3);
  EXPECT_TRUE(Gets("/api/v5/otp").empty());
  ASSERT_EQ(app_.Sent("registration.php").size(), 1u);
  EXPECT_EQ(Fields(app_.Sent("registration.php")[0])["otp"], "1234");
}

TEST_F(LoginScreen, ReviewNumberOnTheLoginFormOpensTheCodeEntryAndLogsInWithItsCode) {
  AppSettings::Current().reviewAccount = "9999999999:1234";
  // The terms have to be agreed to before a way is chosen, otherwise the choice shows the terms
  // warning and the form stays closed.
  S().tc->SetIsOn(true);
  S().MobileLoginMethod(3);
  app_.Wait(0.2);
  ASSERT_TRUE(Shown(S().basePanel));
  S().LoginMobile->SetText("9999999999");
  S().submitLogin->Press();
  app_.Wait(0.1);
  EXPECT_TRUE(Shown(S().otpPanel));
  EXPECT_FALSE(Shown(S().basePanel));
  EXPECT_EQ(S().fadeAnim->currentState(), "LOGINOTP");
  ConfirmCode("123456", 0.3);
  EXPECT_TRUE(app_.Sent("login.php").empty());
  ConfirmCode("1234", 1.5);
  EXPECT_TRUE(Gets("/api/v5/otp").empty());  // neither a send nor a verify request
  ASSERT_EQ(app_.Sent("login.php").size(), 1u);
  EXPECT_EQ(Fields(app_.Sent("login.php")[0])["otp"], "1234");
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "u-43");
  EXPECT_EQ(app_.t->activeSceneName(), "Menu");
}

// Text over the backend's field limit would be refused after the code was used up, so the form
// refuses it first; the mobile number's ten characters are characters, not bytes.
TEST_F(LoginScreen, TheFormsRefuseWhatTheBackendWouldAndCountCharactersNotBytes) {
  // The fill constructor of std::string repeats a single byte, which cannot make a run of letters
  // that take several bytes each.
  auto repeat = [](const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string mobile = "9876543210", domain = "@mail.in";
  enum Warning { Name, Mobile, Email, None };
  struct Case {
    std::string what, name, mobile, email;
    Warning shown;
  };
  // Name and mail may take 256 bytes: 128 letters of two bytes just fit, 86 of three bytes make
  // 258 and do not. The domain is 8 bytes, so 248 letters before it reach the limit and 249 pass
  // it. The lower limit of the mail counts characters instead, so "é@.b" is too short with four
  // characters in five bytes. The 257 blanks are refused although a few blanks count as no mail.
  const std::vector<Case> cases = {
      {"name of 256 bytes", std::string(256, 'a'), mobile, "", None},
      {"name of 257 bytes", std::string(257, 'a'), mobile, "", Name},
      {"name of 128 two-byte letters, 256 bytes", repeat("é", 128), mobile, "", None},
      {"name of 129 two-byte letters, 258 bytes", repeat("é", 129), mobile, "", Name},
      {"name of 86 three-byte letters, 258 bytes", repeat("अ", 86), mobile, "", Name},
      {"e-mail of 256 bytes", "Asha", mobile, std::string(248, 'a') + domain, None},
      {"e-mail of 257 bytes", "Asha", mobile, std::string(249, 'a') + domain, Email},
      {"e-mail of 257 blanks", "Asha", mobile, std::string(257, ' '), Email},
      {"e-mail of 133 characters in 258 bytes", "Asha", mobile, repeat("é", 125) + domain, Email},
      {"e-mail of four characters in five bytes", "Asha", mobile, "é@.b", Email},
      {"e-mail of five characters in six bytes", "Asha", mobile, "éa@.b", None},
      {"mobile of ten Devanagari digits, 30 bytes", "Asha", "९८७६५४३२१०", "", None},
      {"mobile of nine Devanagari digits, 27 bytes", "Asha", "९८७६५४३२१", "", Mobile},
      {"mobile of nine characters in ten bytes", "Asha", "98765432é", "", Mobile},
      {"mobile of ten characters in eleven bytes", "Asha", "987654321é", "", None},
      {"mobile of ten emoji, 40 bytes", "Asha", repeat("😀", 10), "", None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Gets("/api/v5/otp?").size();
    FillForm(c.name, c.mobile, c.email, "", true);
    S().getOTP->interactable = true;
    S().CheckFields();
    const std::vector<Ref<GameObject>> warnings = {S().nameWarning, S().mobileWarning, S().emailWarning};
    for (int w = 0; w < static_cast<int>(warnings.size()); ++w) EXPECT_EQ(Shown(warnings[w]), w == c.shown) << w;
    EXPECT_EQ(Gets("/api/v5/otp?").size(), before + (c.shown == None ? 1 : 0));
    S().strtTimer = false;
  }
  // The login form counts in the same way: ten emoji pass with 40 bytes, while nine characters in
  // ten bytes do not.
  for (const auto& [number, refused] : std::vector<std::pair<std::string, bool>>{
           {"९८७६५४३२१०", false}, {"९८७६५४३२१", true}, {"98765432é", true}, {repeat("😀", 10), false}}) {
    SCOPED_TRACE("login form: " + number);
    const auto before = Gets("/api/v5/otp?").size();
    // Hidden by hand, so that a warning left by the case before is not taken for a new one.
    S().loginWarning->SetActive(false);
    S().LoginMobile->SetText(number);
    S().LoginButton();
    EXPECT_EQ(Shown(S().loginWarning), refused);
    EXPECT_EQ(Gets("/api/v5/otp?").size(), before + (refused ? 0 : 1));
  }
}

TEST_F(LoginScreen, ALostConnectionLeavesEachStepAsItWas) {
  // Sending the code: no warning, no code entry; the countdown still gives the button back.
  app_->web().SetNetworkOn(false);
  OpenCodeEntry();
  EXPECT_FALSE(Shown(S().otpIssue));
  EXPECT_FALSE(Shown(S().otpPanel));
  EXPECT_TRUE(S().strtTimer);
  app_.Wait(300);
  EXPECT_TRUE(S().getOTP->interactable);
  // Verifying: the overlay stays, no wrong-code warning, nothing posted.
  app_->web().SetNetworkOn(true);
  // The button is back after the countdown, so a second code can be asked for on the same screen,
  // now with a connection.
  OpenCodeEntry();
  ASSERT_TRUE(Shown(S().otpPanel));
  app_->web().SetNetworkOn(false);
  ConfirmCode("123456", 0.3);
  EXPECT_TRUE(Shown(S().submitDetails));
  EXPECT_FALSE(Shown(S().otpWarning));
  EXPECT_TRUE(app_.Sent("registration.php").empty());
  // Posting the registration: nothing stored, the screen stays.
  app_->web().SetNetworkOn(true);
  services_.lost = "registration.php";
  // The lost check left the code entry usable, so another code can be confirmed. This time only
  // the registration post gets no reply.
  ConfirmCode("123457", 1);
  // The record holds requests as they are sent, so the post counts although no answer came.
  EXPECT_EQ(app_.Sent("registration.php").size(), 1u);
  EXPECT_EQ(app_->prefs().GetString("user_ID"), "");
  EXPECT_EQ(app_.t->activeSceneName(), "Login");
}

TEST_F(LoginScreen, NoConnectionAtStartShowsTheOnlineWarning) {
  EXPECT_FALSE(Shown(S().onlineWarning));
  app_->web().SetNetworkOn(false);
  // The connection is looked at as the screen starts, so the scene is loaded again with the
  // network off.
  app_->LoadScene("Login");
  app_.Wait(0.3);
  EXPECT_TRUE(Shown(S().onlineWarning));
}

TEST_F(LoginScreen, ChoosingAWayMarksItsButtonAndChecksTheTerms) {
  // The terms are not agreed to yet, so the choice is kept and its button marked, but the form
  // stays closed. Once they are ticked, CheckTC opens the form for the choice already made.
  S().MobileLoginMethod(3);
  EXPECT_EQ(S().currentLogin, 3);
  EXPECT_EQ(S().mobileBase->sprite, S().selectedColor);
  EXPECT_EQ(S().googleBase->sprite, S().defaultColor);
  EXPECT_TRUE(Shown(S().tcWarning));
  EXPECT_FALSE(Shown(S().basePanel));
  S().tc->SetIsOn(true);
  S().CheckTC();
  app_.Wait(0.2);
  EXPECT_TRUE(Shown(S().basePanel));
  EXPECT_FALSE(Shown(S().mainBasePanel));
  EXPECT_TRUE(Shown(S().backButton));
  // Going back undoes both parts of the choice: the agreement to the terms and the mark on the
  // button.
  S().ResetBackButton();
  EXPECT_FALSE(S().tc->isOn());
  EXPECT_EQ(S().mobileBase->sprite, S().defaultColor);
}

}  // namespace
