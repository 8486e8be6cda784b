/*
 * Reads or stores a user's privacy opt-out through a single endpoint: a request without the choice
 * asks for it, one with it sets it, and both reply with the value now in force.
 */
#include "backend/privacy.hpp"

#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "backend/users.hpp"

namespace backend {
namespace {

Response ChoiceReply(std::string_view value) { return BackendSuccess({{"privacy_opt_out", value}}); }

Response Privacy(Database& database, const Request& request) {
  FormReader form(request.fields);
  const std::string userId = form.Text("user_id");
  const std::optional<std::string> choice = form.OptionalText("privacy_opt_out");
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = FindUser(database, userId);
  if (!user) return UnknownUser();
  if (!choice) {
    const auto rows = database.Query("SELECT opt_out FROM privacy_choices WHERE user_id = ?", {user->id});
    // A user who has never chosen has no row and counts as not opted out.
    return ChoiceReply(rows.empty() ? "0" : std::to_string(IntegerOf(rows[0][0])));
  }
  // Only these two texts are accepted, so "true" or "01" changes nothing.
  if (*choice != "0" && *choice != "1") return BackendError(200, "privacy_opt_out must be 0 or 1");
  // The user id is the primary key, so a repeated choice overwrites the row.
  database.Execute(
      "INSERT INTO privacy_choices (user_id, opt_out) VALUES (?, ?) "
      "ON CONFLICT (user_id) DO UPDATE SET opt_out = excluded.opt_out",
      {user->id, std::int64_t{*choice == "1"}});
  return ChoiceReply(*choice);
}

}  // namespace

void AddPrivacyEndpoint(Router& router, Database& database) {
  // The table must exist before the handler can query it; on later starts this leaves it
  // untouched.
  database.Execute(
      "CREATE TABLE IF NOT EXISTS privacy_choices (user_id INTEGER PRIMARY KEY, opt_out INTEGER NOT NULL)");
  router.Add(std::string(kPrivacyPath), Methods::Post,
             [&database](const Request& request) { return Privacy(database, request); });
}

}  // namespace backend
