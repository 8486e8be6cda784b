#pragma once
// The pipe puzzle's scenes on the simulated clock, alone in their build (index 1 stands for the
// main menu), with fingers on the tiles.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/layouts.hpp"
#include "pipes/node.hpp"
#include "pipes/scenes.hpp"
#include "pipes/tile.hpp"

namespace pipes_test {

using pipes::GameManager;
using pipes::LevelLayout;
using pipes::Node;
using pipes::TileLayout;

// A level of its own as "Level1" (and the home scene first), or the puzzle's own levels.
inline std::shared_ptr<engine::BuildList> PipesBuild(std::optional<LevelLayout> level = std::nullopt) {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, pipes::kHomeScene, pipes::BuildHomeScene);
  build->Add(1, "Menu", [](engine::Scene& s) { s.CreateObject("Menu"); });
  pipes::AddScenes(*build);
  if (level) build->Add(pipes::kFirstChainIndex, "Level1", [layout = *level](engine::Scene& s) { pipes::BuildLevel(s, layout); });
  return build;
}

inline TileLayout Pipe(int column, int row, std::vector<int> sides, bool fixed = false) {
  TileLayout tile;
  tile.column = column;
  tile.row = row;
  tile.connections = std::move(sides);
  tile.fixed = fixed;
  return tile;
}

class PipesScene : public ::testing::Test {
 protected:
  explicit PipesScene(std::optional<LevelLayout> level = std::nullopt) : t(PipesBuild(std::move(level))) {}

  void SetUp() override { t.Frames(2); }

  GameManager& Manager() { return **GameManager::instance; }
  void Open(const std::string& scene) {
    t->LoadScene(scene);
    t.Frames(2);
  }
  Node& NodeAt(int column, int row) { return *TileObject(column, row).GetComponent<Node>(); }
  engine::GameObject& TileObject(int column, int row) {
    auto* object = t->Find("Tiles/Tile_" + std::to_string(column) + "_" + std::to_string(row));
    EXPECT_NE(object, nullptr) << column << "," << row;
    return *object;
  }
  // A finger down on the tile one frame and up the next, then the turn waited out.
  void Tap(int column, int row, double settle = 0.2) {
    const auto world = TileObject(column, row).transform().position();
    const auto screen = engine::Camera::main()->WorldToScreenPoint(world);
    t->input().BeginTouch(0, {screen.x, screen.y});
    t.Frames(1);
    t->input().EndTouch(0);
    t.Frames(1);
    if (settle > 0) t.Wait(settle);
  }
  // Every tap of the layout's solution.
  void Solve(const LevelLayout& layout) {
    for (const auto& tile : layout.tiles)
      for (int k = 0; k < tile.solvingTaps; ++k) Tap(tile.column, tile.row);
  }
  bool Showing(const std::string& path) { return t->Find(path) != nullptr; }
  void Press(const std::string& path) {
    auto* object = t->Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
    t.Frames(2);
  }

  engine::testing::TestRun t;
};

}  // namespace pipes_test
