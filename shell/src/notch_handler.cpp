/*
 * Shows one of two objects according to UserManager's notch flag, if a manager is live.
 */
#include "shell/notch_handler.hpp"

#include "identity/user_manager.hpp"

void NotchHandler::Start() {
  if (*UserManager::instance) SetNotch();
}

void NotchHandler::SetNotch() {
  const bool notch = *UserManager::notch;
  if (yesNotch) yesNotch->SetActive(notch);
  if (noNotch) noNotch->SetActive(!notch);
}
