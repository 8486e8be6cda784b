#pragma once
// The tracking API: "capture_events", "duration_events" and "user_session_log" under
// kTrackingPrefix, each validated and stored with the time it was received (`clock`'s reading).
#include <vector>

#include "backend/database.hpp"
#include "backend/otp_service.hpp"
#include "backend/records.hpp"
#include "backend/router.hpp"

namespace backend {

void AddTrackingEndpoints(Router& router, Database& database, const SecondsClock& clock);

std::vector<EventRecord> ReadEvents(const Database& database);
std::vector<DurationRecord> ReadDurations(const Database& database);
std::vector<SessionRecord> ReadSessions(const Database& database);

}  // namespace backend
