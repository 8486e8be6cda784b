#pragma once
// The menu's panels that their own files build.
#include "engine/scene/scene.hpp"

namespace app {

// The how-to video panel "VideoCanvas" and its opener (howto_video.cpp).
void AddHowToVideo(engine::Scene& scene);
// The version label, the notch layouts and the animated menu button (menu_labels.cpp).
void AddMenuLabels(engine::Scene& scene);

}  // namespace app
