#pragma once
// The painting board of the six painting scenes, as the colouring book finds it:
//   main_camera                         the board faces it
//   PaintingBoard                       ColoringBookManager, its renderer and (made at start) its quad
//   UIMesh/Tools/<tool>                 Pencil, Bucket, Brush, Undo, Redo, Clear, Theme, Screenshot,
//                                       TargetSheet, Home
//   UIMesh/PanelColors0/Swatch0..11     ButtonScript swatches of the theme
//   UIMesh/PanelColors1/Pencil0..5      the pencil strip (ColorPad.AnimManager)
//   UIMesh/Colliders/<column>           boxes in front of the board, so a finger on a control
//                                       paints nothing
// The AR scenes add their switch buttons under UIMesh (and a collider for them).
#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/scene/scene.hpp"

namespace app {

struct PaintingBoard {
  engine::GameObject& camera;
  engine::GameObject& board;
  engine::GameObject& uiMesh;
  ColoringBookManager& book;
};

PaintingBoard AddPaintingBoard(engine::Scene& scene);
// A box in front of the board over the screen rectangle (fractions of the screen, from the
// lower left).
void AddControlCollider(engine::GameObject& uiMesh, const char* name, engine::Rect screen);

}  // namespace app
