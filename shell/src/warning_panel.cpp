/*
 * Stores the message on a hidden panel, provided Instance is set.
 */
#include "shell/warning_panel.hpp"

void WarningPanel::Init(std::string message) {
  if (!*Instance) return;
  gameObject().SetActive(false);
  if (messageTxt) messageTxt->text = std::move(message);
}
