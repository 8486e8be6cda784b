#include "shell/parent_lock_panel.hpp"

#include <string>

#include "engine/ui/scene_parts.hpp"

namespace {

constexpr int kAnswers = 10;
constexpr const char* kNumberWords[kAnswers] = {"one", "two", "three", "four", "five",
                                                 "six", "seven", "eight", "nine", "ten"};

}  // namespace

ParentLock& AddParentLockPanel(engine::Scene& scene) {
  auto& root = scene.CreateObject("ParentLock");
  auto& gate = root.AddComponent<ParentLock>();
  auto& panel = engine::parts::Child(root, "ParentLockObj", false);
  gate.ParentLockObj = &panel;
  gate.QuestionText = &engine::parts::TextOn(panel, "QuestionText", "");
  for (int answer = 1; answer <= kAnswers; ++answer) {
    auto& button = engine::parts::ButtonOn(panel, "Answer" + std::to_string(answer));
    engine::parts::TextOn(button.gameObject(), "Label", std::to_string(answer));
    gate.Buttons.push_back(&button);
    gate.Numbers.emplace_back(kNumberWords[answer - 1]);
  }
  engine::parts::ButtonOn(panel, "CloseButton").Bind(&gate, "CloseLock");
  return gate;
}
