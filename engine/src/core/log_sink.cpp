#include "engine/core/log_sink.hpp"

#include <utility>

namespace engine {

void LogSink::Write(LogLevel level, std::string text, double time) {
  entries_.push_back(LogEntry{time, level, std::move(text)});
  if (!listener_) return;
  // The listener gets its own copy: it may log again or clear the sink, either of which
  // would leave a reference into entries_ dangling.
  const LogEntry entry = entries_.back();
  listener_(entry);
}

const std::vector<LogEntry>& LogSink::Entries() const { return entries_; }

void LogSink::SetListener(Listener listener) { listener_ = std::move(listener); }

void LogSink::Clear() { entries_.clear(); }

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "log";
    case LogLevel::Warning:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace engine
