#pragma once
// Small pieces the menu's builders put together: hidden objects, buttons under a parent, buttons
// that show or hide an object.
#include <string>
#include <string_view>

#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui_image.hpp"

namespace app {

inline engine::GameObject& HiddenObject(engine::Scene& scene, const char* name) {
  auto& object = scene.CreateObject(name);
  object.SetActive(false);
  return object;
}

inline engine::Button& AddButton(engine::GameObject& object) {
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

inline engine::Button& ButtonUnder(engine::GameObject& parent, std::string_view name) {
  return engine::parts::ButtonOn(parent, std::string(name));
}

inline engine::Text& TextUnder(engine::GameObject& parent, const std::string& name, std::string text = "") {
  return engine::parts::TextOn(parent, name, std::move(text));
}

inline void ShowOnPress(engine::Button& button, engine::GameObject& shown, bool show) {
  button.AddListener([object = engine::Ref<engine::GameObject>(shown), show] {
    if (object) object->SetActive(show);
  });
}

}  // namespace app
