// The player's side of signing in: `backend otp` and `$otp`, `sms`, `device signin`, and the
// wiring that carries the backend's outgoing SMS to the device and the device's sign-in tokens
// to the backend, as the real phone and provider would; the embedded backend also gets its copy
// of the review account.
#include <httplib.h>

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/device.hpp"
#include "platform/sms_receiver.hpp"
#include "platform/social_sign_in.hpp"
#include "player.hpp"
#include "settings/app_settings.hpp"

namespace player {

namespace {

constexpr std::string_view kOtpWord = "$otp";

bool MentionsOtp(const std::vector<std::string>& words) {
  for (const auto& word : words)
    if (word.find(kOtpWord) != std::string::npos) return true;
  return false;
}

std::string ReplaceOtp(std::string word, const std::string& otp) {
  for (auto at = word.find(kOtpWord); at != std::string::npos; at = word.find(kOtpWord, at + otp.size()))
    word.replace(at, kOtpWord.size(), otp);
  return word;
}

}  // namespace

Player::Words Player::ExpandOtp(const Words& words) {
  if (!MentionsOtp(words)) return words;
  if (otp_.empty()) throw std::runtime_error("$otp has no value yet (use backend otp first)");
  Words expanded;
  for (const auto& word : words) expanded.push_back(ReplaceOtp(word, otp_));
  return expanded;
}

std::string Player::CurrentOtp() {
  if (backend_) return backend_->LastOtp();
  std::string answer;
  if (auto r = ReadRemoteBackend("/_control/otp", answer); r.status != Status::Ok) throw std::runtime_error(r.message);
  const auto body = nlohmann::json::parse(answer, nullptr, false);
  if (body.is_discarded() || !body.contains("otp") || !body["otp"].is_string())
    throw std::runtime_error("the backend's /_control/otp answer is not readable");
  return body["otp"].get<std::string>();
}

Outcome Player::ShowOtp() {
  const std::string otp = CurrentOtp();
  if (otp.empty()) return {Status::Error, "the backend has sent no one-time password yet"};
  otp_ = otp;
  Print("show", "otp " + otp_);
  return {};
}

Outcome Player::BackendOrOtp(const Words& w) {
  if (w.size() == 2 && w[1] == "otp") return ShowOtp();
  if (w[1] == "ludo") return BackendLudo(w);
  return Backend(w);
}

Outcome Player::DeviceOrSignIn(const Words& w) {
  if (w[1] != "signin") return Device(w);
  platform::SignInResult answer;
  if (w[3] == "ok") {
    answer.status = platform::SignInResult::Ok;
    answer.name = w[4];
    answer.email = w[5];
  } else if (w[3] == "cancel") {
    answer.status = platform::SignInResult::Cancelled;
  } else {
    auto [end, error] = std::from_chars(w[4].data(), w[4].data() + w[4].size(), answer.errorStatus);
    if (error != std::errc() || end != w[4].data() + w[4].size())
      return {Status::Error, "device signin: '" + w[4] + "' is not a status number"};
    answer.status = platform::SignInResult::Failed;
    answer.message = w[5];
  }
  (w[2] == "first" ? platform::device().firstSignIn : platform::device().secondSignIn) = answer;
  return {};
}

Outcome Player::Sms(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  platform::SmsReceiver::Deliver(w[1], w[2]);
  return {};
}

void Player::ConnectSignIn() {
  if (backend_) {
    // The backend keeps its own copy of the review account, as the real one would.
    const ReviewAccount review = AppSettings::Current().Review();
    backend_->SetReviewLogin({review.number, review.code});
    // Every SMS the service sends lands on this device: the player is the only phone there is.
    backend_->OnSms([](std::string, std::string sender, std::string text) {
      platform::SmsReceiver::Deliver(std::move(sender), std::move(text));
    });
    platform::SocialSignIn::OnTokenIssued([this](std::string token, std::string email) {
      backend_->IssueSignInToken(std::move(token), std::move(email));
    });
    return;
  }
  platform::SocialSignIn::OnTokenIssued([this](std::string token, std::string email) {
    auto r = ControlRemoteBackend("/_control/signin_token", {{"token", token}, {"email", email}});
    if (r.status != Status::Ok) Print("error", "the backend did not take the sign-in token: " + r.message);
  });
}

}  // namespace player
