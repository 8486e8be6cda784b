/*
 * Answers a parent's request for how often and how long a user opened each item of a family. Every
 * report has its own endpoint, but all share one handler, which finds the user, totals the stored
 * events and durations per item, and writes the figures under keys built from the item's name. It
 * only reads the database.
 */
#include "backend/parents_reports.hpp"

#include <string>
#include <vector>

#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "backend/users.hpp"

namespace backend {
namespace {

struct ItemUse {
  std::int64_t firstOpened = 0;
  std::int64_t opened = 0;
  std::int64_t seconds = 0;
};

// The uses of each item of `report`, in the family's order, by `uid`.
std::vector<ItemUse> ItemUses(const Database& database, const ParentsReport& report, const std::string& uid) {
  // Items map to consecutive aids, so the position in the family is the key. With firstAid 10 and
  // three items, lastAid is 12 and aid 11 fills uses[1]. Reordering the family's items would
  // credit uses to the wrong ones.
  std::vector<ItemUse> uses(report.family->items.size());
  const std::int64_t lastAid = report.firstAid + static_cast<std::int64_t>(uses.size()) - 1;
  // The index is unchecked; the BETWEEN bounds in both queries are what keep it inside the vector.
  const auto at = [&](const Value& aid) -> ItemUse& { return uses[static_cast<std::size_t>(IntegerOf(aid) - report.firstAid)]; };
  // Items without events yield no row and keep their zeros.
  for (const Row& row : database.Query(
           "SELECT aid, MIN(received_at), COUNT(*) FROM events WHERE uid = ? AND eid = ? AND aid BETWEEN ? AND ? "
           "GROUP BY aid",
           {uid, report.entryEid, report.firstAid, lastAid})) {
    at(row[0]).firstOpened = IntegerOf(row[1]);
    at(row[0]).opened = IntegerOf(row[2]);
  }
  // Time comes from the exit event, openings from the entry event, so an item opened but not yet
  // left can show a count with zero seconds.
  for (const Row& row : database.Query(
           "SELECT aid, SUM(dur) FROM durations WHERE uid = ? AND eid = ? AND aid BETWEEN ? AND ? GROUP BY aid",
           {uid, report.exitEid, report.firstAid, lastAid})) {
    at(row[0]).seconds = IntegerOf(row[1]);
  }
  return uses;
}

std::int64_t SecondsSpent(const Database& database, const std::string& uid) {
  // Sums all of the user's durations, not just this report's items. An aggregate without GROUP BY
  // returns one row even when nothing matches, so front() has something to read, and COALESCE
  // turns its null into 0.
  return IntegerOf(database.Query("SELECT COALESCE(SUM(dur), 0) FROM durations WHERE uid = ?", {uid}).front()[0]);
}

Response Report(const Database& database, const ParentsReport& report, const Request& request) {
  FormReader form(request.fields);
  const std::string userId = form.Text("user_id");
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = FindUser(database, userId);
  if (!user) return UnknownUser();
  // The app tracks a user by the id it was given, in the same text.
  const std::string uid = std::to_string(user->id);
  nlohmann::json detail = {{"name", user->name},
                           {"registration_date", TimeText(user->registeredAt)},
                           {"total_time_spent", std::to_string(SecondsSpent(database, uid))}};
  const std::vector<ItemUse> uses = ItemUses(database, report, uid);
  for (std::size_t i = 0; i < uses.size(); ++i) {
    const std::string key(report.family->items[i].key);
    // An item never opened reports "0" in place of a date.
    detail[key + "_first_open_date"] = uses[i].opened > 0 ? TimeText(uses[i].firstOpened) : "0";
    detail[key + "_no_of_times"] = std::to_string(uses[i].opened);
    detail[key + "_sum_of_duration"] = std::to_string(uses[i].seconds);
  }
  return BackendSuccess(detail);
}

}  // namespace

void AddParentsReportEndpoints(Router& router, const Database& database) {
  // The handler keeps a reference to the table's element, not to a loop copy, so it stays valid
  // for as long as kParentsReports does.
  for (const ParentsReport& report : kParentsReports) {
    router.Add("/Corvane/" + std::string(report.family->endpoint), Methods::Post,
               [&database, &report](const Request& request) { return Report(database, report, request); });
  }
}

}  // namespace backend
