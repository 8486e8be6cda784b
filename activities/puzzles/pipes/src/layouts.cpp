#include "pipes/layouts.hpp"

#include <algorithm>
#include <random>

#include "pipes/node.hpp"

namespace pipes {

namespace {

constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // by direction
constexpr unsigned kSeedBase = 0x51d7u;
constexpr int kFixedPercent = 15;

struct Grid {
  int side;
  std::vector<std::vector<int>> links;  // per cell (column * side + row): directions of its tree edges
  int Cell(int column, int row) const { return column * side + row; }
  bool Inside(int column, int row) const { return column >= 0 && column < side && row >= 0 && row < side; }
};

// A random spanning tree over the grid, grown from `root` by a random edge of its rim at each
// step: a bushy tree, so the paths to a few of its leaves leave cells off the pipe.
Grid SpanningTree(int side, int root, std::mt19937& random) {
  Grid grid{side, std::vector<std::vector<int>>(static_cast<std::size_t>(side * side))};
  std::vector<bool> seen(static_cast<std::size_t>(side * side));
  std::vector<std::pair<int, int>> rim;  // (cell in the tree, direction out of it)
  auto grow = [&](int cell) {
    seen[static_cast<std::size_t>(cell)] = true;
    for (int d = 0; d < 4; ++d)
      if (grid.Inside(cell / side + kSteps[d][0], cell % side + kSteps[d][1])) rim.emplace_back(cell, d);
  };
  grow(root);
  while (!rim.empty()) {
    const std::size_t pick = random() % rim.size();
    const auto [cell, d] = rim[pick];
    rim[pick] = rim.back();
    rim.pop_back();
    const int next = grid.Cell(cell / side + kSteps[d][0], cell % side + kSteps[d][1]);
    if (seen[static_cast<std::size_t>(next)]) continue;
    grid.links[static_cast<std::size_t>(cell)].push_back(d);
    grid.links[static_cast<std::size_t>(next)].push_back(Opposite(d));
    grow(next);
  }
  return grid;
}

// Cuts the tree down to the paths from the start to the goals: a branch without a goal goes.
void Prune(Grid& grid, int start, const std::vector<int>& goals) {
  bool cut = true;
  while (cut) {
    cut = false;
    for (int cell = 0; cell < grid.side * grid.side; ++cell) {
      auto& links = grid.links[static_cast<std::size_t>(cell)];
      if (links.size() != 1 || cell == start || std::ranges::count(goals, cell)) continue;
      const int d = links.front();
      const int other = grid.Cell(cell / grid.side + kSteps[d][0], cell % grid.side + kSteps[d][1]);
      std::erase(grid.links[static_cast<std::size_t>(other)], Opposite(d));
      links.clear();
      cut = true;
    }
  }
}

std::vector<int> Turned(std::vector<int> sides, int quarterTurns) {
  for (int& side : sides) side = (side + quarterTurns) % 4;
  return sides;
}

// One to three open sides for a cell off the path.
std::vector<int> LoosePipe(std::mt19937& random) {
  std::vector<int> sides{0, 1, 2, 3};
  std::shuffle(sides.begin(), sides.end(), random);
  sides.resize(1 + random() % 3);
  std::ranges::sort(sides);
  return sides;
}

}  // namespace

LevelLayout GenerateLayout(int pack, int level) {
  const int side = SideOfPack(pack);
  std::mt19937 random(kSeedBase + static_cast<unsigned>(pack) * 1000u + static_cast<unsigned>(level));
  const int cells = side * side;
  Grid tree = SpanningTree(side, static_cast<int>(random() % static_cast<unsigned>(cells)), random);
  std::vector<int> leaves;
  for (int cell = 0; cell < cells; ++cell)
    if (tree.links[static_cast<std::size_t>(cell)].size() == 1) leaves.push_back(cell);
  std::shuffle(leaves.begin(), leaves.end(), random);
  const int start = leaves.front();
  const int goalCount = std::min<int>(1 + static_cast<int>(random() % 3), static_cast<int>(leaves.size()) - 1);
  const std::vector<int> goals(leaves.begin() + 1, leaves.begin() + 1 + goalCount);
  Prune(tree, start, goals);

  LevelLayout layout{side, side, {}};
  bool anyTurned = false;
  for (int cell = 0; cell < cells; ++cell) {
    TileLayout tile;
    tile.column = cell / side;
    tile.row = cell % side;
    const auto& links = tree.links[static_cast<std::size_t>(cell)];
    tile.start = cell == start;
    tile.goal = std::ranges::count(goals, cell) > 0;
    tile.onPath = !links.empty();
    std::vector<int> solved = tile.onPath ? links : LoosePipe(random);
    std::ranges::sort(solved);
    tile.fixed = tile.start || tile.goal || (tile.onPath && static_cast<int>(random() % 100) < kFixedPercent);
    tile.quarterTurns = tile.fixed ? 0 : static_cast<int>(random() % 4);
    tile.solvingTaps = tile.onPath ? (4 - tile.quarterTurns) % 4 : 0;
    if (tile.onPath && tile.solvingTaps) anyTurned = true;
    tile.connections = Turned(solved, tile.quarterTurns);
    layout.tiles.push_back(std::move(tile));
  }
  // Every level asks for at least one turn.
  if (!anyTurned) {
    for (auto& tile : layout.tiles) {
      if (!tile.onPath || tile.fixed) continue;
      tile.connections = Turned(tile.connections, 1);
      tile.quarterTurns = 1;
      tile.solvingTaps = 3;
      break;
    }
  }
  return layout;
}

}  // namespace pipes
