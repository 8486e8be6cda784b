#pragma once
// What every model item's scene carries beside its model and viewer: fingers on the model (with a
// selection marker where the model must be tapped first), the controls that fade when idle, a
// three-page help that closes itself, and the controls kept clear of a notch. Below the scene's
// root, named as the fields that hold them:
//   dropObject/resetObject0       TouchController, a BoxCollider, and SelectObject (AR form)
//   scan                          AutoHideUI over the viewer's controls
//   tutorial                      TutorialManager and SlideMenu: pages0..2, prevButton, nextButton,
//                                 CloseButton
//   NotchHandlerAR                its buttons are the scan group
#include "engine/scene/game_object.hpp"

namespace zones {

inline constexpr float kControlsIdleSeconds = 3;
inline constexpr int kTutorialPages = 3;

// Adds them to an item scene that the placement content already built below `root`.
void AddItemSceneControls(engine::GameObject& root, bool ar);

}  // namespace zones
