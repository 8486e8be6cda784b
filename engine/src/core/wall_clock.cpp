/*
 * Keeps a simulated calendar clock that moves only through Set and Advance, without reading the
 * host's time. The state is a count of whole UTC seconds since 1970, a fraction from 0 up to but
 * not including 1, and a zone offset in minutes. Set parses local text and subtracts the offset,
 * while formatting adds it back for local time and turns the seconds into calendar fields. The
 * helpers work on integers, so dates before 1970 come out right as well.
 */
#include "engine/core/wall_clock.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/concat.hpp"

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The widest offsets any real zone uses.
constexpr int kMaxOffsetMinutes = 14 * 60;
// Far beyond any run; keeps the whole-second count clear of overflow.
constexpr double kLargestStep = 1e15;

struct CivilTime {
  std::int64_t year;
  int month, day, hour, minute, second;
};

// Centuries are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(std::int64_t year, int month) {
  // The month must be 1 to 12, as it indexes the table. ParseLocal checks it before calling.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  // C++ division cuts toward zero, which would put -1 second in day 0. Rounding down gives day -1.
  // The divisor has to be positive.
  const std::int64_t quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

// Proleptic Gregorian calendar, counted in 400-year eras of 146097 days from 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March so that the leap day falls at the very end. 1970-01-01 becomes
  // year 1969, era 4, year 369 of the era and day 306 of the year, which adds up to 719468 and so
  // to day 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const int monthFromMarch = month > 2 ? month - 3 : month + 9;
  // The fraction gives the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilTime CivilFromSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // Always 0 to 86399, since the day was rounded down. Second -1 is day -1 at 86399, or 1969-12-31
  // 23:59:59.
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  const std::int64_t shifted = days + 719468;
  const std::int64_t era = FloorDiv(shifted, 146097);
  const std::int64_t dayOfEra = shifted - era * 146097;
  // Leap days are taken out before dividing by 365. On the last day of an era, 146096, this gives
  // 145999 / 365 = 399, where leaving out the final term would give year 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  CivilTime civil{};
  civil.year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  civil.month = month;
  civil.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  civil.hour = static_cast<int>(secondOfDay / 3600);
  civil.minute = static_cast<int>(secondOfDay / 60 % 60);
  civil.second = static_cast<int>(secondOfDay % 60);
  return civil;
}

// The number written by `count` decimal digits at `at`, or -1 when any of them is not a digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // Does no bounds check, so callers confirm the length of the text first.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string Quoted(std::string_view text) { return Concat("\"", text, "\""); }

std::optional<std::string> ParseLocal(std::string_view text, std::int64_t& localSeconds) {
  // The length is tested first, which keeps the fixed positions read here and below inside the
  // text.
  const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
                      text[13] == ':' && text[16] == ':';
  const int year = shaped ? DigitsAt(text, 0, 4) : -1;
  const int month = shaped ? DigitsAt(text, 5, 2) : -1;
  const int day = shaped ? DigitsAt(text, 8, 2) : -1;
  const int hour = shaped ? DigitsAt(text, 11, 2) : -1;
  const int minute = shaped ? DigitsAt(text, 14, 2) : -1;
  const int second = shaped ? DigitsAt(text, 17, 2) : -1;
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
    return "time " + Quoted(text) + " is not written as yyyy-MM-dd HH:mm:ss";
  }
  if (month < 1 || month > 12) return "time " + Quoted(text) + " has no month " + std::to_string(month);
  if (day < 1 || day > DaysInMonth(year, month)) {
    return "time " + Quoted(text) + " has a day its month does not have";
  }
  if (hour > 23 || minute > 59 || second > 59) return "time " + Quoted(text) + " is not a time of day";
  // Written only when every check has passed. On failure the result is the error text, and nullopt
  // means success.
  localSeconds = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  return std::nullopt;
}

std::optional<std::string> ParseZone(std::string_view text, int& offsetMinutes) {
  if (text == "UTC") {
    offsetMinutes = 0;
    return std::nullopt;
  }
  const bool shaped = text.size() == 9 && text.substr(0, 3) == "UTC" && (text[3] == '+' || text[3] == '-') &&
                      text[6] == ':';
  const int hours = shaped ? DigitsAt(text, 4, 2) : -1;
  const int minutes = shaped ? DigitsAt(text, 7, 2) : -1;
  if (hours < 0 || minutes < 0) return "zone " + Quoted(text) + " is not written as UTC, UTC+HH:MM or UTC-HH:MM";
  const int magnitude = hours * 60 + minutes;
  // UTC+14:00 is 840 minutes and accepted, UTC+14:30 is 870 and refused.
  if (minutes > 59 || magnitude > kMaxOffsetMinutes) {
    return "zone " + Quoted(text) + " is outside UTC-14:00 to UTC+14:00";
  }
  offsetMinutes = text[3] == '-' ? -magnitude : magnitude;
  return std::nullopt;
}

std::string Padded(std::int64_t value, std::size_t width) {
  // The sign is put in front after padding, so -5 at width 4 becomes "-0005".
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string Format(std::string_view pattern, std::int64_t seconds) {
  const CivilTime civil = CivilFromSeconds(seconds);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const std::string_view rest = pattern.substr(i);
    if (rest.substr(0, 4) == "yyyy") {
      out += Padded(civil.year, 4);
      i += 4;
      continue;
    }
    // Case matters, as MM is the month and mm the minute. Characters that start no token are
    // copied one at a time.
    const std::string_view token = rest.substr(0, 2);
    if (token == "MM") out += Padded(civil.month, 2);
    else if (token == "dd") out += Padded(civil.day, 2);
    else if (token == "HH") out += Padded(civil.hour, 2);
    else if (token == "mm") out += Padded(civil.minute, 2);
    else if (token == "ss") out += Padded(civil.second, 2);
    else {
      out += pattern[i++];
      continue;
    }
    i += 2;
  }
  return out;
}

}  // namespace

// Both texts parse, so the returned error is empty. The clock starts at 04:30:00 UTC.
WallClock::WallClock() { Set("2026-01-01 10:00:00", "UTC+05:30"); }

std::optional<std::string> WallClock::Set(std::string_view local, std::string_view zone) {
  std::int64_t localSeconds = 0;
  // An empty zone keeps the present offset. Both parts are parsed into locals, so a failed Set
  // leaves the clock as it was.
  int offset = offsetMinutes_;
  if (auto error = ParseLocal(local, localSeconds)) return error;
  if (!zone.empty()) {
    if (auto error = ParseZone(zone, offset)) return error;
  }
  offsetMinutes_ = offset;
  utcWhole_ = localSeconds - std::int64_t{offset} * 60;
  utcFraction_ = 0;
  return std::nullopt;
}

void WallClock::Advance(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with huge steps. Negative
  // steps are allowed.
  if (!(std::abs(seconds) < kLargestStep)) return;
  const double sum = utcFraction_ + seconds;
  // Rounding down keeps the fraction from going negative: 0.25 moved by -0.5 gives -0.25, which is
  // -1 whole second and a fraction of 0.75.
  const double whole = std::floor(sum);
  utcWhole_ += static_cast<std::int64_t>(whole);
  utcFraction_ = sum - whole;
  // A tiny negative sum leaves a fraction that rounds up to exactly 1.
  if (utcFraction_ >= 1.0) {
    utcFraction_ = 0;
    ++utcWhole_;
  }
}

std::int64_t WallClock::UtcSeconds() const { return utcWhole_; }

double WallClock::UtcSecondsExact() const { return static_cast<double>(utcWhole_) + utcFraction_; }

int WallClock::OffsetMinutes() const { return offsetMinutes_; }

std::string WallClock::FormatLocal(std::string_view pattern) const {
  return Format(pattern, utcWhole_ + std::int64_t{offsetMinutes_} * 60);
}

std::string WallClock::FormatUtc(std::string_view pattern) const { return Format(pattern, utcWhole_); }

std::string WallClock::ZoneText() const {
  const int magnitude = std::abs(offsetMinutes_);
  // The sign comes from the full offset, since -30 minutes has an hour part of 0. An offset of
  // -210 gives "UTC-03:30" and zero gives "UTC+00:00", both of which ParseZone accepts.
  return std::string("UTC") + (offsetMinutes_ < 0 ? '-' : '+') + Padded(magnitude / 60, 2) + ":" +
         Padded(magnitude % 60, 2);
}

}  // namespace engine
