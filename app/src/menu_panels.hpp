#pragma once
// The main menu's panels (menu_panels.cpp): the home stage panel with its cache controls, the
// parental gate with its links, the rating popup that the rating prompt shows, and the profile.
//   StageBox/...            StageBoxManager: stage totals, badges/Badge0..8, forceUpdate,
//                           appMessage, feedbackBox, feedbackReceived, failedDelete, CacheButtons/<operation>
//   ParentLock/...          ParentLock: ParentLockObj/QuestionText, ParentLockObj/Answer1..10,
//                           ParentLockObj/CloseButton, Links/StorePage
//   RatingPrompt/StarsPopup the popup, once the rating prompt shows it: starsHolder/Star_0..4/Lit,
//                           send, NotNow, Never
//   Profile/...             AvatarManager: menuButtons/mainButton opens Profile/avatarMenu and
//                           hides menuButtons (with menuButtons/topLogo and menuButtons/settingAvatar)
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace app {

void AddMenuPanels(engine::Scene& scene, engine::GameObject& menuButtons);

}  // namespace app
