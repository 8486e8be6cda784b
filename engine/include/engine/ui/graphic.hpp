#pragma once
// What every UI picture and label shares: a colour (with alpha), whether it takes UI hits, and an
// enabled switch. A graphic that is disabled or takes no hits is passed over by the UI hit test.
#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;  // catches touches, so nothing behind it can be pressed
  bool enabled = true;
};

}  // namespace engine
