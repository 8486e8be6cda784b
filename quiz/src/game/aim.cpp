/*
 * Moves an object without pause from one side of a rectangle to the next. OnStart must set the
 * bounds and speed first; Update then walks to the current point and, once there, asks
 * SetMovePoint for one on the following side.
 */
#include "quiz/game/aim.hpp"

#include <cmath>

#include "engine/core/run.hpp"

namespace PictureQuiz {

void Aim::OnStart(engine::Vector2 left, engine::Vector2 right, float aimSpeed) {
  leftBounds = left;
  rightBounds = right;
  // Dividing by 1.5 gives two thirds of the extent: a width of 6 gives 4.
  sideHalfSizeX = std::abs(right.x - left.x) / 1.5f;
  sideHalfSizeY = std::abs(right.y - left.y) / 1.5f;
  speed = aimSpeed;
  currentSide = kRight;
  SetMovePoint(kRight);
}

void Aim::SetMovePoint(int side) {
  auto& random = engine::run().random();
  const engine::Vector3 at = transform().position();
  const engine::Vector2 l = leftBounds, r = rightBounds;
  float x = at.x, y = at.y;
  if (side == kBottom || side == kTop) {
    y = side == kBottom ? l.y : r.y;
    // With bounds (0, 0) and (6, 6), leaving the top for the bottom picks x from 2 to 6; leaving
    // the bottom picks it from 0 to 4.
    const bool nearTop = std::abs(r.y - at.y) < std::abs(l.y - at.y);
    x = nearTop ? random.Range(r.x - sideHalfSizeX, r.x) : random.Range(l.x, l.x + sideHalfSizeX);
  } else {
    x = side == kRight ? r.x : l.x;
    const bool nearRight = std::abs(r.x - at.x) < std::abs(l.x - at.x);
    y = nearRight ? random.Range(l.y, l.y + sideHalfSizeY) : random.Range(r.y - sideHalfSizeY, r.y);
  }
  moveToPoint = {x, y, at.z};
}

void Aim::Update() {
  auto& t = transform();
  const engine::Vector3 at = t.position();
  // The exact comparison relies on MoveTowards landing on the target itself.
  if (at.x != moveToPoint.x || at.y != moveToPoint.y) {
    const auto step = static_cast<float>(speed * engine::run().clock().deltaTime);
    const engine::Vector2 next = engine::Vector2::MoveTowards({at.x, at.y}, {moveToPoint.x, moveToPoint.y}, step);
    t.SetPosition({next.x, next.y, at.z});
    return;
  }
  // Sides cycle through 1 to 4, with 4 followed by 1.
  currentSide = currentSide % 4 + 1;
  SetMovePoint(currentSide);
}

}  // namespace PictureQuiz
