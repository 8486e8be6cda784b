/*
 * Writes the shared star counter to the preferences and reads all five levels back on enable.
 * Store must therefore run before the list is enabled again, or the list shows the old stars.
 */
#include "sliding/st_level_star.hpp"

#include "engine/core/run.hpp"

namespace PuzzleImage {

void ST_LevelStar::Store(int level) {
  auto& prefs = engine::prefs();
  prefs.SetInt(KeyOf(level), *starLevelCounter);
  prefs.Save();
}

void ST_LevelStar::OnEnable() {
  for (int level = 1; level <= kLevels; ++level) {
    starValue = engine::prefs().GetInt(KeyOf(level));
    Show(level, starValue);
  }
}

void ST_LevelStar::Show(int level, int stars) {
  if (stars < 0 || stars > 3) return;  // an unknown value leaves the stars as they are
  // With two stars, k = 0 and 1 are shown and k = 2 is hidden.
  for (int k = 0; k < 3; ++k)
    if (auto& star = levelStars[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(k)]) star->SetActive(k < stars);
}

}  // namespace PuzzleImage
