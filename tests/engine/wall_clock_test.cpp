/*
 * Checks a settable clock that shows one moment as local text, UTC text and Unix seconds. Set
 * takes a local time and an optional zone and returns an error text, or nullopt when it accepts
 * them; Advance then moves the moment by seconds, fractions included. The zone stays with the
 * clock from one Set to the next, so the order of calls within a test matters.
 */
#include "engine/core/wall_clock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(WallClock, StartsOnNewYearsMorningInIndia) {
  const WallClock clock;
  EXPECT_EQ(clock.FormatLocal(), "2026-01-01 10:00:00");
  EXPECT_EQ(clock.FormatUtc(), "2026-01-01 04:30:00");
  EXPECT_EQ(clock.ZoneText(), "UTC+05:30");
  EXPECT_EQ(clock.OffsetMinutes(), 330);
  EXPECT_EQ(clock.UtcSeconds(), 1767241800);
}

TEST(WallClock, SetThenFormatGivesTheSameText) {
  // The list covers a leap day, times before 1970 and the years 0001 and 9999.
  const char* moments[] = {"2026-07-15 18:45:09", "1970-01-01 00:00:00", "2000-02-29 12:00:00",
                           "1969-12-31 23:59:59", "9999-12-31 23:59:59", "0001-01-01 00:00:00"};
  WallClock clock;
  for (const char* moment : moments) {
    ASSERT_EQ(clock.Set(moment, "UTC-03:30"), std::nullopt) << moment;
    EXPECT_EQ(clock.FormatLocal(), moment);
  }
  ASSERT_EQ(clock.Set("2026-07-05 08:04:03"), std::nullopt);
  // The lone y, M and d and the word at come through as plain text, while dd, MM and yyyy are
  // replaced.
  EXPECT_EQ(clock.FormatLocal("dd/MM/yyyy at HH.mm.ss, y M d"), "05/07/2026 at 08.04.03, y M d");
  EXPECT_EQ(clock.FormatLocal(""), "");
}

TEST(WallClock, UnixSecondsMatchKnownMoments) {
  WallClock clock;
  // The zone given here holds for the two later calls, so local time and UTC agree in them.
  ASSERT_EQ(clock.Set("1970-01-01 00:00:00", "UTC"), std::nullopt);
  EXPECT_EQ(clock.UtcSeconds(), 0);
  // 2147483648 is 2 to the power 31, one more than a signed 32-bit count can hold.
  ASSERT_EQ(clock.Set("2038-01-19 03:14:08"), std::nullopt);
  EXPECT_EQ(clock.UtcSeconds(), 2147483648LL);
  ASSERT_EQ(clock.Set("1969-12-31 23:59:59"), std::nullopt);
  EXPECT_EQ(clock.UtcSeconds(), -1);
}

TEST(WallClock, AdvancingRollsOverDaysMonthsAndYears) {
  struct Case {
    const char* start;
    double seconds;
    const char* end;
  };
  // 2000 and 2028 have a 29 February but 2100 does not, as a century year must divide by 400. In
  // the same way 365 days from 1 January reach the next New Year in 2026 but stop at 31 December
  // in 2028.
  const Case cases[] = {
      {"2026-05-10 23:59:59", 1, "2026-05-11 00:00:00"},
      {"2026-04-30 23:59:30", 45, "2026-05-01 00:00:15"},
      {"2026-12-31 23:59:59", 1, "2027-01-01 00:00:00"},
      {"2028-02-28 23:59:59", 1, "2028-02-29 00:00:00"},
      {"2028-02-29 12:00:00", 86400, "2028-03-01 12:00:00"},
      {"2026-02-28 12:00:00", 86400, "2026-03-01 12:00:00"},
      {"2100-02-28 00:00:00", 86400, "2100-03-01 00:00:00"},
      {"2000-02-28 00:00:00", 86400, "2000-02-29 00:00:00"},
      {"2026-01-01 00:00:00", 365 * 86400.0, "2027-01-01 00:00:00"},
      {"2028-01-01 00:00:00", 365 * 86400.0, "2028-12-31 00:00:00"},
  };
  for (const auto& [start, seconds, end] : cases) {
    WallClock clock;
    ASSERT_EQ(clock.Set(start), std::nullopt);
    clock.Advance(seconds);
    EXPECT_EQ(clock.FormatLocal(), end) << start << " + " << seconds;
  }
}

TEST(WallClock, FractionsOfASecondAddUp) {
  WallClock clock;
  ASSERT_EQ(clock.Set("2026-01-01 00:00:59", "UTC"), std::nullopt);
  const std::int64_t start = clock.UtcSeconds();
  // Three quarters of a second must not round up the whole seconds or the text; the next quarter
  // completes the second and carries into the minute.
  clock.Advance(0.75);
  EXPECT_EQ(clock.UtcSeconds(), start);
  EXPECT_DOUBLE_EQ(clock.UtcSecondsExact(), start + 0.75);
  EXPECT_EQ(clock.FormatLocal(), "2026-01-01 00:00:59");
  clock.Advance(0.25);
  EXPECT_EQ(clock.UtcSeconds(), start + 1);
  EXPECT_EQ(clock.FormatLocal(), "2026-01-01 00:01:00");

  // 1/64 is exact in binary, so 230400 steps add up to 3600 s with no rounding error.
  for (int frame = 0; frame < 3600 * 64; ++frame) clock.Advance(1.0 / 64);
  EXPECT_EQ(clock.FormatLocal(), "2026-01-01 01:01:00");
  EXPECT_DOUBLE_EQ(clock.UtcSecondsExact(), static_cast<double>(start + 3601));
}

TEST(WallClock, NegativeZoneSitsBehindUtc) {
  WallClock clock;
  ASSERT_EQ(clock.Set("2026-03-01 21:30:00", "UTC-05:00"), std::nullopt);
  EXPECT_EQ(clock.OffsetMinutes(), -300);
  EXPECT_EQ(clock.ZoneText(), "UTC-05:00");
  EXPECT_EQ(clock.FormatUtc(), "2026-03-02 02:30:00");

  // The sign covers the minutes too: -(3 * 60 + 30) = -210, and 00:10 + 3:30 = 03:40 UTC.
  ASSERT_EQ(clock.Set("2026-01-01 00:10:00", "UTC-03:30"), std::nullopt);
  EXPECT_EQ(clock.OffsetMinutes(), -210);
  EXPECT_EQ(clock.ZoneText(), "UTC-03:30");
  EXPECT_EQ(clock.FormatUtc(), "2026-01-01 03:40:00");

  ASSERT_EQ(clock.Set("2026-01-01 00:10:00", "UTC+14:00"), std::nullopt);
  EXPECT_EQ(clock.FormatUtc(), "2025-12-31 10:10:00");

  ASSERT_EQ(clock.Set("2026-01-01 00:10:00", "UTC"), std::nullopt);
  EXPECT_EQ(clock.ZoneText(), "UTC+00:00");
  EXPECT_EQ(clock.FormatUtc(), clock.FormatLocal());
}

TEST(WallClock, EmptyZoneKeepsTheCurrentOne) {
  WallClock clock;
  ASSERT_EQ(clock.Set("2026-06-01 12:00:00", "UTC-03:30"), std::nullopt);
  ASSERT_EQ(clock.Set("2026-06-02 08:00:00"), std::nullopt);
  EXPECT_EQ(clock.ZoneText(), "UTC-03:30");
  EXPECT_EQ(clock.FormatUtc(), "2026-06-02 11:30:00");
}

TEST(WallClock, BadInputIsRefusedAndChangesNothing) {
  // An empty zone is accepted, so the entries that have one must fail on their date or time alone.
  const std::pair<const char*, const char*> refused[] = {
      {"2026-13-01 10:00:00", ""},      {"2026-00-10 10:00:00", ""},      {"2026-02-30 10:00:00", ""},
      {"2026-02-29 10:00:00", ""},      {"2100-02-29 10:00:00", ""},      {"2026-04-31 10:00:00", ""},
      {"2026-01-00 10:00:00", ""},      {"2026-01-01 10:00", ""},         {"2026-01-01 24:00:00", ""},
      {"2026-01-01 10:60:00", ""},      {"2026-01-01 10:00:60", ""},      {"2026-1-01 10:00:00", ""},
      {"2026-01-01T10:00:00", ""},      {"2026-01-01 10:00:00 ", ""},     {"", ""},
      {"20x6-01-01 10:00:00", ""},      {"2026-01-01 10:00:00", "UTC+25:00"},
      {"2026-01-01 10:00:00", "UTC+14:30"}, {"2026-01-01 10:00:00", "UTC+05:60"},
      {"2026-01-01 10:00:00", "UTC+5:30"},  {"2026-01-01 10:00:00", "GMT+01:00"},
      {"2026-01-01 10:00:00", "UTC+0530"},  {"2026-01-01 10:00:00", "utc"},
      {"2026-01-01 10:00:00", "UTC 05:30"},
  };
  for (const auto& [local, zone] : refused) {
    WallClock clock;
    // The half second shows that a refused Set leaves the fraction alone too. Entries with a bad
    // zone carry the starting time, so for them the zone and the exact seconds tell whether
    // anything changed.
    clock.Advance(0.5);
    const auto error = clock.Set(local, zone);
    ASSERT_TRUE(error.has_value()) << local << " " << zone;
    EXPECT_FALSE(error->empty());
    EXPECT_EQ(clock.FormatLocal(), "2026-01-01 10:00:00") << local << " " << zone;
    EXPECT_EQ(clock.ZoneText(), "UTC+05:30");
    EXPECT_DOUBLE_EQ(clock.UtcSecondsExact(), 1767241800.5);
  }
}

}  // namespace
}  // namespace engine
