/*
 * Builds the parent lock object tree in a scene and hands back its ParentLock component, already
 * wired. The panel holds an empty question text, ten numbered answer buttons and a close button;
 * ParentLock keeps pointers to these, so it relies on the scene keeping them alive.
 */
#include "shell/parent_lock_gate.hpp"

#include <string>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

constexpr int kAnswers = 10;
constexpr const char* kNumberWords[kAnswers] = {"one", "two", "three", "four", "five",
                                                 "six", "seven", "eight", "nine", "ten"};

engine::GameObject& Child(engine::GameObject& parent, std::string name) { return parent.scene().CreateObject(std::move(name), parent); }

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text) {
  auto& label = Child(parent, std::move(name)).AddComponent<engine::Text>();
  label.text = std::move(text);
  return label;
}

engine::Button& ButtonUnder(engine::GameObject& parent, std::string name) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

}  // namespace

ParentLock& BuildParentLockGate(engine::Scene& scene) {
  auto& root = scene.CreateObject("ParentLock");
  auto& gate = root.AddComponent<ParentLock>();
  auto& panel = Child(root, "ParentLockObj");
  // The panel sits on a child object, so hiding it leaves the root and its ParentLock component
  // active.
  panel.SetActive(false);
  gate.ParentLockObj = &panel;
  gate.QuestionText = &Label(panel, "QuestionText", "");
  for (int answer = 1; answer <= kAnswers; ++answer) {
    auto& button = ButtonUnder(panel, "Answer" + std::to_string(answer));
    Label(button.gameObject(), "Label", std::to_string(answer));
    gate.Buttons.push_back(&button);
    // Buttons and Numbers must grow together: index 2 holds the button labelled "3" and the word
    // "three".
    gate.Numbers.emplace_back(kNumberWords[answer - 1]);
  }
  ButtonUnder(panel, "CloseButton").Bind(gate, "CloseLock");
  return gate;
}
