#pragma once
// Log lines written from worker threads: queued under a lock and written to the run's log on the
// main thread at the start of the next frame. Shared, so a worker may outlive the run safely.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_sink.hpp"

namespace engine {

class WorkerLog {
 public:
  void Write(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    queued_.emplace_back(level, std::move(text));
  }
  std::vector<std::pair<LogLevel, std::string>> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(queued_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> queued_;
};

}  // namespace engine
