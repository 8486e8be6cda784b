#pragma once
// The pipe puzzle's progress keys (integers in the preferences store): a level's key, 1 = open,
// "LP1_level-2"; a pack's key, 1 = open, "LP_level_pack_2", with "completed" and "stars" after it.
#include <optional>
#include <string>
#include <string_view>

namespace pipes {

inline constexpr const char* kStandardMode = "LP";  // STANDART_MODE
inline constexpr int kStandardMaxLevels = 40;
inline constexpr int kStandardMaxPacks = 3;
inline constexpr const char* kSoundSettingsKey = "SoundSettings";

inline std::string LevelKey(std::string_view mode, int pack, int level) {
  return std::string(mode) + std::to_string(pack) + "_level-" + std::to_string(level);
}
inline std::string PackKey(std::string_view mode, int pack) {
  return std::string(mode) + "_level_pack_" + std::to_string(pack);
}

// What a level scene's name says of its place: "Level<n>" is level n of pack 1,
// "LP<p>_level-<n>" level n of pack p; nothing for any other name.
struct LevelPlace {
  int pack = 0, level = 0;
};
std::optional<LevelPlace> PlaceOf(std::string_view sceneName);

// The keys a solve writes (FinishLevel), with the values they get (always 1).
struct SolveKeys {
  std::optional<std::string> levelKey;      // the next level of the pack
  std::optional<std::string> completedKey;  // the pack's "completed" on its last level
  std::optional<std::string> nextPackKey;   // the next pack, when there is one
};
SolveKeys KeysOfSolve(std::string_view mode, int pack, int level, int maxLevels, int maxPacks);

}  // namespace pipes
