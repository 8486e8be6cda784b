#pragma once
// The menu's building blocks, shared by the files that build its panels.
#include <string_view>

#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"

namespace app {

engine::GameObject& HiddenObject(engine::Scene& scene, const char* name);
// An image that takes presses, and the button on it.
engine::Button& AddButton(engine::GameObject& object);
engine::Button& ButtonUnder(engine::GameObject& parent, std::string_view name);
engine::Text& TextUnder(engine::GameObject& parent, std::string_view name);
// The how-to video panel "VideoCanvas" and its opener (howto_video.cpp).
void AddHowToVideo(engine::Scene& scene);
// The version label, the notch layouts and the animated menu button (menu_labels.cpp).
void AddMenuLabels(engine::Scene& scene);

}  // namespace app
