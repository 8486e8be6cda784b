/*
 * Shows a rating popup when the device profile says it is due and the player has not refused for
 * good. ShowIfDue creates a holder in the active scene, puts the popup under it and records the
 * event; the player's later steps are recorded by methods of their own.
 */
#include "platform/rating_prompt.hpp"

#include "engine/core/run.hpp"
#include "platform/device.hpp"
#include "platform/url_opener.hpp"
#include "service_record.hpp"

namespace platform {

namespace {

RatingPromptSettings& Current() {
  static RatingPromptSettings settings;
  return settings;
}

void Record(std::string name) { detail::RecordServiceEvent({"rating", "event", std::move(name), {}}); }

}  // namespace

void RatingPrompt::Configure(RatingPromptSettings settings) { Current() = std::move(settings); }

const RatingPromptSettings& RatingPrompt::settings() { return Current(); }

bool RatingPrompt::IsDue() {
  // Exactly 1 in the prefs blocks the prompt, the value that NeverShowAgain writes.
  return device().ratingDue && engine::prefs().GetInt(std::string(kNeverKey)) != 1;
}

engine::GameObject* RatingPrompt::ShowIfDue() {
  auto& run = engine::run();
  // Null means that nothing was created or recorded; a missing template or active scene is treated
  // like a prompt that is not due.
  if (!IsDue() || Current().popupTemplate.empty() || !run.activeScene()) return nullptr;
  auto& holder = run.CreateObject(Current().holderName, run.activeScene());
  run.Instantiate(Current().popupTemplate, &holder.transform());
  Record("rating-shown");
  return &holder;
}

void RatingPrompt::NeverShowAgain() {
  engine::prefs().SetInt(std::string(kNeverKey), 1);
  engine::prefs().Save();
  Record("rating-never");
}

void RatingPrompt::OpenStorePage() {
  Record("rating-store");
  UrlOpener::Open(Current().storePage);
}

void RatingPrompt::PopupClosed() { Record("rating-closed"); }

}  // namespace platform
