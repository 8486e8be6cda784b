#pragma once
// The parents' zone's four usage reports, built from one user's tracking records:
//   POST /Corvane/get_parents_section_data_<vehicle|activity|animal|monument>.php  user_id
// Success: "name", "registration_date", "total_time_spent" (every duration of the user, in
// seconds) and per item "<key>_first_open_date" (when the first opening was received, or "0"),
// "<key>_no_of_times" and "<key>_sum_of_duration" (seconds), all as text.
#include <array>
#include <cstdint>

#include "accounts/parents_report_items.hpp"
#include "backend/database.hpp"
#include "backend/router.hpp"

namespace backend {

// Which tracking records count as which item of a report: the one place that says so.
struct ParentsReport {
  const ReportFamily* family;
  std::int64_t firstAid;  // item i of the family's table is activity firstAid + i
  std::int64_t entryEid;  // each capture event (aid, entryEid) is one opening of the item
  std::int64_t exitEid;   // each duration record (aid, exitEid) is the length of one visit
};

inline constexpr std::array<ParentsReport, 4> kParentsReports = {{
    {&kVehicleReport, 2, 47, 51},
    {&kAnimalReport, 1, 2, 16},
    {&kMonumentReport, 2, 29, 33},
    {&kActivityReport, 1, 38, 41},
}};

void AddParentsReportEndpoints(Router& router, const Database& database);

}  // namespace backend
