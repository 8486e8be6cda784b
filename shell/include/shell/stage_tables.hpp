#pragma once
// The animal and hero-monument stages: each stage's scene name and number, and where the content
// server keeps its bundles. Engine-free, so the stand-in content server builds its bundles from
// the same table the app opens them by.
#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

struct StageEntry {
  std::string_view name;  // also the stage scene's name inside its bundle
  int number;
};

inline constexpr std::array<StageEntry, 19> kAnimalStages = {{
    {"Parrot", 1},  {"Elephant", 2}, {"Panda", 3},    {"Penguin", 4}, {"Monkey", 5}, {"Bear", 6},  {"Vulture", 7},
    {"Snake", 8},   {"Lion", 9},     {"Camel", 10},   {"Deer", 11},   {"Tiger", 12}, {"Wolf", 13}, {"Shark", 14},
    {"Turtle", 15}, {"Zebra", 16},   {"Giraffe", 17}, {"Croc", 18},   {"Bull", 19},
}};

inline constexpr std::array<StageEntry, 20> kMonumentStages = {{
    {"Group", 1},   {"Taj", 2},     {"Gateway", 3},    {"Lotus", 4},   {"Charminar", 5},
    {"Hawa", 6},    {"Samvela", 7}, {"Qutubminar", 8}, {"Oradhin", 9}, {"Jatayu", 10},
    {"Eiffel", 11}, {"Giza", 12},   {"Colosseum", 13}, {"Opera", 14},  {"Rushmore", 15},
    {"Pagoda", 16}, {"Trevi", 17},  {"Liberty", 18},   {"Pisa", 19},   {"Cathedral", 20},
}};

// The stage's number, or 0 when `name` is not in `table`. Names compare exactly (case-sensitive).
template <std::size_t N>
constexpr int StageNumber(const std::array<StageEntry, N>& table, std::string_view name) {
  for (const auto& stage : table)
    if (stage.name == name) return stage.number;
  return 0;
}

// Content-server folders of the stage bundles (after the content host), by AR mode.
inline constexpr std::string_view kStageFolderAR = "/Corvane3/Brakko/Android/";
inline constexpr std::string_view kStageFolderNonAR = "/Corvane3/Brakko/AndroidNonAR/";
// Added to the manifest's file name in the non-AR folder.
inline constexpr std::string_view kNonARSuffix = "NonAR";

// A stage's bundle name: "new" then the scene name in lower case ("Taj" -> "newtaj"). It is also
// the manifest's file name in the AR folder; the stage bundle's file is that name twice.
inline std::string StageBundleName(std::string_view scene) {
  std::string name = "new";
  for (char c : scene) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
