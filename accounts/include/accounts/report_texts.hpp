#pragma once
// How the parents' zone writes a length of time: the total in its two largest units, an item's
// visits in whole minutes.
#include <string>

// "<d> Days <h> Hrs" from a day on, "<h> Hrs <m> Mins" from an hour, "<m> Mins <s> Sec" from a
// minute, else "<s> Sec".
std::string TimeSpentText(int seconds);

// "<m> Mins", m the whole duration in minutes rounded down (3725 s: "62 Mins").
std::string DurationCellText(int seconds);
