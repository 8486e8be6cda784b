/*
 * Registers an overlay that hides on Awake and appears on Show.
 */
#include "shell/loading_sreen.hpp"

void LoadingSreen::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void LoadingSreen::Show() {
  if (auto* overlay = Instance->Get()) overlay->gameObject().SetActive(true);
}
