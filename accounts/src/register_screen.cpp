/*
 * Runs the sign-up and login screen, from the choice of method to the main menu. For a mobile
 * number, CheckFields or LoginButton validates the input, stores the number and requests a code;
 * ConfirmOTP has the code checked, and then either the registration or the login form is posted.
 * The register_ flag remembers which of the two is under way, and testId marks the configured
 * review number, whose code is compared locally instead of being requested. Update runs the
 * countdown that governs resending and expiry.
 */
#include "accounts/register_screen.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "accounts/city_names.hpp"
#include "accounts/google_login.hpp"
#include "accounts/otp_client.hpp"
#include "accounts/sign_in_report.hpp"
#include "engine/core/run.hpp"
#include "engine/web/web_request.hpp"
#include "identity/backend_limits.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"
#include "settings/app_settings.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/firebase_events.hpp"

namespace {

constexpr float kCountdownSeconds = 300;
constexpr float kResendAfter = 255;  // the first resend is possible 45 s after the request
constexpr int kMainMenuIndex = 1;
constexpr std::size_t kMobileCharacters = 10;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Usable(const engine::Ref<engine::Button>& button, bool usable) {
  if (button) button->interactable = usable;
}

// Hiding and showing the fade object restarts its fade.
void RestartFade(const engine::Ref<engine::GameObject>& fade) {
  Show(fade, false);
  Show(fade, true);
}

void Play(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
}

std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative values, which bytes above 127
  // can be. It works byte by byte, so in the default locale just ASCII letters change.
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

template <class F>
void WithBranch(F&& send) {
  if (auto* branch = BranchEvents::instance->Get()) send(*branch);
}

template <class F>
void WithFirebase(F&& send) {
  if (auto* firebase = FirebaseEvents::ins->Get()) send(*firebase);
}

// Characters as a person counts them: UTF-8 code points, not bytes.
std::size_t Characters(std::string_view text) {
  // Skips UTF-8 continuation bytes, whose top two bits are 10, so an accented letter stored in two
  // bytes counts once.
  return std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
}

// Text the backend would refuse is refused here, before a code is used up on a post that fails.
bool FitsTheBackend(const std::string& text) { return text.size() <= kBackendFieldBytes; }

bool ValidName(const std::string& name, bool hasNonBlank) {
  return !name.empty() && hasNonBlank && FitsTheBackend(name);
}

// Counts characters and does not check that they are digits.
bool ValidMobile(const std::string& mobile) { return Characters(mobile) == kMobileCharacters; }

bool ValidEmail(const std::string& email, bool hasNonBlank) {
  if (!FitsTheBackend(email)) return false;
  if (email.empty() || !hasNonBlank) return true;
  return email.find('@') != std::string::npos && email.find('.') != std::string::npos && Characters(email) > 4;
}

engine::FormFields DeviceFields() {
  const auto& device = platform::device();
  return {{"os_version", device.os},
          {"app_version", device.version},
          {"platform", "Android"},
          {"device_id", device.id},
          {"device_make", device.model}};
}

void Append(engine::FormFields& form, engine::FormFields more) {
  for (auto& field : more) form.push_back(std::move(field));
}

}  // namespace

void RegisterScreen::Start() {
  // A second instance destroys itself and returns before it touches any shared state or starts a
  // request.
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  AvailableOptions.assign(kCityNames.begin(), kCityNames.end());
  timeLeft = kCountdownSeconds;
  strtTimer = register_ = testId = false;
  if (tc) tc->SetIsOn(false);
  if (sub) sub->SetIsOn(false);
  resend = false;
  StartCoroutine(IsOnline());
  const auto prefixes = BuildOtpPrefixes(AppSettings::Current());
  OTPURL = prefixes.send;
  verifyURL = prefixes.verify;
  resendOtpURL = prefixes.resend;
  WithFirebase([](FirebaseEvents& f) { f.InstalledNotRegi(false); });
}

// Counts down while strtTimer is set and shows the time as minutes and seconds. At 254.9 seconds
// left the text is 04:14, and the resend button becomes usable if resend is still set.
void RegisterScreen::Update() {
  if (!strtTimer) return;
  timeLeft -= static_cast<float>(engine::time().deltaTime);
  minute = TwoDigits(static_cast<int>(std::floor(timeLeft / 60)));
  second = TwoDigits(static_cast<int>(std::floor(std::fmod(timeLeft, 60.f))));
  if (timer) timer->text = minute + ":" + second;
  if (timeLeft < kResendAfter && resend) Usable(resendOTP, true);
  // On expiry the code request is opened again and the clock is rewound for the next attempt.
  if (timeLeft < 1) {
    Play(fadeAnim, "REVERSEOTP");
    Usable(getOTP, true);
    Show(otpWarning, false);
    strtTimer = false;
    timeLeft = kCountdownSeconds;
    ResetOTP();
  }
}

void RegisterScreen::Choose(int loginNo, const engine::Ref<engine::Image>& chosen) {
  currentLogin = loginNo;
  Usable(proceedButton, true);
  // Compares the images themselves, so the chosen one gets the selected sprite and the other two
  // fall back to the default.
  for (const auto* base : {&googleBase, &facebookBase, &mobileBase})
    if (*base) (*base)->sprite = (base->Get() == chosen.Get()) ? selectedColor : defaultColor;
}

bool RegisterScreen::TermsAccepted() {
  if (IsOn(tc)) return true;
  Show(tcWarning, true);
  return false;
}

void RegisterScreen::GoogleLoginMethod(int loginNo) {
  Choose(loginNo, googleBase);
  if (!TermsAccepted()) return;
  // The number passed in decides what happens, not the method that was called: 1 starts the Google
  // sign-in.
  if (currentLogin == 1) {
    if (auto* google = GoogleLogin::ins->Get()) google->OnSignIn();
    WithBranch([](BranchEvents& b) { b.GoogleLoginStart(); b.TotalLoginStart(); });
  } else if (currentLogin == 2) {
    WithBranch([](BranchEvents& b) { b.FacebookLoginStart(); b.TotalLoginStart(); });
  }
}

void RegisterScreen::FacebookLoginMethod(int loginNo) {
  Choose(loginNo, facebookBase);
  if (!TermsAccepted()) return;
  if (currentLogin == 1) {
    WithBranch([](BranchEvents& b) { b.GoogleLoginStart(); b.TotalLoginStart(); });
    if (auto* google = GoogleLogin::ins->Get()) google->OnSignIn();
  } else if (currentLogin == 2) {
    WithBranch([](BranchEvents& b) { b.FacebookLoginStart(); b.TotalLoginStart(); });
  } else if (currentLogin == 3) {
    Show(basePanel, true);
    Show(mainBasePanel, false);
    Show(backButton, true);
  }
}

void RegisterScreen::MobileLoginMethod(int loginNo) {
  Choose(loginNo, mobileBase);
  CheckTC();
}

void RegisterScreen::CheckTC() {
  if (!TermsAccepted()) return;
  if (currentLogin == 1) {
    if (auto* google = GoogleLogin::ins->Get()) google->OnSignIn();
  } else if (currentLogin == 3) {
    // The panels are swapped by the coroutine, a moment after the fade has started.
    StartCoroutine(AddDelay());
  }
}

void RegisterScreen::ResetBackButton() {
  if (tc) tc->SetIsOn(false);
  if (sub) sub->SetIsOn(false);
  Show(tcWarning, false);
  for (const auto* base : {&googleBase, &facebookBase, &mobileBase})
    if (*base) (*base)->sprite = defaultColor;
}

// True when s holds at least one character other than a space, and false for an empty string. A
// tab counts as such a character.
bool RegisterScreen::ConsistsOfWhiteSpace(std::string s) { return s.find_first_not_of(' ') != std::string::npos; }

// Compares against mobile_no, so callers must store the number first. An empty review setting
// never matches.
bool RegisterScreen::IsReviewNumber() const {
  const auto review = AppSettings::Current().Review();
  return !review.empty() && mobile_no == review.number;
}

void RegisterScreen::StartCountdown() {
  Show(tcWarning, false);
  Usable(getOTP, false);
  ResetOTP();
  // Has to follow ResetOTP, which clears this flag; in the other order the resend button would
  // never become usable.
  resend = true;
  strtTimer = true;
}

// Validates the sign-up form and shows one warning at a time. The checks run in order and stop at
// the first that fails, hiding the warnings of those that passed on the way.
void RegisterScreen::CheckFields() {
  const std::string name = TextOf(nameFld), mobile = TextOf(mobileFld), mail = TextOf(emailFld);
  const std::pair<bool, const engine::Ref<engine::GameObject>*> checks[] = {
      {ValidName(name, ConsistsOfWhiteSpace(name)), &nameWarning},
      {ValidMobile(mobile), &mobileWarning},
      {ValidEmail(mail, ConsistsOfWhiteSpace(mail)), &emailWarning},
      {IsOn(tc), &tcWarning},
  };
  for (const auto& [passed, warning] : checks) {
    Show(*warning, !passed);
    if (!passed) return;
  }
  // Stored before IsReviewNumber and SendOTP, which both read the member.
  mobile_no = mobile;
  const std::string city = Lower(TextOf(cityFld));
  // The city is optional, so an empty one counts as known. Otherwise it must equal a listed name,
  // ignoring case.
  bool cityKnown = city.empty();
  for (const auto& option : AvailableOptions) cityKnown = cityKnown || Lower(option) == city;
  Show(cityWarning, !cityKnown);
  if (!cityKnown) return;
  if (IsReviewNumber()) {
    // No code is requested for this number, so the entry panel opens at once instead of after a
    // reply.
    register_ = testId = true;
    StartCountdown();
    OpenCodeEntry();
    return;
  }
  SendOTP();
  register_ = true;
  StartCountdown();
}

void RegisterScreen::LoginButton() {
  const std::string number = TextOf(LoginMobile);
  if (!ValidMobile(number)) {
    Show(loginWarning, true);
    return;
  }
  resend = true;
  mobile_no = number;
  strtTimer = true;
  // Makes ConfirmOTP and VerifyOTP continue with the login form rather than the registration.
  register_ = false;
  Usable(submitLogin, false);
  if (IsReviewNumber()) {
    testId = true;
    Play(fadeAnim, "LOGINOTP");
    OpenCodeEntry();  // the animator state alone moves nothing, and the reviewer needs the code entry
    return;
  }
  SendOTP();
}

void RegisterScreen::ConfirmOTP() {
  if (testId) {
    // A different code returns with nothing changed, so another can be typed.
    if (TextOf(OTP) != AppSettings::Current().Review().code) return;
    // Kept for the form posted next, which sends it in the otp field, so it must be set before
    // either coroutine starts.
    confirmedOtp_ = TextOf(OTP);
    if (register_) SendData();
    else StartCoroutine(LoginDetails());
    Show(otpWarning, false);
    strtTimer = false;
    ResetOTP();
    if (userMsg) userMsg->text = "Submitting Details";
    return;
  }
  if (userMsg) userMsg->text = "VERIFYING OTP";
  Show(submitDetails, true);
  StartCoroutine(VerifyOTP());
}

// The address is built first because the coroutine reads it from the member. ResetOTP then clears
// the resend flag, so the button stays disabled until a new request sets it again.
void RegisterScreen::ResendOTP() {
  newResendURL = OtpResendAddress(resendOtpURL, mobile_no);
  StartCoroutine(ResendOTPCo());
  ResetOTP();
}

void RegisterScreen::GetOTPRev() {
  Play(fadeAnim, "REVERSEOTP");
  strtTimer = false;
  timeLeft = kCountdownSeconds;
  ResetOTP();
}

void RegisterScreen::EnableLogin() { Usable(submitLogin, true); }

void RegisterScreen::SaveImage() {
  WithBranch([](BranchEvents& b) { b.TargetSheetDownload(); });
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(0, 36);
}

void RegisterScreen::SendOTP() {
  newURL = OtpSendAddress(OTPURL, mobile_no, AppSettings::Current().smsAuthKey);
  StartCoroutine(FetchOTP());
}

// Clears the flag along with the button; with the flag still set, Update would enable the button
// again on its next pass under the limit.
void RegisterScreen::ResetOTP() {
  resend = false;
  Usable(resendOTP, false);
}

// Copies the form into members, which SubmitDetails reads. The city and the marketing choice are
// read from their controls there.
void RegisterScreen::SendData() {
  usr_name = TextOf(nameFld);
  mobile_no = TextOf(mobileFld);
  email = TextOf(emailFld);
  StartCoroutine(SubmitDetails());
}

void RegisterScreen::NextScene() { engine::run().LoadSceneAsync(kMainMenuIndex); }

void RegisterScreen::OpenCodeEntry() {
  RestartFade(fadeObj);
  Show(basePanel, false);
  Show(otpPanel, true);
}

engine::Routine RegisterScreen::IsOnline() {
  auto probe = engine::WebRequest::Get(AppSettings::Current().probeAddress);
  co_await probe.Send();
  // Any HTTP answer, even an error status, proves the connection.
  if (probe.result() == engine::WebResult::ConnectionError) Show(onlineWarning, true);
  probe.Dispose();
}

engine::Routine RegisterScreen::AddDelay() {
  RestartFade(fadeObj);
  // Gives the restarted fade a tenth of a second before the panels change behind it.
  co_await engine::WaitSeconds{0.1};
  Show(basePanel, true);
  Show(mainBasePanel, false);
  Show(backButton, true);
}

engine::Routine RegisterScreen::FetchOTP() {
  auto request = engine::WebRequest::Get(newURL);
  co_await request.Send();
  // The text is read before the request is disposed of. A connection error has no reply to read,
  // so it counts as unreadable.
  const auto answer = request.result() == engine::WebResult::ConnectionError ? OtpAnswer::Unreadable
                                                                             : ReadOtpSendReply(request.text());
  request.Dispose();
  // An unreadable answer leaves the screen as it is; just a clear refusal shows the warning, and
  // an accepted request opens the code entry.
  if (answer == OtpAnswer::Unreadable) co_return;
  if (answer == OtpAnswer::Refused) {
    Show(otpIssue, true);
    co_return;
  }
  OpenCodeEntry();
  WithBranch([](BranchEvents& b) { b.GetOTPEvent(); b.TotalLoginStart(); });
}

engine::Routine RegisterScreen::ResendOTPCo() {
  auto request = engine::WebRequest::Get(newResendURL);
  co_await request.Send();
  const auto answer = request.result() == engine::WebResult::ConnectionError ? OtpAnswer::Unreadable
                                                                             : ReadOtpSendReply(request.text());
  request.Dispose();
  if (answer == OtpAnswer::Accepted) WithBranch([](BranchEvents& b) { b.GetOTPEvent(); });
  if (answer == OtpAnswer::Refused) Show(otpIssue, true);
}

engine::Routine RegisterScreen::VerifyOTP() {
  // Read once before the wait, so the code stored as confirmed is the one that was verified, even
  // if the field is edited meanwhile.
  const std::string code = TextOf(OTP);
  newerURL = OtpVerifyAddress(verifyURL, mobile_no, code);
  auto request = engine::WebRequest::Get(newerURL);
  co_await request.Send();
  const auto answer = request.result() == engine::WebResult::ConnectionError ? OtpAnswer::Unreadable
                                                                             : ReadOtpVerifyReply(request.text());
  request.Dispose();
  if (answer == OtpAnswer::Unreadable) co_return;
  if (answer == OtpAnswer::Refused) {
    // Takes away the progress panel that ConfirmOTP showed, so that the user can correct the code.
    Show(submitDetails, false);
    Show(otpWarning, true);
    co_return;
  }
  confirmedOtp_ = code;
  if (register_) SendData();
  else StartCoroutine(LoginDetails());
  Show(otpWarning, false);
  strtTimer = false;
  ResetOTP();
  WithBranch([](BranchEvents& b) { b.SubmitOTPEvent(); b.TotalLoginSuccess(); });
  if (userMsg) userMsg->text = "Submitting Details";
}

// Posts the registration and moves on to the main menu once the reply has given both a user id and
// a "Crmid" text. Without either, it stops before the scene change.
engine::Routine RegisterScreen::SubmitDetails() {
  // Stored before the post, so the name is kept locally whatever the backend answers.
  engine::prefs().SetString("Username", usr_name);
  engine::FormFields form = {{"name", usr_name}, {"mobile_no", mobile_no}, {"email", email}};
  Append(form, DeviceFields());
  Append(form, {{"city", Lower(TextOf(cityFld))},
                {"marketing", IsOn(sub) ? "2" : "1"},
                {"login_method", "1"},
                {"otp", confirmedOtp_}});
  const BackendReply reply = co_await PostToBackend("registration.php", std::move(form));
  // Nothing came back at all, so there is no reply to judge and the screen stays as it is.
  if (!reply.received) co_return;
  if (!reply.success) {
    if (!IsErrorReply(reply)) {
      Show(submitDetails, false);
      Show(errorWarning, true);
    }
    co_return;
  }
  platform::Analytics::LogEvent("Login", {{"Login", "LoginSuccess"}});
  if (!StoreUserId(reply)) co_return;
  const auto crm = reply.Text("Crmid");
  if (!crm) co_return;
  platform::Analytics::LogEvent("crm_id", {{"id", *crm}});
  Show(submitDetails, false);
  ReportSignIn(9);
  NextScene();
  WithFirebase([](FirebaseEvents& f) { f.InstalledNotRegi(true); f.UserRegistered(true); });
}

// Posts the login with the confirmed code, and enters the main menu after the user id has been
// stored.
engine::Routine RegisterScreen::LoginDetails() {
  engine::FormFields form = {{"mobile_no", mobile_no}};
  Append(form, DeviceFields());
  Append(form, {{"login_method", "1"}, {"otp", confirmedOtp_}});
  const BackendReply reply = co_await PostToBackend("login.php", std::move(form));
  if (!reply.received) co_return;
  if (!reply.success) {
    // Matches the backend's message word for word, to send an unknown number to registration.
    // Another refusal ends here without a change on screen.
    if (IsErrorReply(reply) && reply.Message() == "Kindly register first") {
      Show(submitDetails, false);
      Show(regWarning, true);
    }
    co_return;
  }
  Play(fadeAnim, "LOGINOTP");
  if (!StoreUserId(reply)) co_return;
  Show(submitDetails, false);
  ReportSignIn(10, false);
  NextScene();
}
