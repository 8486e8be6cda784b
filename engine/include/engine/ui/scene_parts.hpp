#pragma once
// The small pieces scene builders put together: a named child, a label, a button with its
// picture. One set for every builder, so a scene's objects are made the same way everywhere.
#include <string>
#include <utility>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine::parts {

inline GameObject& Child(GameObject& parent, std::string name, bool active = true) {
  auto& child = parent.scene().CreateObject(std::move(name), parent);
  child.SetActive(active);
  return child;
}

inline Text& TextOn(GameObject& parent, std::string name, std::string text = {}) {
  auto& label = Child(parent, std::move(name)).AddComponent<Text>();
  label.text = std::move(text);
  return label;
}

inline Button& ButtonOn(GameObject& parent, std::string name) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<Image>();
  return object.AddComponent<Button>();
}

}  // namespace engine::parts
