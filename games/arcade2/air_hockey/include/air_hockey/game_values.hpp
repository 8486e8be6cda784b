#pragma once
// What outlives one visit of the air hockey scene: whether two people share the screen.
#include "engine/core/static.hpp"

class GameValues {
 public:
  inline static engine::Static<bool> IsMultiplayer{false};
};
