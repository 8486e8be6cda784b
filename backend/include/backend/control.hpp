#pragma once
// The controls over HTTP, for a player that drives a remote jubble-backend:
//   POST /_control/status  type=..[&msg=..]   what the app-status endpoint answers from now on
//   POST /_control/fail    path=..&code=..    the next request whose path ends with `path` gets `code`
//   GET  /_control/events, /_control/durations, /_control/sessions, /_control/status_checks
//        {"<name>":[records...]}
// Requests under this prefix are never failed by the plan, so a test can always reach them.
#include <string_view>

#include "backend/app_status.hpp"
#include "backend/database.hpp"
#include "backend/failures.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kControlPrefix = "/_control/";

void AddControlEndpoints(Router& router, const Database& database, AppStatus& status,
                         FailurePlan& failures);

}  // namespace backend
