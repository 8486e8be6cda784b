#pragma once
// The quiz menu's panels, its sounds on the quiz controller's object, and the templates the menus
// instantiate: category buttons, the gallery, the spinner, the popup window and its contents.
#include <string_view>

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/templates.hpp"

namespace PictureQuiz {

// The menu's `buttons` and `categories` panels under `canvas`, run by a MainMenuManager.
void BuildMenuPanels(engine::GameObject& canvas);
// The quiz's sounds beside its controller: one clip per effect, music and effects sources.
void AddQuizSounds(engine::GameObject& controllerObject);
// Once per run; a name registered already (by a test) is left as it is.
void RegisterMenuTemplates();
// The template of a popup window's content by its popup class ("AboutPopup").
inline constexpr std::string_view kPopupClasses[] = {"AboutPopup",       "SettingsPopup",  "PrivacyPopup",
                                                     "GdprConfirmPopup", "LanguagesPopup", "ErrorPopup"};

}  // namespace PictureQuiz
