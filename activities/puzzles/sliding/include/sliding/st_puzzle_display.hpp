#pragma once
// The sliding board of one level: it cuts the picture into tiles when enabled, mixes them by
// sliding (always the same 20 passes, no randomness) and shows the completion panel once every
// tile is home. Disabling it destroys the tiles.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/texture2d.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/ui.hpp"

namespace PuzzleImage {

class ST_PuzzleTile;

class ST_PuzzleDisplay : public engine::Script<ST_PuzzleDisplay> {
 public:
  static constexpr int kMixPasses = 20;
  static constexpr double kMixStepSeconds = 0.02;

  // Slides made since the mix ended, shared by every board of the scene.
  inline static engine::Static<int> moves;

  engine::TextureRef PuzzleImage;
  int Height = 3, Width = 3;
  engine::Vector3 PuzzleScale{1, 1, 1};
  engine::Vector3 PuzzlePosition;
  float SeperationBetweenTiles = 0.5f;
  std::string Tile;  // the tile template's name
  engine::Shader PuzzleShader;
  // [column][row], tiles by identity, never reordered.
  std::vector<std::vector<engine::Ref<engine::GameObject>>> TileDisplayArray;
  std::vector<engine::Vector3> DisplayPositions;
  engine::Vector3 Scale, Position;
  bool Complete = false;
  engine::Ref<engine::GameObject> levelComplete;
  engine::Ref<engine::Text> movesText, movesGameScreenText;
  engine::Ref<engine::GameObject> pauseButton;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // Where `tile` goes: the empty slot's place when it is a neighbour (the slot takes the tile's),
  // else its own target.
  engine::Vector3 GetTargetLocation(ST_PuzzleTile& tile);
  // The cell's centre in the board's local space.
  engine::Vector3 CellPosition(int column, int row) const;
  ST_PuzzleTile* TileAt(int column, int row) const;  // by home cell
  // The "Moves : 007" text of a count.
  static std::string MovesText(int count);

  static void Describe(engine::ClassBuilder<ST_PuzzleDisplay>& c) { c.Name("ST_PuzzleDisplay"); }

 private:
  void CreatePuzzleTiles();
  void CreateTile(int column, int row);
  ST_PuzzleTile* OccupantOf(int column, int row) const;  // by the cell it stands in now
  void SetMovesTexts(const std::string& text);
  engine::Routine JugglePuzzle();
  engine::Routine CheckForComplete();

  // The tiles' scripts by home cell, [column][row], as TileDisplayArray holds their objects: the mix
  // and the completion check look them up on every slide and frame.
  std::vector<std::vector<engine::Ref<ST_PuzzleTile>>> tiles_;
};

}  // namespace PuzzleImage
