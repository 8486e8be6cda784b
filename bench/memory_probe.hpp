#pragma once
// The process's resident and peak memory, for the benchmarks that show a download stays small.
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
inline long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// Starts the peak over from the current resident size, so earlier benchmarks do not mask this one.
inline bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

}  // namespace bench
