#pragma once
// An outline effect on a UI text or picture, as a model: the colour it draws the outline in.
#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
};

}  // namespace engine
