#pragma once
// One tile of the sliding board: it eases to the cell it is sent to and knows its home cell.
#include "engine/core/behaviour.hpp"
#include "engine/core/vector.hpp"

namespace PuzzleImage {

class ST_PuzzleTile : public engine::Script<ST_PuzzleTile> {
 public:
  engine::Vector3 TargetPosition;  // in the board's local space
  bool Active = true;              // false for the empty slot
  bool CorrectLocation = false;
  engine::Vector2 ArrayLocation;   // home cell (column, row)
  engine::Vector2 GridLocation;    // the cell it occupies now

  void Awake() override;
  // A finger went down on the tile's collider: it asks the board for a move.
  void OnMouseDown() override;

  // A new target: the slide sound, and the easing starts over towards it.
  void LaunchPositionCoroutine(engine::Vector3 position);
  // The move a tap makes, without a tap (the mix).
  void ExecuteAdditionalMove();

  static void Describe(engine::ClassBuilder<ST_PuzzleTile>& c) {
    c.Name("ST_PuzzleTile").Method("ExecuteAdditionalMove", &ST_PuzzleTile::ExecuteAdditionalMove);
  }

 private:
  engine::Routine UpdatePosition();
  void Arrive();
  engine::RoutineHandle easing_{};
};

}  // namespace PuzzleImage
