#pragma once
// The JSON replies of the two APIs: the backend's "response_type"/"ResponseDetail" and the
// tracking API's "header" with "type" and "message".
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/http.hpp"

namespace backend {

// Paths under this prefix belong to the tracking API and answer in its shape.
inline constexpr std::string_view kTrackingPrefix = "/corvanejubble/api/event/";

// Text that is not valid UTF-8 is written with replacement characters rather than failing.
Response JsonReply(int status, const nlohmann::json& body);

Response BackendSuccess(const nlohmann::json& detail);
Response BackendError(int status, std::string_view message);
Response TrackingSaved();
Response TrackingError(int status, std::string_view message);

// An error in the shape of the API the path belongs to.
Response ErrorFor(std::string_view path, int status, std::string_view message);

}  // namespace backend
