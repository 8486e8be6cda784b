/*
 * Rates the puzzle's move count with one to three stars whenever the object is enabled, and
 * publishes the result in ST_LevelStar::starLevelCounter as well as on screen.
 */
#include "sliding/stars_manager.hpp"

#include <string>

#include "engine/core/run.hpp"
#include "sliding/st_level_star.hpp"
#include "sliding/st_puzzle_display.hpp"
#include "sliding/st_ui_handler.hpp"

namespace PuzzleImage {

// Both limits are inclusive and threeStars should be the smaller: with 20 and 35, 20 moves earn
// three stars, 35 earn two and 36 earn one.
int StarsManager::StarsFor(int moves, int threeStars, int twoStars) {
  if (moves <= threeStars) return 3;
  if (moves <= twoStars) return 2;
  return 1;
}

void StarsManager::OnEnable() {
  const int moves = *ST_PuzzleDisplay::moves;
  engine::Log(std::to_string(moves));
  // A missing limit counts as 0, which no game with at least one move can meet.
  const int threeStars = starValues.size() > 0 ? starValues[0] : 0;
  const int twoStars = starValues.size() > 1 ? starValues[1] : 0;
  const int earned = StarsFor(moves, threeStars, twoStars);
  ST_LevelStar::starLevelCounter = earned;
  if (starsText) starsText->text = std::to_string(earned) + " Stars";
  for (int k = 0; k < 3; ++k)
    if (stars[static_cast<std::size_t>(k)]) stars[static_cast<std::size_t>(k)]->SetActive(k < earned);
  if (auto* handler = ST_UIHandler::instance->Get()) {
    const int level = handler->counter - 1;
    if (level >= 0 && level <= 4) engine::Log(std::to_string(level + 1));
  }
}

}  // namespace PuzzleImage
