#pragma once
// A sliding puzzle scene on the simulated clock, alone in its build, with fingers on its tiles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "sliding/scenes.hpp"
#include "sliding/sliding_audio.hpp"
#include "sliding/st_puzzle_display.hpp"
#include "sliding/st_puzzle_tile.hpp"
#include "sliding/st_ui_handler.hpp"

namespace sliding_test {

using PuzzleImage::ST_PuzzleDisplay;
using PuzzleImage::ST_PuzzleTile;
using PuzzleImage::ST_UIHandler;

// Home cells in the order the mix moves them.
using Moves = std::vector<std::pair<int, int>>;

// The mix on plain data, as the board's rules make it: 20 passes over the tiles by home cell,
// each sliding into the empty slot when it is a neighbour (previous column, next column,
// previous row, next row). Returns the homes of the tiles that moved, in order.
inline Moves MixMoves(int side) {
  std::vector<std::vector<std::pair<int, int>>> at(side, std::vector<std::pair<int, int>>(side));
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r) at[c][r] = {c, r};
  const std::pair<int, int> empty{0, 0};
  auto where = [&](std::pair<int, int> home) {
    for (int c = 0; c < side; ++c)
      for (int r = 0; r < side; ++r)
        if (at[c][r] == home) return std::pair{c, r};
    return std::pair{-1, -1};
  };
  Moves moved;
  for (int pass = 0; pass < 20; ++pass)
    for (int row = 0; row < side; ++row)
      for (int column = 0; column < side; ++column) {
        const auto [x, y] = where({column, row});
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          const int c = x + dx, r = y + dy;
          if (c < 0 || c >= side || r < 0 || r >= side || at[c][r] != empty) continue;
          std::swap(at[c][r], at[x][y]);
          moved.emplace_back(column, row);
          break;
        }
      }
  return moved;
}

class SlidingScene : public ::testing::Test {
 protected:
  static std::shared_ptr<engine::BuildList> Build() {
    auto build = std::make_shared<engine::BuildList>();
    build->Add(0, "SlidingTilePuzzle2", [](engine::Scene& s) { PuzzleImage::BuildScene(s, "QuitGame"); });
    return build;
  }

  void SetUp() override { t.Frames(2); }

  ST_UIHandler& Handler() { return *t->FindObjectOfType<ST_UIHandler>(); }
  ST_PuzzleDisplay& Board(int level) {
    return *t->Find("Canvas/playButtons" + std::to_string(level - 1) + "/PuzzleDisplay")->GetComponent<ST_PuzzleDisplay>();
  }
  bool Showing(const std::string& path) { return t->Find(path) != nullptr; }
  void Press(const std::string& path) {
    auto* object = t->Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
    t.Frames(1);
  }
  // Level `level` selected and started, then its mix waited out.
  void PlayLevel(int level) {
    for (int i = 1; i < level; ++i) Handler().Right();
    Press("Canvas/LevelList/selectButton");
    t.Wait(10);  // the mix ends after 8 s, its last slides arrive within two more
  }
  // A finger down on the tile's collider and up the next frame, through the main camera.
  void TapTile(int column, int row) {
    auto* tile = t->Find("*/Tile_" + std::to_string(column) + "_" + std::to_string(row));
    ASSERT_NE(tile, nullptr);
    auto* camera = engine::Camera::main();
    const auto screen = camera->WorldToScreenPoint(tile->transform().position());
    t->input().BeginTouch(0, {screen.x, screen.y});
    t.Frames(1);
    t->input().EndTouch(0);
    t.Frames(1);
  }
  int SlideSounds() { return (*SlidingAudio::instance)->gameAudio->playCount(); }

  engine::testing::TestRun t{Build()};
};

}  // namespace sliding_test
