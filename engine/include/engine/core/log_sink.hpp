#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  double time;  // simulated seconds since boot
  LogLevel level;
  std::string text;
};

// Collects everything a run logs, in order, and optionally forwards each entry as it arrives.
class LogSink {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  void Write(LogLevel level, std::string text, double time);
  const std::vector<LogEntry>& Entries() const;
  void SetListener(Listener listener);
  void Clear();

 private:
  std::vector<LogEntry> entries_;
  Listener listener_;
};

std::string_view LevelName(LogLevel level);

}  // namespace engine
