/*
 * Turns second counts into short texts whose unit words never change, so one day reads "1 Days".
 */
#include "accounts/report_texts.hpp"

namespace {

constexpr int kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

std::string Two(int first, const char* firstUnit, int second, const char* secondUnit) {
  return std::to_string(first) + " " + firstUnit + " " + std::to_string(second) + " " + secondUnit;
}

}  // namespace

std::string TimeSpentText(int seconds) {
  const int days = seconds / kDay, hours = seconds / kHour % 24, minutes = seconds / kMinute % 60;
  if (seconds >= kDay) return Two(days, "Days", hours, "Hrs");
  // Hours are already reduced below 24, so the day test must come first: 90000 seconds would
  // otherwise read "1 Hrs 0 Mins", not "1 Days 1 Hrs".
  if (hours >= 1) return Two(hours, "Hrs", minutes, "Mins");
  if (minutes >= 1) return Two(minutes, "Mins", seconds % 60, "Sec");
  return std::to_string(seconds % 60) + " Sec";
}

// 119 gives "1 Mins", -30 gives "-1 Mins".
std::string DurationCellText(int seconds) {
  // Rounded down also below zero, where integer division would round towards zero.
  const int minutes = seconds / kMinute - (seconds % kMinute < 0 ? 1 : 0);
  return std::to_string(minutes) + " Mins";
}
