#pragma once
// The menu button that opens and closes the menu's entries with squish and ride animations.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator.hpp"

class UiHandler : public engine::Script<UiHandler> {
 public:
  engine::Ref<engine::Animator> menuAnimator;
  std::vector<engine::Ref<engine::Animator>> insideMenu;
  bool menuBool = false;  // open

  void Start() override;
  void MenuHandler();
  void SquishButton(engine::Animator& button);

  static void Describe(engine::ClassBuilder<UiHandler>& c) {
    c.Name("UiHandler").Method("MenuHandler", &UiHandler::MenuHandler);
  }
};
