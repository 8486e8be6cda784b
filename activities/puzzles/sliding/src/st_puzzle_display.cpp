/*
 * Runs one sliding board from creation to completion: enabling it builds the tiles, a coroutine
 * mixes them, and a second coroutine then watches for the solved state. The tile arrays stay
 * indexed by home cell, while each tile's GridLocation records where it stands now. A slide
 * therefore swaps the GridLocation of two tiles and leaves the arrays alone. The mix uses the
 * tiles' own move, so it can reach only solvable layouts.
 */
#include "sliding/st_puzzle_display.hpp"

#include <cstdio>

#include "engine/core/run.hpp"
#include "engine/render/renderer.hpp"
#include "sliding/sliding_audio.hpp"
#include "sliding/st_puzzle_tile.hpp"

namespace PuzzleImage {

namespace {

constexpr double kBeforeEmptySlotSeconds = 1;
constexpr double kBeforeMixSeconds = 1;
constexpr float kTileSpan = 10;  // added to the separation: the board's side in local units
const engine::Vector3 kTileTurn{90, -180, 0};
// Where the empty slot is looked for, in this order: previous column, next column, previous row, next row.
constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

void ST_PuzzleDisplay::OnEnable() {
  Complete = false;
  CreatePuzzleTiles();
  StartCoroutine(JugglePuzzle());
}

// Reapplied each frame, so a change to PuzzlePosition or PuzzleScale takes effect at once and a
// position set directly on the transform does not last.
void ST_PuzzleDisplay::Update() {
  transform().SetLocalPosition(PuzzlePosition);
  transform().SetLocalScale(PuzzleScale);
}

void ST_PuzzleDisplay::OnDisable() {
  for (auto* child : transform().children()) engine::run().Destroy(child->gameObject());
}

// Cells are centred on the origin. With Width 3 and a separation of 0.5, k is 10.5 and columns 0,
// 1 and 2 lie at x = -3.5, 0 and 3.5.
engine::Vector3 ST_PuzzleDisplay::CellPosition(int column, int row) const {
  const float k = SeperationBetweenTiles + kTileSpan;
  const engine::Vector3 scale{1.f / static_cast<float>(Width), 1, 1.f / static_cast<float>(Height)};
  const float x = ((static_cast<float>(column) + 0.5f) * scale.x - static_cast<float>(Width) * 0.5f * scale.x) * k;
  const float z = k * ((static_cast<float>(row) + 0.5f) * scale.z - scale.z * static_cast<float>(Height) * 0.5f);
  return {x, 0, z};
}

void ST_PuzzleDisplay::CreatePuzzleTiles() {
  TileDisplayArray.assign(static_cast<std::size_t>(Width),
                          std::vector<engine::Ref<engine::GameObject>>(static_cast<std::size_t>(Height)));
  tiles_.assign(static_cast<std::size_t>(Width), std::vector<engine::Ref<ST_PuzzleTile>>(static_cast<std::size_t>(Height)));
  DisplayPositions.clear();
  Scale = {1.f / static_cast<float>(Width), 1, 1.f / static_cast<float>(Height)};
  // The last row comes first, which fixes the order of DisplayPositions: on a 3 x 3 board index 0
  // is cell (0, 2) and index 8 is cell (2, 0).
  for (int row = Height - 1; row >= 0; --row)
    for (int column = 0; column < Width; ++column) CreateTile(column, row);
}

void ST_PuzzleDisplay::CreateTile(int column, int row) {
  Position = CellPosition(column, row);
  DisplayPositions.push_back(Position);
  auto& object = engine::run().Instantiate(Tile);
  object.name = "Tile_" + std::to_string(column) + "_" + std::to_string(row);
  object.transform().SetLocalScale(Scale);
  object.transform().SetPosition({});
  object.transform().SetEulerAngles(kTileTurn);
  object.transform().SetParent(&transform(), true);
  TileDisplayArray[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = &object;

  auto* tile = object.GetComponent<ST_PuzzleTile>();
  tiles_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = tile;
  // Both cells start equal; slides change only GridLocation, so ArrayLocation remains the home to
  // compare with.
  tile->ArrayLocation = tile->GridLocation = {static_cast<float>(column), static_cast<float>(row)};
  tile->LaunchPositionCoroutine(Position);

  // Each tile shows its own slice of the picture.
  auto material = std::make_shared<engine::Material>(PuzzleShader);
  material->SetMainTexture(PuzzleImage);
  // On a 3 x 3 board tile (2, 1) starts at two thirds across and one third up the texture. The
  // offset differs per tile, which is why each needs its own material.
  material->SetMainTextureOffset({static_cast<float>(column) / static_cast<float>(Width),
                                  static_cast<float>(row) / static_cast<float>(Height)});
  material->SetMainTextureScale({1.f / static_cast<float>(Width), 1.f / static_cast<float>(Height)});
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->SetMaterial(material);
}

ST_PuzzleTile* ST_PuzzleDisplay::TileAt(int column, int row) const {
  if (column < 0 || column >= Width || row < 0 || row >= Height) return nullptr;
  // Before the first enable the array is empty, so a lookup gives null instead of indexing out of
  // range.
  if (tiles_.size() != static_cast<std::size_t>(Width)) return nullptr;
  return tiles_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].Get();
}

// Searches all tiles, because the arrays are not reordered when tiles move. Exact float comparison
// works here, as the coordinates are small whole numbers.
ST_PuzzleTile* ST_PuzzleDisplay::OccupantOf(int column, int row) const {
  const engine::Vector2 cell{static_cast<float>(column), static_cast<float>(row)};
  for (int r = Height - 1; r >= 0; --r)
    for (int c = 0; c < Width; ++c)
      if (auto* tile = TileAt(c, r); tile && tile->GridLocation == cell) return tile;
  return nullptr;
}

std::string ST_PuzzleDisplay::MovesText(int count) {
  char digits[16];
  // Three digits are a minimum, not a limit: 7 gives 007 and 1000 stays 1000.
  std::snprintf(digits, sizeof digits, "%03d", count);
  return std::string("Moves : ") + digits;
}

void ST_PuzzleDisplay::SetMovesTexts(const std::string& text) {
  if (movesText) movesText->text = text;
  if (movesGameScreenText) movesGameScreenText->text = text;
}

// Asking for a target also makes the move: it counts the slide, relaunches the slot and swaps the
// cells. The caller must send the tile to the returned position, since the tile's own target is
// not changed here. With the slot at (0, 0) and the tile at (1, 0), the first neighbour matches
// and the two trade cells. Without an adjacent slot nothing changes and no move is counted.
engine::Vector3 ST_PuzzleDisplay::GetTargetLocation(ST_PuzzleTile& tile) {
  const int x = static_cast<int>(tile.GridLocation.x);
  const int y = static_cast<int>(tile.GridLocation.y);
  for (const auto& [dx, dy] : kNeighbours) {
    const int column = x + dx, row = y + dy;
    if (column < 0 || column >= Width || row < 0 || row >= Height) continue;
    auto* empty = OccupantOf(column, row);
    if (!empty || empty->Active) continue;
    *moves += 1;
    SetMovesTexts(MovesText(*moves));
    // Saved before the slot is relaunched, which gives it a new target.
    const engine::Vector3 slotTarget = empty->TargetPosition;
    const engine::Vector2 slotCell = empty->GridLocation;
    empty->LaunchPositionCoroutine(tile.TargetPosition);
    empty->GridLocation = tile.GridLocation;
    tile.GridLocation = slotCell;
    return slotTarget;
  }
  return tile.TargetPosition;
}

engine::Routine ST_PuzzleDisplay::JugglePuzzle() {
  co_await engine::WaitSeconds{kBeforeEmptySlotSeconds};
  // Home cell (0, 0) supplies the slot on each board, whatever its size.
  if (auto* slot = TileAt(0, 0)) slot->Active = false;
  co_await engine::WaitSeconds{kBeforeMixSeconds};
  for (int pass = 0; pass < kMixPasses; ++pass) {
    for (int row = 0; row < Height; ++row) {
      for (int column = 0; column < Width; ++column) {
        // Tiles are asked in home-cell order wherever they stand now, and one with no slot beside
        // it stays put. A 3 x 3 board makes 180 requests, so its mix takes at least 3.6 seconds.
        if (auto* tile = TileAt(column, row)) tile->ExecuteAdditionalMove();
        // Slides of the mix are counted like the player's, so the display is put back to zero
        // after each request.
        SetMovesTexts(MovesText(0));
        co_await engine::WaitSeconds{kMixStepSeconds};
      }
    }
  }
  // Drops the count gathered by the mix before the player's slides matter. The completion check
  // starts only now, so the ordered board before the mix cannot count as a finish.
  moves = 0;
  StartCoroutine(CheckForComplete());
}

engine::Routine ST_PuzzleDisplay::CheckForComplete() {
  while (true) {
    if (Complete) {
      if (levelComplete) levelComplete->SetActive(true);
      if (auto* audio = SlidingAudio::instance->Get()) audio->levelCompleted();
      engine::Log("Puzzle Complete!");
      co_await engine::NextFrame{};
      co_return;
    }
    // Assumes success until a tile is found away from home; the slot is checked too. The result is
    // acted on at the top of the loop one frame later, and the coroutine then ends, so the panel
    // and sound come once per board.
    Complete = true;
    for (int column = 0; column < Width && Complete; ++column)
      for (int row = 0; row < Height; ++row)
        if (auto* tile = TileAt(column, row); tile && !tile->CorrectLocation) Complete = false;
    co_await engine::NextFrame{};
  }
}

}  // namespace PuzzleImage
