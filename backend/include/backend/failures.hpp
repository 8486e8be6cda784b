#pragma once
// Failures planned by the controls: each one answers the next request whose path ends with its
// suffix, once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// Every request looks through the plan, so it holds only a few at a time.
inline constexpr std::size_t kMaxPlannedFailures = 100;

class FailurePlan {
 public:
  // Throws std::invalid_argument unless 100 <= status <= 599, std::length_error when
  // kMaxPlannedFailures are waiting.
  void Add(std::string pathSuffix, int status);
  // The status of the oldest planned failure matching `path`, which is used up.
  std::optional<int> Take(std::string_view path);
  std::size_t size() const { return planned_.size(); }

 private:
  struct Failure {
    std::string pathSuffix;
    int status;
  };
  std::vector<Failure> planned_;
};

}  // namespace backend
