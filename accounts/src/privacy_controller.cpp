/*
 * Keeps a privacy toggle in step with the backend's opt-out flag. Enabling the object fetches the
 * flag and sets the toggle, and a change by the user posts the new choice. The startUpdate flag
 * links the two paths, so that a toggle set from a reply is not posted back.
 */
#include "accounts/privacy_controller.hpp"

#include <optional>

#include "engine/core/run.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"

namespace {

constexpr const char* kEndpoint = "privacy_opt_out.php";

std::optional<std::string> UserId() {
  auto* users = UserManager::instance->Get();
  if (!users) engine::LogWarning("PrivacyController: no UserManager, the privacy choice is not sent");
  return users ? std::optional(users->uID) : std::nullopt;
}

}  // namespace

PrivacyController::PrivacyController() : URL(BackendUrl(kEndpoint)) {}

void PrivacyController::OnEnable() { StartCoroutine(CheckPrivacy()); }

void PrivacyController::PrivacyUpdate() {
  engine::Log(std::string("Called: ") + (startUpdate ? "True" : "False"));
  // Swallows the one change that CheckPrivacy announced, then lets later ones through.
  if (startUpdate) {
    startUpdate = false;
    return;
  }
  if (!privacy) return;
  // The toggle means consent and the field means opting out, so on is sent as 0.
  StartCoroutine(UpdatePrivacy(privacy->isOn() ? 0 : 1));
}

engine::Routine PrivacyController::CheckPrivacy() {
  const auto user = UserId();
  if (!user) co_return;
  engine::FormFields form = {{"user_id", *user}};
  const BackendReply reply = co_await PostToBackend(kEndpoint, std::move(form));
  engine::Log(reply.body);
  if (!reply.success) co_return;
  const std::optional<int> optedOut = reply.Integer("privacy_opt_out");
  if (!optedOut || !privacy) co_return;
  const bool target = *optedOut != 1;
  // Raised just when the value will really change. With the toggle on and a reply of 1, the target
  // is off and one change follows; if they already agreed, a raised flag would swallow the user's
  // next tap.
  if (privacy->isOn() != target) startUpdate = true;
  privacy->SetIsOn(target);
}

engine::Routine PrivacyController::UpdatePrivacy(int updPrivacy) {
  const auto user = UserId();
  if (!user) co_return;
  engine::FormFields form = {{"user_id", *user}, {"privacy_opt_out", std::to_string(updPrivacy)}};
  const BackendReply reply = co_await PostToBackend(kEndpoint, std::move(form));
  engine::Log(reply.body);
  if (reply.success) engine::Log("Updated");
}
