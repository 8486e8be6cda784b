#pragma once
// The four usage reports of the parents' zone: each report's endpoint and its items in report
// order, with the row object that shows each. Engine-free, so the stand-in backend builds its
// reports from the same table the panels read them by.
#include <array>
#include <span>
#include <string_view>

struct ReportItem {
  std::string_view key;  // "<key>_first_open_date", "<key>_no_of_times", "<key>_sum_of_duration"
  std::string_view row;  // the row object of the item
};

struct ReportFamily {
  std::string_view endpoint;  // after "<host>/Corvane/"
  std::span<const ReportItem> items;
};

inline constexpr std::array<ReportItem, 14> kVehicleItems = {{
    {"fighter", "fighterJet"},  {"battle", "battleTank"}, {"coast", "coastGuardBoat"},
    {"helicopter", "helicoptor"}, {"humvee", "humvee"},   {"policeman", "policeman"},
    {"submarine", "submarine"}, {"uav", "UAV"},           {"polbike", "policebike"},
    {"fireman", "fireman"},     {"missile", "missileLauncher"}, {"doctor", "doctor"},
    {"transair", "traspoertAircraft"}, {"policecar", "policecar"},
}};

inline constexpr std::array<ReportItem, 4> kActivityItems = {{
    {"cat", "cat"}, {"horse", "horse"}, {"bike", "bike"}, {"car", "car"},
}};

inline constexpr std::array<ReportItem, 19> kAnimalItems = {{
    {"parrot", "parrot"}, {"elephant", "elephant"}, {"panda", "panda"}, {"penguin", "penguin"},
    {"monkey", "monkey"}, {"bear", "bear"},         {"vulture", "vulture"}, {"snake", "snake"},
    {"lion", "lion"},     {"camel", "camel"},       {"deer", "deer"},   {"tiger", "tiger"},
    {"fox", "fox"},       {"shark", "shark"},       {"tortoise", "tortoise"}, {"zebra", "zebra"},
    {"giraffe", "giraffe"}, {"croc", "crocodile"},  {"bull", "bull"},
}};

inline constexpr std::array<ReportItem, 19> kMonumentItems = {{
    {"taj", "taj"},         {"gateway", "gateway"}, {"lotus", "lotus"},     {"charminar", "chairman"},
    {"hawamahal", "hawamahal"}, {"samvela", "samvela"}, {"qutub", "qutub"}, {"oradhin", "oradhin"},
    {"jatayu", "jatayu"},   {"eiffel", "eiffel"},   {"giza", "giza"},       {"colosseum", "colosseum"},
    {"opera", "opera"},     {"rushmore", "rushmore"}, {"pagoda", "pagoda"}, {"trevi", "trevi"},
    {"liberty", "liberty"}, {"pisa", "pisa"},       {"cathedral", "cathedral"},
}};

inline constexpr ReportFamily kVehicleReport{"get_parents_section_data_vehicle.php", kVehicleItems};
inline constexpr ReportFamily kActivityReport{"get_parents_section_data_activity.php", kActivityItems};
inline constexpr ReportFamily kAnimalReport{"get_parents_section_data_animal.php", kAnimalItems};
inline constexpr ReportFamily kMonumentReport{"get_parents_section_data_monument.php", kMonumentItems};
