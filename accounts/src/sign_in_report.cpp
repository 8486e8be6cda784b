/*
 * Small helpers around a sign-in reply: one recognises the backend's error answer, one hands the
 * user id on, one reports the event to the trackers.
 */
#include "accounts/sign_in_report.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/web/json_reader.hpp"
#include "engine/core/run.hpp"
#include "identity/user_manager.hpp"
#include "shell/data_tracking.hpp"
#include "shell/one_signal_event_tracking.hpp"

bool IsErrorReply(const BackendReply& reply) {
  if (!reply.received) return false;
  auto type = engine::JsonReader::Parse(reply.body).root()["response_type"].AsText().value_or("");
  // Taken as unsigned char because toupper is undefined for negative char values.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  return type == "ERROR";
}

bool StoreUserId(const BackendReply& reply) {
  const auto id = reply.Text("UserId");
  if (!id) return false;
  // The result tells whether the reply held an id, even when no UserManager is there to take it.
  if (auto* users = UserManager::instance->Get()) users->SetID(*id);
  return true;
}

void ReportSignIn(int eventId, bool push) {
  // A standard exception from a tracker ends as a warning and does not reach the caller.
  try {
    if (auto* tracking = DataTracking::instance->Get()) {
      tracking->SendData(0, eventId);
      tracking->StartTimeTrack();
    }
    if (push) {
      if (auto* os = OneSignalEventTracking::instance->Get()) os->SendOSEvent(2);
    }
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("Sign-in report failed: ") + e.what());
  }
}
