#pragma once
// The size of a level's grid, on the object "Tiles". The editor's grid outline and painting
// brush (`TileBrush`) lay levels out and do nothing while the game runs.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/vector.hpp"
#include "engine/media/sprite.hpp"

namespace pipes {

class Board : public engine::Script<Board> {
 public:
  engine::Vector2 mapSize{4, 4};     // columns, rows
  engine::Vector2 tileSize{100, 100};  // pixels
  int pixelsToUnits = 100;

  static void Describe(engine::ClassBuilder<Board>& c) { c.Name("Board"); }
};

class TileBrush : public engine::Script<TileBrush> {
 public:
  engine::Vector2 brushSize;
  int tileID = 0;
  int column = 0, row = 0;
  engine::SpriteRef sprite;

  void UpdateBrush(engine::SpriteRef newSprite) { sprite = std::move(newSprite); }

  static void Describe(engine::ClassBuilder<TileBrush>& c) { c.Name("TileBrush"); }
};

}  // namespace pipes
