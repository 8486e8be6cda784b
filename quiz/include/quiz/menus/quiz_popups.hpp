#pragma once
// The content of each dialog of the quiz menus, shown through the popup controller: about,
// settings, privacy, consent, languages and the error popup. Each is found by its class name
// under the popup templates; its buttons are scene references on that template.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/menus/generic_popup.hpp"

namespace PictureQuiz {

class GenericPopupController;

// The quiz's popup controller (on the quiz controller's object), or none.
GenericPopupController* QuizPopups();
// Plays "blup" and opens the settings popup (colour `Normal`); after each change of its sound
// switches the combined sounds button `combined` follows them.
void OpenSettingsFollowedBy(engine::Ref<engine::Button> combined);
// Opens `address` in the system browser once a grown-up passed the parental gate.
void OpenLinkBehindGate(const std::string& address);

template <class Self>
class PopupScript : public engine::Script<Self>, public IGenericPopup {
 public:
  static void Describe(engine::ClassBuilder<Self>& c) { c.Name(std::string(Self::kTemplateName)); }
  LocalizationItemType title() const override { return Self::kTitle; }
  void OnOpen() override {}
  void OnClose() override {}
};

class AboutPopup : public PopupScript<AboutPopup> {
 public:
  static constexpr std::string_view kTemplateName = "AboutPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::about_button;
};

class SettingsPopup : public PopupScript<SettingsPopup> {
 public:
  static constexpr std::string_view kTemplateName = "SettingsPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::settings;

  engine::Ref<engine::Button> language, gdpr, googleplay, music, sounds;
  // `OnSoundsChange`: raised after the music or sounds switch changed.
  std::vector<std::function<void()>> OnSoundsChange;

  void OnOpen() override;

 private:
  engine::Routine HandleSounds();
  void RaiseSoundsChange();
};

class PrivacyPopup : public PopupScript<PrivacyPopup> {
 public:
  static constexpr std::string_view kTemplateName = "PrivacyPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::privacy;

  engine::Ref<engine::Button> policy, myData, ads;
  void OnOpen() override;
};

class GdprConfirmPopup : public PopupScript<GdprConfirmPopup> {
 public:
  static constexpr std::string_view kTemplateName = "GdprConfirmPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::privacy_policy;

  engine::Ref<engine::Button> confirm, more;
  void OnOpen() override;
};

class LanguagesPopup : public PopupScript<LanguagesPopup> {
 public:
  static constexpr std::string_view kTemplateName = "LanguagesPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::language;
  static void Describe(engine::ClassBuilder<LanguagesPopup>& c);

  engine::Ref<engine::GameObject> language;  // the entry template object

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  void ChangeLanguage(std::string filename);
};

class ErrorPopup : public PopupScript<ErrorPopup> {
 public:
  static constexpr std::string_view kTemplateName = "ErrorPopup";
  static constexpr LocalizationItemType kTitle = LocalizationItemType::unable_to_continue;

  engine::Ref<engine::Button> reload, quit;
  engine::Ref<engine::Text> message;
  void OnOpen() override;
};

}  // namespace PictureQuiz
