#pragma once
// The rectangle a paddle (or the computer's half) keeps to, in world coordinates.
#include "engine/scene/game_object.hpp"
#include "engine/core/vector.hpp"

class Boundary {
 public:
  Boundary(float up, float down, float left, float right) : Up(up), Down(down), Left(left), Right(right) {}

  // From a holder's four markers in child order: Up = y of 0, Down = y of 1, Left = x of 2,
  // Right = x of 3. A missing holder or one with fewer markers limits nothing (logged as an error).
  static Boundary Read(const engine::GameObject* holder);

  engine::Vector2 Clamp(engine::Vector2 point) const;

  float Up, Down, Left, Right;
};
