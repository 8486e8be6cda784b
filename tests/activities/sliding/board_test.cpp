// The sliding board as the child meets it: the fixed mix, taps that slide or only sound, the move
// counter's text and the completion panel once every tile is home.
#include "sliding_fixture.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"

namespace sliding_test {
namespace {

struct Cell {
  int column, row;        // where the tile stands after the mix
  int homeColumn, homeRow;
};

// The 3 x 3 board after its mix, by cell; (0, 2) holds the empty slot, home (0, 0).
constexpr Cell kMixed3x3[] = {
    {0, 2, 0, 0}, {1, 2, 2, 0}, {2, 2, 1, 1},
    {0, 1, 0, 1}, {1, 1, 2, 1}, {2, 1, 2, 2},
    {0, 0, 0, 2}, {1, 0, 1, 0}, {2, 0, 1, 2},
};

TEST(SlidingMix, TheThreeByThreeMixMakesThirtySixSlides) { EXPECT_EQ(MixMoves(3).size(), 36u); }

TEST_F(SlidingScene, TheMixEndsInTheSameArrangementEveryTime) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int before = SlideSounds();
    PlayLevel(1);
    auto& board = Board(1);
    // Every tile's slide at creation, every tap of the mix, and the slot's half of each slide.
    EXPECT_EQ(SlideSounds() - before, 9 + 9 * 20 + 36);
    EXPECT_EQ(*ST_PuzzleDisplay::moves, 0);
    EXPECT_EQ(t->Find("Canvas/movesGameScreenText")->GetComponent<engine::Text>()->text, "Moves : 000");
    for (const Cell& cell : kMixed3x3) {
      const auto* tile = board.TileAt(cell.homeColumn, cell.homeRow);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->GridLocation, (engine::Vector2{float(cell.column), float(cell.row)}))
          << "home " << cell.homeColumn << "," << cell.homeRow;
      const auto position = board.transform().TransformPoint(board.CellPosition(cell.column, cell.row));
      EXPECT_LT((tile->transform().position() - position).magnitude(), 1e-3f);
    }
    EXPECT_FALSE(board.TileAt(0, 0)->Active);
    EXPECT_FALSE(Showing("Canvas/playButtons0/levelComplete"));
    // The next round's play hides the entry and shows it again: a new board, mixed the same way.
  }
}

TEST_F(SlidingScene, TheReversedMixSolvesTheBoardInThirtySixMoves) {
  PlayLevel(1);
  auto moved = MixMoves(3);
  std::reverse(moved.begin(), moved.end());
  for (int i = 0; i < static_cast<int>(moved.size()); ++i) {
    TapTile(moved[i].first, moved[i].second);
    if (i + 1 < static_cast<int>(moved.size())) {
      EXPECT_FALSE(Showing("Canvas/playButtons0/levelComplete")) << i;
    }
  }
  EXPECT_EQ(*ST_PuzzleDisplay::moves, 36);
  EXPECT_EQ(t->Find("Canvas/movesGameScreenText")->GetComponent<engine::Text>()->text, "Moves : 036");
  t.Wait(2);
  EXPECT_TRUE(Showing("Canvas/playButtons0/levelComplete"));
  EXPECT_TRUE(t.Logged("Puzzle Complete!"));
  EXPECT_EQ(t->Find("*/levelComplete/starsText")->GetComponent<engine::Text>()->text, "3 Stars");
  EXPECT_EQ((*SlidingAudio::instance)->gameAudio->lastOneShot(), "levelComplete");
}

TEST_F(SlidingScene, ATileAwayFromTheSlotOnlySounds) {
  PlayLevel(1);
  const int sounds = SlideSounds();
  TapTile(2, 1);  // at (1, 1): no neighbour of the slot at (0, 2)
  EXPECT_EQ(SlideSounds(), sounds + 1);
  EXPECT_EQ(*ST_PuzzleDisplay::moves, 0);
  EXPECT_EQ(Board(1).TileAt(2, 1)->GridLocation, (engine::Vector2{1, 1}));
}

TEST_F(SlidingScene, TapsDuringTheMixCountUntilItsEndResetsThem) {
  Press("Canvas/LevelList/selectButton");
  t.Wait(2.5);  // the slot is chosen and the mix runs
  TapTile(0, 1);
  TapTile(0, 2);
  t.Wait(6);
  EXPECT_EQ(*ST_PuzzleDisplay::moves, 0);
  EXPECT_EQ(t->Find("Canvas/movesGameScreenText")->GetComponent<engine::Text>()->text, "Moves : 000");
}

TEST(SlidingMovesText, PadsToThreeDigitsAndGrowsPastThem) {
  struct Case {
    int moves;
    const char* text;
  };
  for (const Case c : {Case{0, "Moves : 000"}, Case{7, "Moves : 007"}, Case{36, "Moves : 036"}, Case{1000, "Moves : 1000"}})
    EXPECT_EQ(ST_PuzzleDisplay::MovesText(c.moves), c.text);
}

TEST_F(SlidingScene, TheFourByFourLevelsCutTheirPictureInSixteenSlices) {
  engine::prefs().SetInt("Locks", 4);
  Handler().SetLocks();
  PlayLevel(4);
  auto& board = Board(4);
  EXPECT_EQ(board.Width, 4);
  auto* tile = board.TileAt(3, 1);
  auto* renderer = tile->gameObject().GetComponent<engine::Renderer>();
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), board.PuzzleImage);
  EXPECT_EQ(renderer->sharedMaterial()->mainTextureOffset(), (engine::Vector2{0.75f, 0.25f}));
  EXPECT_EQ(renderer->sharedMaterial()->mainTextureScale(), (engine::Vector2{0.25f, 0.25f}));
  EXPECT_EQ(board.PuzzleImage->width(), PuzzleImage::kPictureSide);
  // The slot is hidden and out of reach of fingers once it arrives.
  auto& slot = board.TileAt(0, 0)->gameObject();
  EXPECT_FALSE(slot.GetComponent<engine::Renderer>()->enabled);
  EXPECT_FALSE(slot.GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(MixMoves(4).size(), 40u) << "the four-by-four levels' star limits";
}

}  // namespace
}  // namespace sliding_test
