/*
 * Stands in for vibration and for cancelling notifications: each call only adds an event to the
 * service record.
 */
#include "platform/device_feedback.hpp"

#include <string>

#include "service_record.hpp"

namespace platform {

void Vibration::Vibrate() { detail::RecordServiceEvent({"device", "event", "vibrate", {}}); }

void LocalNotifications::Cancel(int id) {
  detail::RecordServiceEvent({"notifications", "event", "notification-cancel", {{"id", std::to_string(id)}}});
}

}  // namespace platform
