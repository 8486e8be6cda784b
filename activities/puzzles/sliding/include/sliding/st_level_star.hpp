#pragma once
// The stars of the five levels: stored from the level just finished ("Level<n>Star", the latest
// finish, not the best) and shown on the level list when it is enabled.
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

namespace PuzzleImage {

class ST_LevelStar : public engine::Script<ST_LevelStar> {
 public:
  static constexpr int kLevels = 5;

  inline static engine::Static<int> starLevelCounter;  // stars of the level just finished

  int starValue = 0;
  // levelStars[n - 1] holds star1Level<n>, star2Level<n>, star3Level<n>.
  std::array<std::array<engine::Ref<engine::GameObject>, 3>, kLevels> levelStars;

  void OnEnable() override;

  void Level1Star() { Store(1); }
  void Level2Star() { Store(2); }
  void Level3Star() { Store(3); }
  void Level4Star() { Store(4); }
  void Level5Star() { Store(5); }

  // "Level<level>Star" = the stars of the level just finished, flushed.
  void Store(int level);
  static std::string KeyOf(int level) { return "Level" + std::to_string(level) + "Star"; }

  static void Describe(engine::ClassBuilder<ST_LevelStar>& c) {
    c.Name("ST_LevelStar")
        .Method("Level1Star", &ST_LevelStar::Level1Star)
        .Method("Level2Star", &ST_LevelStar::Level2Star)
        .Method("Level3Star", &ST_LevelStar::Level3Star)
        .Method("Level4Star", &ST_LevelStar::Level4Star)
        .Method("Level5Star", &ST_LevelStar::Level5Star);
  }

 private:
  void Show(int level, int stars);
};

}  // namespace PuzzleImage
