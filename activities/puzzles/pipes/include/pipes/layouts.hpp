#pragma once
// The 120 levels of the three packs, made by a seeded generator (the same levels on every run):
// a pipe tree from a start to one to three goals over a square grid (4 x 4 in pack 1, 5 x 5 in
// pack 2, 6 x 6 in pack 3), loose pipes in the other cells, some tiles fixed, the rest turned away
// from their solution. "Level<n>" plays the layout of pack 1, level n.
#include <vector>

namespace pipes {

struct TileLayout {
  int column = 0, row = 0;
  std::vector<int> connections;  // as the level starts (turned away from the solution)
  int quarterTurns = 0;          // how far they were turned: the sprite's start angle is -90 each
  int solvingTaps = 0;           // taps that bring a tile of the pipe back to its solution
  bool fixed = false, start = false, goal = false;
  bool onPath = false;           // part of the solution's pipe tree
};

struct LevelLayout {
  int columns = 4, rows = 4;
  std::vector<TileLayout> tiles;
};

constexpr int SideOfPack(int pack) { return 3 + pack; }

LevelLayout GenerateLayout(int pack, int level);

}  // namespace pipes
