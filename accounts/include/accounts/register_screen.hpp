/*
 * Declares one scene script that carries a sign-in from the choice of method through form, code
 * entry and post. Its steps share state through the members: the flags tell which path is running,
 * the strings hold what was entered, and the code that was confirmed is kept for the later post.
 * Plain methods are registered by name in Describe, while the steps declared as engine::Routine
 * are not, so those have to be started from code.
 */
#pragma once
// The "Login" scene's controller: the choice of the three ways in, the registration and login
// forms by mobile number, the one-time-password entry with its countdown, and the posts that
// end with a stored user id and the main menu.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

class RegisterScreen : public engine::Script<RegisterScreen> {
 public:
  // Being inline, it is defined here once for all sources that include the header, with no
  // separate definition elsewhere.
  inline static engine::Static<engine::Ref<RegisterScreen>> instance;

  // Scene-set references.
  engine::Ref<engine::InputField> nameFld, mobileFld, emailFld, cityFld, LoginMobile, OTP;
  engine::Ref<engine::Text> timer, userMsg;
  engine::Ref<engine::Toggle> tc, sub;
  engine::Ref<engine::GameObject> nameWarning, mobileWarning, emailWarning, tcWarning, cityWarning, loginWarning;
  engine::Ref<engine::GameObject> otpIssue, otpWarning, errorWarning, regWarning, onlineWarning, submitDetails;
  engine::Ref<engine::GameObject> mainBasePanel, basePanel, otpPanel, backButton, fadeObj;
  engine::Ref<engine::Button> getOTP, resendOTP, submitLogin, proceedButton;
  engine::Ref<engine::Animator> fadeAnim;
  engine::Ref<engine::Image> googleBase, facebookBase, mobileBase;
  std::string defaultColor, selectedColor;  // sprites

  // The initial values describe a fresh screen: no method chosen, neither registering nor
  // resending, and the countdown not running.
  int currentLogin = 0;
  bool register_ = false;  // `register` itself is a C++ keyword
  bool testId = false;
  bool resend = false;
  bool strtTimer = false;
  // A float, so it can hold fractions between updates; the minute and second strings beside it are
  // separate members and do not follow it by themselves.
  float timeLeft = 300;
  std::string minute, second;
  std::string usr_name, mobile_no, email;
  std::vector<std::string> AvailableOptions;
  std::string OTPURL, verifyURL, resendOtpURL, newURL, newerURL, newResendURL;

  void Start() override;
  void Update() override;

  void GoogleLoginMethod(int loginNo);
  void FacebookLoginMethod(int loginNo);
  void MobileLoginMethod(int loginNo);
  void CheckTC();
  void ResetBackButton();
  void CheckFields();
  void LoginButton();
  void ConfirmOTP();
  void ResendOTP();
  void GetOTPRev();
  void EnableLogin();
  void SaveImage();

  void SendOTP();
  void ResetOTP();
  void SendData();
  void NextScene();
  // True when `s` holds a character other than the blank U+0020.
  bool ConsistsOfWhiteSpace(std::string s);

  // These return a Routine rather than a result. Even IsOnline gives its caller no bool, so
  // whatever a routine finds out has to reach the rest of the screen through its members or
  // further calls.
  engine::Routine IsOnline();
  engine::Routine AddDelay();
  engine::Routine SubmitDetails();
  engine::Routine LoginDetails();
  engine::Routine FetchOTP();
  engine::Routine VerifyOTP();
  engine::Routine ResendOTPCo();

  // The strings are independent of the C++ identifiers: renaming a method leaves its registered
  // name as it was, and changing a string affects whatever looks the method up by that name.
  static void Describe(engine::ClassBuilder<RegisterScreen>& c) {
    c.Name("RegisterScreen")
        .Method("GoogleLoginMethod", &RegisterScreen::GoogleLoginMethod)
        .Method("FacebookLoginMethod", &RegisterScreen::FacebookLoginMethod)
        .Method("MobileLoginMethod", &RegisterScreen::MobileLoginMethod)
        .Method("CheckTC", &RegisterScreen::CheckTC)
        .Method("ResetBackButton", &RegisterScreen::ResetBackButton)
        .Method("CheckFields", &RegisterScreen::CheckFields)
        .Method("LoginButton", &RegisterScreen::LoginButton)
        .Method("ConfirmOTP", &RegisterScreen::ConfirmOTP)
        .Method("ResendOTP", &RegisterScreen::ResendOTP)
        .Method("GetOTPRev", &RegisterScreen::GetOTPRev)
        .Method("EnableLogin", &RegisterScreen::EnableLogin)
        .Method("SaveImage", &RegisterScreen::SaveImage)
        .Method("SendOTP", &RegisterScreen::SendOTP)
        .Method("ResetOTP", &RegisterScreen::ResetOTP)
        .Method("SendData", &RegisterScreen::SendData)
        .Method("NextScene", &RegisterScreen::NextScene)
        .Method("ConsistsOfWhiteSpace", &RegisterScreen::ConsistsOfWhiteSpace);
  }

 private:
  // Takes both the number and the picture of the chosen method; a caller has to pass a pair that
  // belongs together, as the signature cannot check it.
  void Choose(int loginNo, const engine::Ref<engine::Image>& chosen);
  bool TermsAccepted();
  void OpenCodeEntry();
  bool IsReviewNumber() const;
  void StartCountdown();
  // Kept apart from the OTP input field, so later edits to that field do not alter it.
  std::string confirmedOtp_;  // the code the service confirmed, sent on with the post
};
