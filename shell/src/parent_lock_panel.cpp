/*
 * Adds a hidden parent lock panel to a scene and returns the ParentLock component that refers to
 * its parts. Small helpers create the labels and buttons, and the builder then stores the pointers
 * in the component, which does not create these objects itself.
 */
#include "shell/parent_lock_panel.hpp"

#include <string>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

constexpr int kAnswers = 10;
constexpr const char* kNumberWords[kAnswers] = {"one", "two", "three", "four", "five",
                                                 "six", "seven", "eight", "nine", "ten"};

engine::Text& LabelUnder(engine::GameObject& parent, const std::string& name, std::string text) {
  auto& label = parent.scene().CreateObject(name, parent).AddComponent<engine::Text>();
  label.text = std::move(text);
  return label;
}

engine::Button& ButtonUnder(engine::GameObject& parent, const std::string& name) {
  auto& object = parent.scene().CreateObject(name, parent);
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

}  // namespace

ParentLock& AddParentLockPanel(engine::Scene& scene) {
  auto& root = scene.CreateObject("ParentLock");
  auto& gate = root.AddComponent<ParentLock>();
  auto& panel = scene.CreateObject("ParentLockObj", root);
  // Only the child panel is switched off; the root carrying the component stays active.
  panel.SetActive(false);
  gate.ParentLockObj = &panel;
  gate.QuestionText = &LabelUnder(panel, "QuestionText", "");
  for (int answer = 1; answer <= kAnswers; ++answer) {
    auto& button = ButtonUnder(panel, "Answer" + std::to_string(answer));
    LabelUnder(button.gameObject(), "Label", std::to_string(answer));
    gate.Buttons.push_back(&button);
    // The word list is zero-based while answers start at 1, so answer 10 reads entry 9, "ten", and
    // lands at the same index as its button.
    gate.Numbers.emplace_back(kNumberWords[answer - 1]);
  }
  ButtonUnder(panel, "CloseButton").Bind(gate, "CloseLock");
  return gate;
}
