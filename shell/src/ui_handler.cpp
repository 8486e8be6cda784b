/*
 * Toggles the menu, with menuBool true while it is open, and plays the matching button and entry
 * animations.
 */
#include "shell/ui_handler.hpp"

void UiHandler::Start() { menuBool = false; }

void UiHandler::MenuHandler() {
  const bool closing = menuBool;
  if (menuAnimator) menuAnimator->Play(closing ? "ButtonSquishMenuClose" : "ButtonSquishMenu");
  for (auto& entry : insideMenu)
    if (entry) entry->Play(closing ? "RideOut" : "RideIn");
  menuBool = !closing;
}

void UiHandler::SquishButton(engine::Animator& button) { button.Play("ButtonSquish"); }
