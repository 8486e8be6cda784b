/*
 * Gives screen orientations their names and tells the landscape ones apart.
 */
#include "engine/scene/screen.hpp"

namespace engine {

std::string_view OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait-upside-down";
    case ScreenOrientation::LandscapeLeft: return "landscape-left";
    case ScreenOrientation::LandscapeRight: return "landscape-right";
    case ScreenOrientation::AutoRotation: return "auto";
  }
  // Reached only by a value outside the cases above, such as one cast from an integer.
  return "portrait";
}

bool Screen::landscape() const {
  // AutoRotation counts as not landscape.
  return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace engine
