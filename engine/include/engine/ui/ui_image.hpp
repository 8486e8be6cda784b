#pragma once
// A UI image as a model: its sprite name, colour (with alpha) and whether it catches touches.
#include <string>

#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class Image : public Component {
 public:
  std::string sprite;
  Color color;
  bool raycastTarget = true;  // catches touches, so nothing behind it can be pressed
  float fillAmount = 1;
};

}  // namespace engine
