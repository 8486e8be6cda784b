#pragma once
// A light as a model: what lights the scene, in which colour and how strongly.
#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };

class Light : public Component {
 public:
  bool enabled = true;
  LightType type = LightType::Point;
  Color color;
  float intensity = 1;
};

}  // namespace engine
