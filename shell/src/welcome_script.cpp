/*
 * Pauses the background service when the welcome screen starts.
 */
#include "shell/welcome_script.hpp"

#include "shell/scr_orientation.hpp"

void WelcomeScript::Start() {
  if (auto* service = ScrOrientation::instance->Get()) service->PauseBG();
}
