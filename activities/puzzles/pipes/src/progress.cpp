/*
 * Translates between level scenes and saved progress. One function reads a pack and level out of a
 * scene name, and the other names the stored keys that a solved level affects.
 */
#include "pipes/progress.hpp"

#include <charconv>

namespace pipes {

namespace {

// A whole positive number that fills `digits`.
std::optional<int> NumberOf(std::string_view digits) {
  int value = 0;
  const auto* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // The stop check rejects text with a tail such as "12a", and the range check rejects "0" and
  // negatives.
  if (digits.empty() || error != std::errc{} || stop != end || value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LevelPlace> PlaceOf(std::string_view sceneName) {
  constexpr std::string_view kChain = "Level", kPack = "LP", kLevelPart = "_level-";
  if (sceneName.starts_with(kChain)) {
    if (const auto level = NumberOf(sceneName.substr(kChain.size()))) return LevelPlace{1, *level};
    return std::nullopt;
  }
  if (!sceneName.starts_with(kPack)) return std::nullopt;
  // "LP2_level-7" leaves "2_level-7", which splits into pack 2 and level 7.
  const auto rest = sceneName.substr(kPack.size());
  const auto split = rest.find(kLevelPart);
  if (split == std::string_view::npos) return std::nullopt;
  const auto pack = NumberOf(rest.substr(0, split));
  const auto level = NumberOf(rest.substr(split + kLevelPart.size()));
  if (!pack || !level) return std::nullopt;
  return LevelPlace{*pack, *level};
}

SolveKeys KeysOfSolve(std::string_view mode, int pack, int level, int maxLevels, int maxPacks) {
  SolveKeys keys;
  // With 20 levels, solving 19 gives the key of level 20. Solving 20 completes the pack and names
  // the next pack, unless this was the last one.
  if (level + 1 > maxLevels) {
    keys.completedKey = PackKey(mode, pack) + "completed";
    if (pack + 1 <= maxPacks) keys.nextPackKey = PackKey(mode, pack + 1);
  } else {
    keys.levelKey = LevelKey(mode, pack, level + 1);
  }
  return keys;
}

}  // namespace pipes
