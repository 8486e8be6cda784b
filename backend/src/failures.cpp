/*
 * Holds a bounded list of planned HTTP failures; Add appends one and Take hands out and removes
 * the first whose suffix ends the given path.
 */
#include "backend/failures.hpp"

#include <algorithm>
#include <stdexcept>

namespace backend {

void FailurePlan::Add(std::string pathSuffix, int status) {
  if (status < 100 || status > 599) {
    throw std::invalid_argument("HTTP status out of range: " + std::to_string(status));
  }
  if (planned_.size() >= kMaxPlannedFailures) {
    throw std::length_error(std::to_string(kMaxPlannedFailures) + " failures are planned already");
  }
  planned_.push_back({std::move(pathSuffix), status});
}

std::optional<int> FailurePlan::Take(std::string_view path) {
  if (planned_.empty()) return std::nullopt;
  // With "/a" planned as 500 and then 503, two requests for "/a" get 500 first, then 503.
  auto found = std::find_if(planned_.begin(), planned_.end(),
                            [&](const Failure& failure) { return path.ends_with(failure.pathSuffix); });
  if (found == planned_.end()) return std::nullopt;
  int status = found->status;
  planned_.erase(found);
  return status;
}

}  // namespace backend
