/*
 * Moves `buttons` along local x by kShift once, at start, when UserManager's instance and notch
 * are both set.
 */
#include "zones/notch_handler_ar.hpp"

#include "identity/user_manager.hpp"

void NotchHandlerAR::Start() {
  if (*UserManager::instance && *UserManager::notch) SetNotch();
}

void NotchHandlerAR::SetNotch() {
  if (!buttons) return;
  engine::Transform& t = buttons->transform();
  t.SetLocalPosition(t.localPosition() + engine::Vector3{kShift, 0, 0});
}
