#pragma once
// The sliding puzzle's scenes: the two the stage launchers open and one bundled copy per zone
// whose game item holds the puzzle, each with its way back to that zone's menu.
#include <optional>
#include <span>
#include <string_view>

#include "engine/scene/scene.hpp"

namespace PuzzleImage {

inline constexpr std::string_view kStageScene2 = "SlidingTilePuzzle2";
inline constexpr std::string_view kStageScene3 = "SlidingTilePuzzle3";
inline constexpr int kLevels = 5;
inline constexpr int kPictureSide = 512;

// One zone's copy: the game item whose bundle lists the scene, and the exit back to the menu.
struct ZoneCopy {
  std::string_view menuScene;  // the zone menu (its ZoneData::menuScene)
  std::string_view itemBundle;
  std::string_view scene;
  std::string_view exit;  // the ST_UIHandler operation
};

inline constexpr ZoneCopy kZoneCopies[] = {
    {"JurassicMenu", "game", "SlidingPuzzleDino", "QuitGameDino"},
    {"UniverseMenu", "unigame", "SlidingPuzzleUni", "QuitGameUni"},
    {"MonumentMenu1", "mon1game", "SlidingPuzzleMon1", "QuitGameMon1"},
    {"MonumentMenu2", "mon2game", "SlidingPuzzleMon2", "QuitGameMon2"},
    {"WorldMonumentMenu1", "worldmon1game", "SlidingPuzzleWorldMon1", "QuitGameWorldMon1"},
    {"WorldMonumentMenu2", "worldmon2game", "SlidingPuzzleWorldMon2", "QuitGameWorldMon2"},
};

// The sliding scene that a zone's game item bundle opens, or nothing.
constexpr std::optional<std::string_view> ZoneGameScene(std::string_view menuScene, std::string_view itemBundle) {
  for (const auto& copy : kZoneCopies)
    if (copy.menuScene == menuScene && copy.itemBundle == itemBundle) return copy.scene;
  return std::nullopt;
}

// Grid side per level: 3 x 3 for levels 1 to 3, 4 x 4 for 4 and 5.
constexpr int GridSideOf(int level) { return level <= 3 ? 3 : 4; }

// A scene of the puzzle; `exit` names the ST_UIHandler operation of its way out.
void BuildScene(engine::Scene& scene, std::string_view exit);

// The stage scenes over the placeholders of their names, and the zone copies as bundled scenes.
void AddScenes(engine::BuildList& build);

}  // namespace PuzzleImage
