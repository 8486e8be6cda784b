#pragma once
// How a scene carries a photo control: the control on an object named as its class, the scene's
// interface faded through a canvas group on `interfaceRoot`, a logo and the photo note beside it,
// a button under the interface that presses the control, and the parental gate's panel that every
// photo leaving the device passes:
//   <Class>/ScreenshotLogo (hidden), <Class>/photoPanel (hidden, its Text), <interfaceRoot>/<button>,
//   ParentLock/... (shell/parent_lock_panel.hpp), once per scene
#include <string>
#include <string_view>

#include "activities/photos/photo_control.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"

namespace ProofOfConcept {

// Fills the control's scene fields; returns the button, bound to `method` of the control.
engine::Button& AddPhotoParts(PhotoControl& control, engine::GameObject& interfaceRoot, std::string_view button,
                              std::string method);

template <class Control>
Control& AddPhotoControl(engine::GameObject& interfaceRoot, std::string_view button = "ScreenshotButton",
                         std::string method = "Take") {
  auto& control = interfaceRoot.scene().CreateObject(std::string(Control::kClassName)).template AddComponent<Control>();
  AddPhotoParts(control, interfaceRoot, button, std::move(method));
  return control;
}

}  // namespace ProofOfConcept
