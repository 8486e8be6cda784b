#pragma once
// The pieces the zone menu and hub scene builders make their screens of.
#include <string>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace zones::pieces {

inline engine::GameObject& Child(engine::GameObject& parent, std::string name) {
  return parent.scene().CreateObject(std::move(name), parent);
}

inline engine::GameObject& Hidden(engine::Scene& scene, std::string name) {
  auto& object = scene.CreateObject(std::move(name));
  object.SetActive(false);
  return object;
}

inline engine::Button& AddButton(engine::GameObject& object) {
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

inline engine::Text& AddText(engine::GameObject& parent, std::string name, std::string text) {
  auto& label = Child(parent, std::move(name)).AddComponent<engine::Text>();
  label.text = std::move(text);
  return label;
}

// A "CloseButton" child that hides `panel`; the button, for more bindings.
inline engine::Button& AddCloseButton(engine::GameObject& panel) {
  engine::Ref<engine::GameObject> shown(panel);
  auto& button = AddButton(Child(panel, "CloseButton"));
  button.AddListener([shown] {
    if (shown) shown->SetActive(false);
  });
  return button;
}

// A hidden panel `name` whose "DownloadButton" calls `operation` on `target`, with a close button.
inline engine::GameObject& AddPrompt(engine::Scene& scene, std::string name, const engine::Ref<engine::Behaviour>& target,
                                     std::string operation) {
  auto& prompt = Hidden(scene, std::move(name));
  AddButton(Child(prompt, "DownloadButton")).Bind(target, std::move(operation));
  AddCloseButton(prompt);
  return prompt;
}

}  // namespace zones::pieces
