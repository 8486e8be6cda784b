#pragma once
// Failures planned by the controls: each one answers the next request whose path ends with its
// suffix, once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class FailurePlan {
 public:
  // Throws std::invalid_argument unless 100 <= status <= 599.
  void Add(std::string pathSuffix, int status);
  // The status of the oldest planned failure matching `path`, which is used up.
  std::optional<int> Take(std::string_view path);

 private:
  struct Failure {
    std::string pathSuffix;
    int status;
  };
  std::vector<Failure> planned_;
};

}  // namespace backend
