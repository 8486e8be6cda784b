// The pipe board as the child plays it: quarter turns, the flow traced from the start's first
// open side after every turn, the solve with its falling tiles and the dialog 1.5 s later.
#include "pipes_fixture.hpp"

#include "engine/physics2d/physics2d_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pipes/sound.hpp"

namespace pipes_test {
namespace {

// Boards here are square, so one side serves for both columns and rows; with the default of 4 the
// valid positions run from 0 to 3.
LevelLayout Layout(std::vector<TileLayout> tiles, int side = 4) {
  LevelLayout layout{side, side, std::move(tiles)};
  return layout;
}

// Sides are numbered 0 for the next column, 1 for the next row, 2 for the previous column and 3
// for the previous row. The order of the list matters for a start, because the flow leaves by its
// first entry. The tile is fixed, so a tap cannot change that.
TileLayout Start(int column, int row, std::vector<int> sides) {
  auto tile = Pipe(column, row, std::move(sides), true);
  tile.start = true;
  return tile;
}

// A goal is fixed like a start, so the flow has to arrive at the side given here.
TileLayout Goal(int column, int row, std::vector<int> sides) {
  auto tile = Pipe(column, row, std::move(sides), true);
  tile.goal = true;
  return tile;
}

// ---- rotations and the graph's edges

class PipeLevel : public PipesScene {
 protected:
  explicit PipeLevel(LevelLayout layout) : PipesScene(std::move(layout)) {}
  void SetUp() override {
    PipesScene::SetUp();
    Open("Level1");
    t.Wait(1);  // every tile popped in
  }
};

// The pipe at (1, 0) stands across the line from start to goal, so one quarter turn solves the
// level. The tile at (3, 3) has no neighbours and serves the edge cases.
class StraightLevel : public PipeLevel {
 protected:
  StraightLevel()
      : PipeLevel(Layout({Start(0, 0, {0}), Pipe(1, 0, {1, 3}), Goal(2, 0, {2}), Pipe(3, 3, {0, 1, 2, 3})})) {}
};

TEST_F(StraightLevel, AStraightPipeTurnedOnceAndTwice) {
  Tap(1, 0);
  // A turn adds one to each side modulo 4 and keeps the order of the list: {1, 3} becomes {2, 0},
  // not {0, 2}.
  EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int>{2, 0}));
  EXPECT_FLOAT_EQ(TileObject(1, 0).transform().localEulerAngles().z, -90);
  EXPECT_TRUE(Manager().levelCompleted()) << "the straight now joins the start to the goal";

  // A bare node, outside any scene, shows the arithmetic alone. Two turns of a straight open the
  // same two sides again but swap their order in the list.
  Node probe;
  probe.AddConnections({0, 2});
  probe.Rotate();
  EXPECT_EQ(probe.connections, (std::vector<int>{1, 3}));
  probe.Rotate();
  EXPECT_EQ(probe.connections, (std::vector<int>{2, 0}));
}

TEST_F(StraightLevel, TheGraphEndsAtTheBoardsEdgesAndAtEmptyCells) {
  struct Case {
    int column, row, direction;
    std::optional<std::pair<int, int>> next;
  };
  // From (0, 0), direction 1 leads to a cell on the board that holds no tile, while 2 and 3 leave
  // the board. Directions 4 and -1 are out of range and also give null. The neighbour is found by
  // position alone: (1, 0) finds the start in direction 2 although its own pipe opens only to 1
  // and 3.
  const Case cases[] = {
      {0, 0, 0, std::pair{1, 0}}, {0, 0, 2, std::nullopt}, {0, 0, 3, std::nullopt}, {0, 0, 1, std::nullopt},
      {3, 3, 0, std::nullopt},    {3, 3, 1, std::nullopt}, {3, 3, 2, std::nullopt}, {1, 0, 2, std::pair{0, 0}},
      {1, 0, 4, std::nullopt},    {1, 0, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " d" + std::to_string(c.direction));
    Node* next = Manager().getNextNode(NodeAt(c.column, c.row), c.direction);
    if (!c.next) {
      EXPECT_EQ(next, nullptr);
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::pair(next->column, next->row), *c.next);
  }
}

TEST_F(StraightLevel, ADoubleTapOnATurningTileTurnsItOnce) {
  // Without a settling time the tap lasts two frames, so the second one lands while the tile is
  // still turning.
  Tap(1, 0, 0);
  Tap(1, 0, 0);  // within the tenth of a second the turn takes
  // Waits long enough for a queued second turn to show; that would leave {3, 1} and an angle of
  // half a turn.
  t.Wait(0.3);
  EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int>{2, 0}));
  EXPECT_FLOAT_EQ(TileObject(1, 0).transform().localEulerAngles().z, -90);
}

// ---- the trace

class FirstSideLevel : public PipeLevel {
 protected:
  // The start opens to the next column and the next row; only the first feeds the flow.
  FirstSideLevel()
      : PipeLevel(Layout({Start(0, 0, {0, 1}), Pipe(1, 0, {2, 0}), Goal(2, 0, {2}), Pipe(0, 1, {3, 1}),
                          Pipe(0, 2, {3}), Pipe(3, 3, {0})})) {}
};

TEST_F(FirstSideLevel, OnlyTheStartsFirstSideFeedsTheFlow) {
  // This tile stands apart from the line, so turning it starts a trace without changing the path.
  Tap(3, 3);  // any turn traces the flow
  EXPECT_TRUE(NodeAt(1, 0).connected);
  EXPECT_TRUE(NodeAt(2, 0).connected);
  EXPECT_FALSE(NodeAt(0, 1).connected) << "reached only through the start's second side";
  EXPECT_FALSE(NodeAt(0, 2).connected);
  // The trace also swaps the sprites: a tile the flow reaches gets the lit picture, and a straight
  // beside the flow keeps the plain one.
  EXPECT_EQ(TileObject(1, 0).GetComponent<engine::SpriteRenderer>()->sprite()->name, "pipe_straight_lit");
  EXPECT_EQ(TileObject(0, 1).GetComponent<engine::SpriteRenderer>()->sprite()->name, "pipe_straight");
  EXPECT_TRUE(Manager().levelCompleted());
}

class LoopLevel : public PipeLevel {
 protected:
  // The flow enters a ring of four corners; it goes round once and stops at the lit tile.
  LoopLevel()
      : PipeLevel(Layout({Start(0, 0, {0}), Pipe(1, 0, {2, 0, 1}), Pipe(2, 0, {2, 1}), Pipe(2, 1, {3, 2}),
                          Pipe(1, 1, {0, 3, 1}), Goal(1, 2, {3}), Pipe(3, 3, {1})})) {}
};

// The flow enters (1, 0), goes on through (2, 0), (2, 1) and (1, 1), and from there opens both
// back to (1, 0) and down to the goal at (1, 2). It must stop at the lit tile, or the trace would
// not end, and still follow the other branch, or the goal would stay dark.
TEST_F(LoopLevel, AFlowThatLoopsBackStopsAtTheLitTile) {
  Tap(3, 3);
  for (auto [c, r] : {std::pair{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}}) EXPECT_TRUE(NodeAt(c, r).connected) << c << "," << r;
  // Being the tile that was tapped does not light it; only the flow does.
  EXPECT_FALSE(NodeAt(3, 3).connected);
  EXPECT_TRUE(Manager().levelCompleted());
}

class FixedLevel : public PipeLevel {
 protected:
  // The fixed pipe already lies along the flow, and the one at (2, 0) stands across it, one turn
  // short of the goal.
  FixedLevel() : PipeLevel(Layout({Start(0, 0, {0}), Pipe(1, 0, {2, 0}, true), Goal(3, 0, {2}), Pipe(2, 0, {1, 3})})) {}
};

TEST_F(FixedLevel, AFixedTileDoesNotTurnButReplaysTheSoundAndTheTrace) {
  auto& sound = *(*pipes::SoundManager::instance)->moveTileSound;
  // Compared as a difference, since the sound may have played before this point.
  const int plays = sound.playCount();
  EXPECT_FALSE(NodeAt(1, 0).connected) << "nothing is traced before the first turn";
  Tap(1, 0);
  EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int>{2, 0}));
  EXPECT_FLOAT_EQ(TileObject(1, 0).transform().localEulerAngles().z, 0);
  EXPECT_EQ(sound.playCount(), plays + 1);
  EXPECT_TRUE(NodeAt(1, 0).connected);
  // The flow now reaches the fixed tile but is blocked at (2, 0), whose sides are 1 and 3.
  EXPECT_FALSE(Manager().levelCompleted());
  Tap(2, 0);
  EXPECT_TRUE(Manager().levelCompleted());
}

class NoGoalLevel : public PipeLevel {
 protected:
  // With no goal on the board there is none left to reach, so the first trace counts as a solve
  // whatever it lights.
  NoGoalLevel() : PipeLevel(Layout({Start(0, 0, {0}), Pipe(1, 0, {1}), Pipe(2, 2, {1, 3})})) {}
};

TEST_F(NoGoalLevel, IsSolvedByTheFirstTurnThenLooseTilesFallAndTheDialogFollows) {
  EXPECT_EQ(engine::Camera::main()->backgroundColor.a, 1) << "the level's own camera colour";
  Tap(2, 2, 0);
  // Lets the turn end and the solve happen, yet stays well inside the 1.5 s before the dialog.
  t.Wait(0.2);
  EXPECT_TRUE(Manager().levelCompleted());
  // Level1 is level 1 of pack 1, so solving it opens level 2.
  EXPECT_EQ(engine::prefs().GetInt("LP1_level-2"), 1);
  auto* loose = TileObject(2, 2).GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->bodyType(), engine::BodyType2D::Dynamic);
  // The solve gives the fixed start a body too, but a kinematic one, which gravity does not move.
  EXPECT_EQ(TileObject(0, 0).GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType2D::Kinematic);
  EXPECT_FALSE(Showing("Canvas/LevelCompletedDialog"));
  // Together with the 0.2 s above this makes 1.8 s since the tap, past the dialog's delay.
  t.Wait(1.6);
  EXPECT_TRUE(Showing("Canvas/LevelCompletedDialog"));
  // Presses are ignored once solved.
  Tap(1, 0);
  // A turn would have made this {2}.
  EXPECT_EQ(NodeAt(1, 0).connections, (std::vector<int>{1}));
  t.Wait(5);
  // The falling tile comes to rest exactly at the floor height, and its body is removed there, so
  // it does not go on falling for as long as the scene lives.
  EXPECT_FLOAT_EQ(TileObject(2, 2).transform().position().y, pipes::Tile::kFallFloor);
  EXPECT_EQ(TileObject(2, 2).GetComponent<engine::Rigidbody2D>(), nullptr);
}

class OutsideLevel : public PipeLevel {
 protected:
  // Columns run from 0 to 3, so column 4 is just outside. The other tiles form the straight level
  // again, which shows that dropping one tile leaves the rest playable.
  OutsideLevel() : PipeLevel(Layout({Start(0, 0, {0}), Pipe(1, 0, {1, 3}), Goal(2, 0, {2}), Pipe(4, 1, {0, 2})})) {}
};

TEST_F(OutsideLevel, ATileOutsideTheMapIsNamedAndLeftOut) {
  EXPECT_TRUE(t.Logged("Pipe tile Tile_4_1 at (4, 1) lies outside the board; left out"));
  Tap(1, 0);
  EXPECT_TRUE(Manager().levelCompleted());
}

// ---- the puzzle's own levels

class GeneratedLevels : public PipesScene {};

TEST_F(GeneratedLevels, EveryLevelIsSolvedByItsSolution) {
  for (auto [pack, level] : {std::pair{1, 1}, {1, 7}, {2, 5}, {3, 40}}) {
    SCOPED_TRACE(std::to_string(pack) + "/" + std::to_string(level));
    // Generated here separately from the scene's own board. The taps fit only because the same
    // pack and level give the same layout each time.
    const auto layout = pipes::GenerateLayout(pack, level);
    EXPECT_EQ(layout.columns, pipes::SideOfPack(pack));
    int goals = 0;
    // The flag adds 0 or 1, so the sum counts the goals.
    for (const auto& tile : layout.tiles) goals += tile.goal;
    EXPECT_GE(goals, 1);
    EXPECT_LE(goals, 3);
    Open(pipes::LevelKey("LP", pack, level));
    t.Wait(1);
    // The level must open unsolved, or the check after the taps would prove nothing.
    EXPECT_FALSE(Manager().levelCompleted());
    Solve(layout);
    EXPECT_TRUE(Manager().levelCompleted());
  }
}

TEST_F(GeneratedLevels, TheTenthLevelOfTheChainEndsWithTheGameOverDialog) {
  // The last scene of the chain stands for pack 1, level 10. It has no next level to offer, so a
  // different dialog ends it.
  Open("Level10");
  t.Wait(1);
  Solve(pipes::GenerateLayout(1, 10));
  t.Wait(2);
  EXPECT_TRUE(Showing("Canvas/LevelCompletedGameOver"));
  EXPECT_FALSE(Showing("Canvas/LevelCompletedDialog"));
}

}  // namespace
}  // namespace pipes_test
