/*
 * Keeps one UIManager, removing only a duplicate's component, and freezes scaled game time at game
 * over.
 */
#include "shell/ui_manager.hpp"

#include "engine/core/run.hpp"

void UIManager::Start() {
  if (!engine::ClaimFirst(instance, *this) && *instance != this) engine::run().Destroy(*this);
}

void UIManager::GameOverScreen() { engine::run().clock().timeScale = 0; }
