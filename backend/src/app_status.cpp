/*
 * Serves the app's status check and a plain "ok" probe at "/". A check is validated, stored as a
 * row in status_checks, and then answered from the AppStatus held by the caller. The handler keeps
 * references to that status and the database, so both must outlive the router, and a changed
 * status shows in the next reply.
 */
#include "backend/app_status.hpp"

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {
namespace {

Response StatusReply(const AppStatus& status) {
  if (status.type == "Error") return BackendError(200, status.message.value_or("Error"));
  // A missing message is sent as an explicit null, so the "msg" key is present either way.
  nlohmann::json message = status.message ? nlohmann::json(*status.message) : nlohmann::json(nullptr);
  return BackendSuccess({{"type", status.type}, {"msg", message}});
}

Response CheckAppStatus(Database& database, const AppStatus& status, const Request& request) {
  FormReader form(request.fields);
  StatusCheckRecord record{.appVersion = form.Text("app_version"),
                           .userId = form.OptionalText("user_id")};
  if (!form.ok()) return BackendError(400, form.error());
  database.Execute("INSERT INTO status_checks (app_version, user_id) VALUES (?, ?)",
                   {record.appVersion, ValueOf(record.userId)});
  return StatusReply(status);
}

}  // namespace

void AddAppStatusEndpoint(Router& router, Database& database, const AppStatus& status) {
  // The table must exist before the first INSERT against it is prepared; IF NOT EXISTS lets an
  // existing database file be opened again.
  database.Execute(
      "CREATE TABLE IF NOT EXISTS status_checks ("
      "id INTEGER PRIMARY KEY, app_version TEXT NOT NULL, user_id TEXT)");
  router.Add(std::string(kAppStatusPath), Methods::Post, [&database, &status](const Request& request) {
    return CheckAppStatus(database, status, request);
  });
}

void AddProbeEndpoint(Router& router) {
  router.Add("/", Methods::Read, [](const Request&) {
    return Response{.status = 200, .contentType = "text/plain", .body = "ok", .streamed = {}, .headers = {}};
  });
}

std::vector<StatusCheckRecord> ReadStatusChecks(const Database& database) {
  std::vector<StatusCheckRecord> records;
  for (const Row& row : database.Query("SELECT app_version, user_id FROM status_checks ORDER BY id")) {
    records.push_back({.appVersion = TextOf(row[0]), .userId = OptionalTextOf(row[1])});
  }
  return records;
}

}  // namespace backend
