#pragma once
// The controls over HTTP, for a player that drives a remote jubble-backend:
//   POST /_control/status  type=..[&msg=..]   what the app-status endpoint answers from now on
//   POST /_control/fail    path=..&code=..    the next request whose path ends with `path` gets `code`
//   GET  /_control/events, /_control/durations, /_control/sessions, /_control/status_checks
//        {"<name>":[records...]}
// Requests under this prefix are never failed by the plan, so a test can always reach them.
// They read the last code and plant sign-in tokens, so who may call them is the backend's
// ControlAccess: its own process only, unless the server was started to offer them with a token.
#include <optional>
#include <string>
#include <string_view>

#include "backend/app_status.hpp"
#include "backend/database.hpp"
#include "backend/failures.hpp"
#include "backend/http.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kControlPrefix = "/_control/";
inline constexpr std::string_view kControlTokenHeader = "X-Control-Token";
// Random bytes of a control token; it is written as twice as many hex digits.
inline constexpr std::size_t kControlTokenBytes = 32;

struct ControlAccess {
  bool served = true;  // false: the control paths do not exist (404)
  std::string token;   // when not empty, every control call carries it in kControlTokenHeader

  // For the backend embedded in the player: nothing outside the process reaches it.
  static ControlAccess InProcess() { return {}; }
  static ControlAccess None() { return {.served = false, .token = {}}; }
  // Served to callers that show a fresh random token (ControlAccess::token).
  static ControlAccess WithNewToken();
};

// Empty when `request`, under kControlPrefix, may reach its control; else the refusal: 404 when
// the controls are not served, 403 without the right token.
std::optional<Response> RefuseControl(const ControlAccess& access, const Request& request);

void AddControlEndpoints(Router& router, const Database& database, AppStatus& status,
                         FailurePlan& failures);

}  // namespace backend
