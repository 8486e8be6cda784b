#pragma once
// The stand-in for the brand's web backend and tracking API: a router over SQLite storage, with
// the controls tests and the player use to steer it. Every member is safe to call from several
// threads at once (the HTTP server answers on a pool).
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/app_status.hpp"
#include "backend/database.hpp"
#include "backend/failures.hpp"
#include "backend/http.hpp"
#include "backend/records.hpp"
#include "backend/router.hpp"

namespace backend {

class Backend {
 public:
  // A database file (kept, and read again by the next Backend opening it) or ":memory:".
  // Throws DatabaseError when it cannot be opened.
  explicit Backend(const std::string& databasePath = ":memory:");

  // Never throws: oversized requests answer 413, unknown paths 404, internal faults 500.
  Response Handle(const Request& request);

  void SetAppStatus(std::string type, std::optional<std::string> message = std::nullopt);
  // Throws std::invalid_argument unless 100 <= status <= 599.
  void FailNext(std::string pathSuffix, int status);

  std::vector<StatusCheckRecord> StatusChecks() const;
  std::vector<EventRecord> Events() const;
  std::vector<DurationRecord> Durations() const;
  std::vector<SessionRecord> Sessions() const;

 private:
  Response HandleLocked(const Request& request);

  mutable std::mutex mutex_;
  Database database_;
  AppStatus appStatus_;
  FailurePlan failures_;
  Router router_;
};

}  // namespace backend
