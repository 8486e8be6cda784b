/*
 * Lets a test or an operator steer a running backend over HTTP: set the app status, plan a
 * failure, or list what was recorded. RefuseControl is meant to run before routing, since the
 * handlers here do no access check of their own. The handlers work through references to the
 * caller's status, plan and database, which must outlive the router.
 */
#include "backend/control.hpp"

#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "backend/secret.hpp"
#include "backend/tracking.hpp"

namespace backend {
namespace {

std::string ControlPath(std::string_view name) { return std::string(kControlPrefix) + std::string(name); }

Response SetStatus(AppStatus& status, const Request& request) {
  FormReader form(request.fields);
  AppStatus wanted{.type = form.Text("type"), .message = form.OptionalText("msg")};
  if (!form.ok()) return BackendError(400, form.error());
  // Written only after the whole form has been read without error, so a bad request leaves the old
  // status in place.
  status = wanted;
  nlohmann::json message = wanted.message ? nlohmann::json(*wanted.message) : nlohmann::json(nullptr);
  return BackendSuccess({{"type", wanted.type}, {"msg", message}});
}

Response PlanFailure(FailurePlan& failures, const Request& request) {
  FormReader form(request.fields);
  std::string path = form.Text("path");
  std::int64_t code = form.Integer("code");
  if (!form.ok()) return BackendError(400, form.error());
  // An empty suffix would fit every path, because any text ends with "".
  if (path.empty()) return BackendError(400, "field path is empty");
  if (code < 100 || code > 599) return BackendError(400, "field code is not an HTTP status");
  // FailurePlan::Add throws for a bad code or a full plan; testing both first gives the client a
  // 400 with a reason instead of a 500.
  if (failures.size() >= kMaxPlannedFailures) return BackendError(400, "too many failures are planned already");
  failures.Add(path, static_cast<int>(code));
  return BackendSuccess({{"path", path}, {"code", code}});
}

// The name serves as both the last part of the path and the key in the reply: "events" is answered
// as {"events": [...]}.
template <typename Record>
void AddListing(Router& router, const Database& database, std::string name,
                std::vector<Record> (*read)(const Database&)) {
  router.Add(ControlPath(name), Methods::Read, [&database, name, read](const Request&) {
    return JsonReply(200, {{name, read(database)}});
  });
}

}  // namespace

ControlAccess ControlAccess::WithNewToken() { return {.served = true, .token = RandomHex(kControlTokenBytes)}; }

// Returns nothing when the request may go on. Controls that are not served answer 404 like an
// unknown path; an empty token means no token is asked for; otherwise a missing or different
// header value gives 403.
std::optional<Response> RefuseControl(const ControlAccess& access, const Request& request) {
  if (!access.served) return ErrorFor(request.path, 404, "no endpoint at " + request.path);
  if (access.token.empty()) return std::nullopt;
  const std::optional<std::string> shown = FindHeader(request, kControlTokenHeader);
  if (!shown || !SameSecret(*shown, access.token)) {
    return ErrorFor(request.path, 403, "the controls need the token the server printed at start");
  }
  return std::nullopt;
}

void AddControlEndpoints(Router& router, const Database& database, AppStatus& status,
                         FailurePlan& failures) {
  router.Add(ControlPath("status"), Methods::Post,
             [&status](const Request& request) { return SetStatus(status, request); });
  router.Add(ControlPath("fail"), Methods::Post,
             [&failures](const Request& request) { return PlanFailure(failures, request); });
  AddListing(router, database, "events", &ReadEvents);
  AddListing(router, database, "durations", &ReadDurations);
  AddListing(router, database, "sessions", &ReadSessions);
  AddListing(router, database, "status_checks", &ReadStatusChecks);
}

}  // namespace backend
