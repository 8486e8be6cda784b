/*
 * Turns the places of four child markers into a rectangle and keeps points inside it.
 */
#include "air_hockey/boundary.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/run.hpp"

Boundary Boundary::Read(const engine::GameObject* holder) {
  if (!holder || holder->transform().childCount() < 4) {
    engine::LogError("A boundary holder needs four markers: Up, Down, Left, Right");
    // With Up and Right at the largest float and Down and Left at its negative, Clamp leaves every
    // finite point unchanged.
    constexpr float kFar = std::numeric_limits<float>::max();
    return {kFar, -kFar, -kFar, kFar};
  }
  const auto& t = holder->transform();
  // Markers are taken by child index, not by name, so their order must hold.
  return {t.GetChild(0).position().y, t.GetChild(1).position().y, t.GetChild(2).position().x,
          t.GetChild(3).position().x};
}

engine::Vector2 Boundary::Clamp(engine::Vector2 point) const {
  return {std::clamp(point.x, Left, Right), std::clamp(point.y, Down, Up)};
}
