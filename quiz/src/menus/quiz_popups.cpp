/*
 * Opens the quiz's popups and, as each opens, decides which buttons show, what they do and what
 * their labels say. Popups are reached through the GenericPopupController on the game controller's
 * object, so with no controller alive nothing opens. Button actions look the controller up again
 * when clicked, or hold a Ref to the popup, because either may be gone by then. SettingsPopup
 * leads on to the language and privacy popups. Consent and the chosen language are kept in the
 * engine prefs.
 */
#include "quiz/menus/quiz_popups.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/url_opener.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/menus/sounds_controller.hpp"
#include "quiz/menus/theme_color.hpp"
#include "quiz/quiz_language.hpp"
#include "shell/parent_lock.hpp"

namespace PictureQuiz {
namespace {

constexpr std::string_view kConfirmedKey = "confirmed";
const engine::Color kTransparentBlack{0, 0, 0, 0};

GameController* Controller() { return GameController::Instance->Get(); }

bool ConsentAsked() { return Controller() && Controller()->gameSettings && Controller()->gameSettings->GDPRconsent; }

// Falls back to the link a default-built GameSettings carries, so a missing controller or missing
// settings still yields a value.
std::string PolicyLink() {
  auto* controller = Controller();
  return controller && controller->gameSettings ? controller->gameSettings->policyLink : GameSettings{}.policyLink;
}

void OnClick(const engine::Ref<engine::Button>& ref, std::function<void()> action) {
  if (auto* button = ref.Get()) {
    // Clearing first makes a second binding replace the action; without it one click would run
    // both.
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
  }
}

void ShowIf(const engine::Ref<engine::Button>& ref, bool shown) {
  if (auto* button = ref.Get()) button->gameObject().SetActive(shown);
}

// A fully transparent black theme colour stands for not coloured yet. A true result also proves
// that the button exists, which HandleSounds relies on when it dereferences music and sounds.
bool ThemeApplied(const engine::Ref<engine::Button>& ref) {
  auto* button = ref.Get();
  auto* color = button ? button->gameObject().GetComponent<SpriteColor>() : nullptr;
  return color && !(color->Color() == kTransparentBlack);
}

void SetChildText(engine::GameObject& object, std::string_view child, const std::string& text) {
  if (auto* found = object.transform().Find(child))
    if (auto* label = found->gameObject().GetComponent<engine::Text>()) label->text = text;
}

}  // namespace

GenericPopupController* QuizPopups() {
  auto* controller = Controller();
  return controller ? controller->gameObject().GetComponent<GenericPopupController>() : nullptr;
}

void OpenSettingsFollowedBy(engine::Ref<engine::Button> combined) {
  Utils::PlaySound("blup");
  auto* popups = QuizPopups();
  auto* popup = popups ? popups->Open<SettingsPopup>(ThemeColorEnum::Normal) : nullptr;
  if (!popup) return;
  // The handler holds a Ref because the combined button can be destroyed while the settings popup
  // is still open; it then refreshes nothing.
  popup->OnSoundsChange.push_back([combined] {
    if (auto* button = combined.Get()) Utils::RefreshCombined(*button);
  });
}

void OpenLinkBehindGate(const std::string& address) {
  // The link opens only from the callback handed to ParentLock, which gets its own copy of the
  // address as it may run after this function has returned.
  ParentLock::Ask([address] { platform::UrlOpener::Open(address); });
}

// ---- settings --------------------------------------------------------------------------------

void SettingsPopup::OnOpen() {
  auto* controller = Controller();
  ShowIf(language, controller && controller->Localizations().size() > 1);
  ShowIf(gdpr, ConsentAsked());
  ShowIf(googleplay, controller && controller->gameSettings && controller->gameSettings->googlePlaySaves);
  OnClick(language, [] {
    Utils::PlaySound("menus");
    if (auto* popups = QuizPopups()) popups->OpenNextPage<LanguagesPopup>();
  });
  OnClick(gdpr, [] {
    Utils::PlaySound("menus");
    if (auto* popups = QuizPopups()) popups->OpenNextPage<PrivacyPopup>();
  });
  StartCoroutine(HandleSounds());
}

engine::Routine SettingsPopup::HandleSounds() {
  // The switches stay unbound until the theme has coloured both.
  while (!ThemeApplied(music) || !ThemeApplied(sounds)) co_await engine::NextFrame{};
  // Dim takes 0.5 from the alpha the image has now, while applying the theme overwrites the whole
  // colour. Dimming before the theme arrived would therefore be lost, and a switched-off button
  // would look on.
  if (!Utils::MusicOn()) Utils::Dim(*music.Get());
  if (!Utils::SoundsOn()) Utils::Dim(*sounds.Get());
  const engine::Ref<SettingsPopup> self(*this);
  OnClick(music, [self] {
    if (auto* popup = self.Get()) {
      Utils::ToggleMusic(*popup->music.Get());
      popup->RaiseSoundsChange();
    }
  });
  OnClick(sounds, [self] {
    auto* popup = self.Get();
    if (!popup) return;
    // Played on the muted source just before it is unmuted.
    if (!Utils::SoundsOn()) Utils::PlaySound("blup");
    Utils::ToggleSounds(*popup->sounds.Get());
    popup->RaiseSoundsChange();
  });
}

void SettingsPopup::RaiseSoundsChange() {
  // Iterates over a copy, so a handler that adds to or clears OnSoundsChange cannot invalidate the
  // loop.
  const auto handlers = OnSoundsChange;
  for (const auto& handler : handlers) handler();
}

// ---- privacy and consent ---------------------------------------------------------------------

void PrivacyPopup::OnOpen() {
  OnClick(policy, [] {
    Utils::PlaySound("menus");
    OpenLinkBehindGate(PolicyLink());
  });
  // The spinner stays until the scene changes: nothing fetches the data page.
  OnClick(myData, [] {
    Utils::CreateFromPrefab("LoadingCircle", Utils::getRootTransform());
    Utils::PlaySound("menus");
  });
  OnClick(ads, [] { Utils::PlaySound("menus"); });
}

void GdprConfirmPopup::OnOpen() {
  // The popup is closable without confirming only if a value above 0 is already stored; the
  // confirm button stores 1.
  if (auto* popups = QuizPopups()) popups->SetCanBeClosed(engine::prefs().GetInt(std::string(kConfirmedKey)) > 0);
  OnClick(confirm, [] {
    Utils::PlaySound("menus");
    engine::prefs().SetInt(std::string(kConfirmedKey), 1);
    if (auto* popups = QuizPopups()) {
      popups->SetCanBeClosed(true);
      popups->Close();
    }
  });
  OnClick(more, [] {
    Utils::PlaySound("menus");
    OpenLinkBehindGate(PolicyLink());
  });
}

// ---- languages -------------------------------------------------------------------------------

void LanguagesPopup::Describe(engine::ClassBuilder<LanguagesPopup>& c) {
  c.Name("LanguagesPopup").Method("ChangeLanguage", &LanguagesPopup::ChangeLanguage);
}

void LanguagesPopup::Awake() {
  // The entry in the scene is just a template: it stays hidden, and OnOpen shows the clones it
  // makes from it.
  if (auto* entry = language.Get()) entry->SetActive(false);
}

void LanguagesPopup::OnOpen() {
  auto* controller = Controller();
  auto* entry = language.Get();
  if (!controller || !entry) return;
  const engine::Ref<LanguagesPopup> self(*this);
  for (const Localization& quiz : controller->Localizations()) {
    auto& clone = engine::run().Instantiate(*entry, &transform());
    clone.name = quiz.filename;
    SetChildText(clone, "Text", quiz.name);
    // The flag is optional: without a resources manager, an image or a loaded flag the clone keeps
    // the picture it was made with.
    if (controller->resourcesManager)
      if (auto* image = clone.transform().Find("Image"))
        if (auto* picture = image->gameObject().GetComponent<engine::Image>())
          if (auto flag = GetResource<LocalizationIconResource>(*controller->resourcesManager, &quiz)->GetFirst())
            picture->sprite = flag->name;
    clone.SetActive(true);
    if (auto* button = clone.GetComponent<engine::Button>()) {
      // The filename is copied into the action because the loop's reference into the controller's
      // list need not outlive this call.
      button->AddListener([self, filename = quiz.filename] {
        Utils::PlaySound("blup");
        if (auto* popup = self.Get()) popup->ChangeLanguage(filename);
      });
    }
  }
}

void LanguagesPopup::ChangeLanguage(std::string filename) {
  auto& prefs = engine::prefs();
  // Set before the comparison, so picking the language already in use also counts as a choice.
  prefs.SetInt(std::string(quiz::kLangChosenKey), 1);
  // The choice holds from the quiz's next initialisation; the open quiz stays as it is.
  if (prefs.GetString(std::string(quiz::kLanguageKey)) == filename) {
    if (auto* popups = QuizPopups()) popups->Close();
    return;
  }
  prefs.SetString(std::string(quiz::kLanguageKey), filename);
  if (auto* controller = Controller()) controller->ResetHintsOnLanguageChange();
}

// Closing without picking anything counts as a choice too.
void LanguagesPopup::OnClose() { engine::prefs().SetInt(std::string(quiz::kLangChosenKey), 1); }

// ---- error -----------------------------------------------------------------------------------

void ErrorPopup::OnOpen() {
  auto* controller = Controller();
  if (!controller) return;
  if (auto* text = message.Get()) text->text = controller->errorMessage;
  // Labels are looked up by the current quiz's filename; without loading settings the buttons keep
  // the texts they have.
  if (controller->loadingSettings) {
    const std::string& quiz = controller->CurrentLocalization.filename;
    if (auto* button = reload.Get()) SetChildText(button->gameObject(), "Text", controller->loadingSettings->getErrorPopupReload(quiz));
    if (auto* button = quit.Get()) SetChildText(button->gameObject(), "Text", controller->loadingSettings->getErrorPopupQuit(quiz));
  }
  OnClick(reload, [] {
    if (auto* c = Controller()) c->Reload();
  });
  OnClick(quit, [] { engine::run().RequestQuit(); });
}

}  // namespace PictureQuiz
