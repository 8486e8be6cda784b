#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The simulated local wall clock: it starts at a settable moment and moves only when advanced.
class WallClock {
 public:
  WallClock();  // 2026-01-01 10:00:00 local, UTC+05:30

  // `local` is "yyyy-MM-dd HH:mm:ss"; `zone` is "UTC", "UTC+HH:MM" or "UTC-HH:MM", empty keeping the
  // current zone. Returns why the input was refused, leaving the clock unchanged, or nullopt.
  std::optional<std::string> Set(std::string_view local, std::string_view zone = "");
  void Advance(double seconds);

  std::int64_t UtcSeconds() const;  // Unix seconds, rounded down to the whole second
  double UtcSecondsExact() const;
  int OffsetMinutes() const;

  // Replaces the tokens yyyy MM dd HH mm ss; any other character is copied as it is.
  std::string FormatLocal(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
  std::string FormatUtc(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
  std::string ZoneText() const;  // "UTC+05:30"

 private:
  // Whole seconds and the fraction kept apart, so that many small steps add up without drifting.
  std::int64_t utcWhole_ = 0;
  double utcFraction_ = 0;  // [0, 1)
  int offsetMinutes_ = 0;
};

}  // namespace engine
