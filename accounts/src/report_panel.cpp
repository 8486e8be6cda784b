/*
 * Loads a user's report from the backend into the panel's cells and switches between the parents'
 * zone and the menu buttons. Both load entries start the same coroutine, which posts the user's id
 * and writes total time, name and item rows in that order. The first missing field ends the fill,
 * and cells already written keep their new text.
 */
#include "accounts/report_panel.hpp"

#include <algorithm>
#include <optional>

#include "accounts/report_texts.hpp"
#include "engine/core/run.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"
#include "shell/data_tracking.hpp"

namespace {

// The tracking ids of a visit to the parents' zone.
constexpr int kZoneActivity = 1, kZoneOpened = 105, kZoneClosed = 106;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& cell, std::string text) {
  if (cell) cell->text = std::move(text);
}

}  // namespace

void ReportPanel::Started() {
  if (traits_.requestsAtStart) StartCoroutine(SubmitDetails());
}

void ReportPanel::LoadData() { StartCoroutine(SubmitDetails()); }

engine::Routine ReportPanel::SubmitDetails() {
  Show(loading, true);
  auto* users = UserManager::instance->Get();
  if (!users) {
    engine::LogWarning(Who() + ": no UserManager, the report is not requested");
    co_return;
  }
  engine::FormFields form = {{"user_id", users->uID}};
  const BackendReply reply = co_await PostToBackend(std::string(traits_.family.endpoint), std::move(form));
  engine::Log(reply.body);
  // A failed report leaves the loading indicator up until a later one of this panel succeeds.
  if (!reply.success) co_return;
  // Hidden before the fields are read, so a successful reply that lacks one still ends the loading
  // state.
  Show(loading, false);
  const std::optional<int> total = reply.Integer("total_time_spent");
  if (!total) co_return;
  Write(timeSpend, TimeSpentText(*total));
  const auto name = reply.Text("name");
  if (!name) co_return;
  Write(username, *name);
  if (traits_.keepsUsername) engine::prefs().SetString("Username", *name);
  // The date is tested but not shown: without it no item row is touched.
  if (!reply.Text("registration_date")) co_return;
  // The shorter list sets the limit, so neither index runs past its end.
  const std::size_t count = std::min(items.size(), traits_.family.items.size());
  for (std::size_t i = 0; i < count; ++i)
    if (!Fill(reply, traits_.family.items[i], items[i])) co_return;
}

// False means a missing field and stops the caller's loop; a row hidden for a "0" date counts as
// handled, so later items still get filled.
bool ReportPanel::Fill(const BackendReply& reply, const ReportItem& item, ItemRow& row) {
  const std::string key(item.key);
  const auto date = reply.Text(key + "_first_open_date");
  if (!date) return false;
  if (*date == "0") {
    Show(row.row, false);
    return true;
  }
  // Both are read before the row changes, so an incomplete item leaves its row as it was.
  const auto times = reply.Text(key + "_no_of_times");
  const std::optional<int> seconds = reply.Integer(key + "_sum_of_duration");
  if (!times || !seconds) return false;
  Show(row.row, true);
  Write(row.firstOpenDate, *date);
  Write(row.noOfTimes, *times);
  Write(row.sumOfDuration, DurationCellText(*seconds));
  return true;
}

void ReportPanel::ParentZoneOpen() {
  Show(parentZonePanel, true);
  Show(menuButtons, false);
  if (!traits_.tracksVisits) return;
  auto* tracking = DataTracking::instance->Get();
  if (!tracking) return engine::LogWarning(Who() + ": no DataTracking, the visit is not tracked");
  tracking->SendData(kZoneActivity, kZoneOpened);
  tracking->setStartTime();
}

void ReportPanel::ParentZoneClose() {
  Show(parentZonePanel, false);
  Show(menuButtons, true);
  if (!traits_.tracksVisits) return;
  auto* tracking = DataTracking::instance->Get();
  if (!tracking) return engine::LogWarning(Who() + ": no DataTracking, the visit is not tracked");
  tracking->setEndTime();
  tracking->SendTimeData(kZoneActivity, kZoneClosed);
}
