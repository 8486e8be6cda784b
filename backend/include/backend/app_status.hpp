#pragma once
// "/Corvane/checkAppStatus.php": records who asked and answers the status set by the controls.
#include <optional>
#include <string>
#include <vector>

#include "backend/database.hpp"
#include "backend/records.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kAppStatusPath = "/Corvane/checkAppStatus.php";

// "3" asks the app for no prompt. The type "Error" answers an error reply carrying the message.
struct AppStatus {
  std::string type = "3";
  std::optional<std::string> message;
};

// The endpoint reads `status` at each request, so later changes apply to the next one.
void AddAppStatusEndpoint(Router& router, Database& database, const AppStatus& status);
std::vector<StatusCheckRecord> ReadStatusChecks(const Database& database);

// The host's root page, which the app's connectivity probe fetches: a plain 200.
void AddProbeEndpoint(Router& router);

}  // namespace backend
