/*
 * Registers a social login with the backend and reports the outcome through the objects and
 * callback in the request. Success events go out as soon as the reply succeeds, but the result is
 * true only when both the user id and the Crmid are present.
 */
#include "accounts/social_registration.hpp"

#include "accounts/sign_in_report.hpp"
#include "identity/backend_post.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"
#include "shell/branch_events.hpp"

// The request is taken by value, so the coroutine's own copy outlives the wait for the reply.
engine::Task<bool> PostSocialRegistration(SocialRegistration r) {
  const auto& device = platform::device();
  engine::FormFields form = {{"name", r.name},
                             {"email", r.email},
                             {"os_version", device.os},
                             {"app_version", device.version},
                             {"platform", "Android"},
                             {"device_id", device.id},
                             {"device_make", device.model},
                             {"marketing", r.marketing ? "2" : "1"},
                             {"login_method", std::to_string(r.loginMethod)},
                             {"provider_token", r.token}};
  const BackendReply reply = co_await PostToBackend("registration_gfb.php", std::move(form));
  if (!reply.received) co_return false;
  if (!reply.success) {
    // An error answer leaves both objects as they are; other unsuccessful replies swap the details
    // for the warning.
    if (!IsErrorReply(reply)) {
      if (r.submitDetails) r.submitDetails->SetActive(false);
      if (r.errorWarning) r.errorWarning->SetActive(true);
    }
    co_return false;
  }
  if (r.reportProviderSuccess) r.reportProviderSuccess();
  if (auto* branch = BranchEvents::instance->Get()) branch->TotalLoginSuccess();
  platform::Analytics::LogEvent("Login", {{"Login", "LoginSuccess"}});
  // The id is stored before the Crmid is checked, so it stays set even if the latter is missing.
  if (!StoreUserId(reply)) co_return false;
  const auto crm = reply.Text("Crmid");
  if (!crm) co_return false;
  platform::Analytics::LogEvent("crm_id", {{"id", *crm}});
  if (r.submitDetails) r.submitDetails->SetActive(false);
  ReportSignIn(9);
  co_return true;
}
