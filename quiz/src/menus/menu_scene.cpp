/*
 * Builds the menu's objects in code: templates for category buttons, the gallery, the loading
 * circle and the popups, then the menu panels and the sound players. Each builder creates child
 * objects, adds components and stores references to them in the component that will use them.
 * RegisterMenuTemplates only records the builders, which run later on a fresh root when a template
 * is instantiated. Popup templates are registered under the paths that the popup controller looks
 * up, so they must be registered before the first popup opens. Child names and nesting matter as
 * well, since objects can be found by path.
 */
#include "quiz/menus/menu_scene.hpp"

#include <functional>
#include <string>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/texture_scale.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/localized_text.hpp"
#include "quiz/menus/category_selection.hpp"
#include "quiz/menus/generic_popup.hpp"
#include "quiz/menus/main_menu_manager.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/menus/sounds_controller.hpp"
#include "quiz/menus/theme_color.hpp"

namespace PictureQuiz {
namespace {

using engine::GameObject;
using engine::parts::Child;
using engine::parts::TextOn;

// Lengths in seconds given to the generated clips: every effect gets 0.4 and the music gets 60.
constexpr double kEffectSeconds = 0.4;
constexpr double kMusicSeconds = 60;
// Used both for the fill's width and for its starting offset, so the two stay equal when the width
// changes.
constexpr float kProgressBarWidth = 300;
constexpr float kWindowHeight = 1000;

// An empty caption creates no "Text" child at all, so code that looks for one on such a button
// will not find it.
engine::Button& ButtonUnder(GameObject& parent, std::string name, std::string caption = "") {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<engine::Image>();
  if (!caption.empty()) TextOn(object, "Text", std::move(caption));
  return object.AddComponent<engine::Button>();
}

// A button coloured by the theme, as the popups' switches and the window's buttons are.
engine::Button& ThemedButton(GameObject& parent, std::string name, ThemeColorEnum key = ThemeColorEnum::Primary) {
  auto& button = ButtonUnder(parent, std::move(name));
  // The SpriteColor is what lets the theme recolour the button later; a plain ButtonUnder button
  // has none and is skipped by the window's SetColor.
  button.gameObject().AddComponent<SpriteColor>().key = key;
  return button;
}

// Attaches the key to the object that already holds the text, so the text component has to exist
// first.
void Localized(engine::Text& text, LocalizationItemType key) {
  auto& localized = text.gameObject().AddComponent<LocalizedText>();
  localized.key = key;
}

// ---- templates -------------------------------------------------------------------------------

void BuildCategoryButton(GameObject& root) {
  root.AddComponent<engine::Image>();
  root.AddComponent<SpriteColor>().key = ThemeColorEnum::Secondary;
  root.AddComponent<engine::Button>();
  TextOn(Child(root, "Name"), "Text");
  Child(Child(root, "Icon"), "Image").AddComponent<engine::Image>();
  auto& bar = Child(root, "Bar");
  auto& progress = TextOn(Child(bar, "Progress"), "Text");
  Child(progress.gameObject(), "Folder", false).AddComponent<engine::Image>();
  auto& fill = Child(bar, "ProgressBar");
  fill.AddComponent<engine::Image>();
  fill.AddComponent<engine::RectShape>().sizeDelta = {kProgressBarWidth, 20};
  // The fill starts one full width to the left, at x = -300 for a width of 300, so moving it to x
  // = 0 would bring it fully into place.
  fill.transform().SetLocalPosition({-kProgressBarWidth, 0, 0});
}

// The area starts inactive and carries both a text child and an image. The image is what the
// caller gets, and the text is reachable only through the area's object.
engine::Image& TextArea(GameObject& root, std::string name) {
  auto& area = Child(root, std::move(name), false);
  TextOn(area, "Text");
  return area.AddComponent<engine::Image>();
}

// Fills the Gallery component's references while the objects are being made, so Gallery needs no
// search by name for these parts.
void BuildGallery(GameObject& root) {
  root.AddComponent<engine::CanvasGroup>();
  auto& gallery = root.AddComponent<Gallery>();
  gallery.back = engine::Ref(ButtonUnder(root, "back"));
  gallery.arrowRight = engine::Ref(ButtonUnder(root, "arrowRight"));
  gallery.arrowLeft = engine::Ref(ButtonUnder(root, "arrowLeft"));
  auto& border = Child(root, "border");
  border.AddComponent<engine::Image>();
  auto& borderColor = border.AddComponent<SpriteColor>();
  borderColor.key = ThemeColorEnum::Positive;
  // The reference is to the SpriteColor rather than to the border object, so the gallery can
  // recolour the border without a component lookup.
  gallery.borderColor = engine::Ref(borderColor);
  gallery.image = engine::Ref(Child(root, "image").AddComponent<engine::Image>());
  gallery.textArea = engine::Ref(TextArea(root, "textArea"));
  gallery.fullTextArea = engine::Ref(TextArea(root, "fullTextArea"));
  gallery.directory = engine::Ref(TextOn(root, "directory"));
  gallery.task = engine::Ref(TextOn(root, "task"));
  gallery.reward = engine::Ref(TextOn(root, "reward"));
  gallery.number = engine::Ref(TextOn(root, "number"));
}

void BuildSpinner(GameObject& root) {
  auto& circle = Child(root, "circle");
  circle.AddComponent<engine::Image>();
  // The component sits on the root while the picture is a child, so the circle can be turned
  // without turning the root.
  root.AddComponent<LoadingCircle>().circle = engine::Ref(circle);
}

// Each trigger, its parameter and its target state share one name. The popup container fires
// "hide" and "anotherPage" by these strings, so a rename has to be made in both places.
void AddWindowAnimator(GameObject& root) {
  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Open", 0.25);
  animator.AddState("hide", 0.15);
  animator.AddState("anotherPage", 0.25);
  for (const char* trigger : {"hide", "anotherPage"}) {
    animator.AddParameter({.name = trigger, .type = engine::AnimatorParameterType::Trigger});
    animator.AddTransition({.from = "", .to = trigger, .conditions = {{.parameter = trigger}}});
  }
}

// Builds wrapper with border, title, contentText, scrollView, closeButton and backButton, and
// nests viewport and then content inside scrollView. Pages are placed under content.
void BuildWindow(GameObject& root) {
  AddWindowAnimator(root);
  auto& window = root.AddComponent<GenericPopupContainer>();
  auto& wrapper = Child(root, "wrapper");
  wrapper.AddComponent<engine::RectShape>().sizeDelta = {900, kWindowHeight};
  // The container's Awake looks for the CanvasGroup on the wrapper object itself, so it cannot
  // move to a child or to the root.
  wrapper.AddComponent<engine::CanvasGroup>();
  window.wrapper = engine::Ref(wrapper);
  auto& border = Child(wrapper, "border");
  border.AddComponent<engine::Image>();
  // SetColor recolours the border and both buttons through their SpriteColor, so each of the three
  // needs one.
  border.AddComponent<SpriteColor>();
  window.border = engine::Ref(border);
  window.title = engine::Ref(TextOn(wrapper, "title"));
  window.contentText = engine::Ref(TextOn(wrapper, "contentText"));
  auto& scroll = Child(wrapper, "scrollView");
  auto& scrollShape = scroll.AddComponent<engine::RectShape>();
  // Anchors at (0, 0) and (1, 1) tie the scroll area to opposite corners of the wrapper, so it
  // follows the wrapper's size. The viewport below is tied to the scroll area in the same way.
  scrollShape.anchorMin = {0, 0};
  scrollShape.anchorMax = {1, 1};
  auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
  // The container expects the layout group and the ScrollRect on this same object, because it
  // reads both through `scrollView`.
  scroll.AddComponent<engine::VerticalLayoutGroup>();
  window.scrollView = engine::Ref(scroll);
  auto& viewport = Child(scroll, "viewport");
  auto& viewShape = viewport.AddComponent<engine::RectShape>();
  viewShape.anchorMin = {0, 0};
  viewShape.anchorMax = {1, 1};
  scrollRect.viewport = engine::Ref(viewport);
  auto& content = Child(viewport, "content");
  content.AddComponent<engine::RectShape>();
  scrollRect.content = engine::Ref(content);
  window.content = engine::Ref(content);
  window.closeButton = engine::Ref(ThemedButton(wrapper, "closeButton"));
  window.backButton = engine::Ref(ThemedButton(wrapper, "backButton"));
}

void BuildAbout(GameObject& root) {
  root.AddComponent<AboutPopup>();
  Localized(TextOn(root, "Text"), LocalizationItemType::about_text);
}

void BuildSettings(GameObject& root) {
  auto& popup = root.AddComponent<SettingsPopup>();
  popup.language = engine::Ref(ButtonUnder(root, "language"));
  popup.gdpr = engine::Ref(ButtonUnder(root, "gdpr"));
  popup.googleplay = engine::Ref(ButtonUnder(root, "googleplay"));
  // The two switches start in the Normal colour instead of ThemedButton's default, Primary.
  popup.music = engine::Ref(ThemedButton(root, "music", ThemeColorEnum::Normal));
  popup.sounds = engine::Ref(ThemedButton(root, "sounds", ThemeColorEnum::Normal));
}

void BuildPrivacy(GameObject& root) {
  auto& popup = root.AddComponent<PrivacyPopup>();
  popup.policy = engine::Ref(ButtonUnder(root, "policy"));
  popup.myData = engine::Ref(ButtonUnder(root, "myData"));
  popup.ads = engine::Ref(ButtonUnder(root, "ads"));
}

void BuildConsent(GameObject& root) {
  auto& popup = root.AddComponent<GdprConfirmPopup>();
  Localized(TextOn(root, "Text"), LocalizationItemType::gdpr_dialog);
  popup.confirm = engine::Ref(ButtonUnder(root, "confirm"));
  popup.more = engine::Ref(ButtonUnder(root, "more"));
}

void BuildLanguageEntry(GameObject& root) {
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
  // The text goes on the entry's root, while the picture gets a child of its own named "Image".
  TextOn(root, "Text");
  Child(root, "Image").AddComponent<engine::Image>();
}

void BuildLanguages(GameObject& root) {
  // One template is instantiated inside another here, so "LanguageEntry" must be registered by the
  // time a languages popup is created. The order of the two registrations does not matter, because
  // this builder runs only then.
  auto& entry = engine::run().Instantiate(PopupTemplatePath("LanguageEntry"), &root.transform());
  // Replaces the name "LanguageEntry" that the template gave its root.
  entry.name = "language";
  root.AddComponent<LanguagesPopup>().language = engine::Ref(entry);
}

void BuildError(GameObject& root) {
  auto& popup = root.AddComponent<ErrorPopup>();
  popup.message = engine::Ref(TextOn(root, "message"));
  // These captions are fixed text with no localization key attached.
  popup.reload = engine::Ref(ButtonUnder(root, "reload", "Reload"));
  popup.quit = engine::Ref(ButtonUnder(root, "quit", "Quit"));
}

}  // namespace

// A template's root is named after its last path part ("Prefabs/Gallery" → "Gallery"), so paths
// below it read as the scene's do.
void RegisterQuizTemplate(const std::string& name, engine::TemplateBuilder build) {
  auto& run = engine::run();
  // The first registration of a name wins and later ones are ignored, so registering the whole set
  // again changes nothing.
  if (run.templates().Find(name)) return;
  // For a name without a slash, rfind returns npos, and adding 1 wraps to 0, so the whole name is
  // kept. The builder and the short name are captured by value because they are used long after
  // this call returns.
  run.RegisterTemplate(name, [build = std::move(build), shortName = name.substr(name.rfind('/') + 1)](GameObject& root) {
    root.name = shortName;
    build(root);
  });
}

void RegisterMenuTemplates() {
  RegisterQuizTemplate("Prefabs/DinoCategoryButton", BuildCategoryButton);
  // Both category buttons share one builder and differ only in the name under which they are
  // found.
  RegisterQuizTemplate("Prefabs/UniverseCategoryButton", BuildCategoryButton);
  RegisterQuizTemplate("Prefabs/Gallery", BuildGallery);
  RegisterQuizTemplate("Prefabs/LoadingCircle", BuildSpinner);
  RegisterQuizTemplate(PopupTemplatePath("GenericPopupContainer"), BuildWindow);
  RegisterQuizTemplate(PopupTemplatePath("LanguageEntry"), BuildLanguageEntry);
  // These names have to match the names given when the popups are opened, since a popup whose path
  // is not registered is refused.
  const std::pair<std::string_view, engine::TemplateBuilder> contents[] = {
      {"AboutPopup", BuildAbout},         {"SettingsPopup", BuildSettings},   {"PrivacyPopup", BuildPrivacy},
      {"GdprConfirmPopup", BuildConsent}, {"LanguagesPopup", BuildLanguages}, {"ErrorPopup", BuildError},
  };
  for (const auto& [name, build] : contents) RegisterQuizTemplate(PopupTemplatePath(std::string(name)), build);
}

void BuildMenuPanels(GameObject& canvas) {
  auto& menu = canvas.AddComponent<MainMenuManager>();
  auto& buttons = Child(canvas, "buttons");
  menu.buttons = engine::Ref(buttons);
  menu.play = engine::Ref(ButtonUnder(buttons, "play"));
  menu.about = engine::Ref(ButtonUnder(buttons, "about"));
  menu.exit = engine::Ref(ButtonUnder(buttons, "exit"));
  menu.sounds = engine::Ref(ButtonUnder(buttons, "sounds"));
  menu.settings = engine::Ref(ButtonUnder(buttons, "settings"));
  menu.moregames = engine::Ref(ButtonUnder(buttons, "moregames"));
  auto& home = ButtonUnder(buttons, "home");
  // The home button is bound only if the canvas already has a QuitScript, so that component must
  // be added before this function is called.
  if (auto* quit = canvas.GetComponent<QuitScript>()) home.Bind(engine::Ref<engine::Behaviour>(*quit), "QuitGame");

  // Built inactive: the list wakes when the menu first shows it.
  auto& categories = Child(canvas, "categories", false);
  menu.categories = engine::Ref(categories);
  auto& list = categories.AddComponent<CategorySelection>();
  list.back = engine::Ref(ButtonUnder(categories, "back"));
  auto& title = TextOn(categories, "title");
  Localized(title, LocalizationItemType::select_category);
  list.title = engine::Ref(title);
  auto& wrapper = Child(categories, "buttonsWrapper");
  wrapper.AddComponent<engine::VerticalLayoutGroup>();
  list.buttonsWrapper = engine::Ref(wrapper);
  // The fallback picture is a sprite cut from a 1 by 1 area of the white texture, with its pivot
  // in the middle. Create can yield null, hence the check before naming it.
  list.defaultPicture = engine::Sprite::Create(engine::WhiteTexture(), engine::Rect{0, 0, 1, 1}, {0.5f, 0.5f});
  if (list.defaultPicture) list.defaultPicture->name = "defaultPicture";
}

void AddQuizSounds(GameObject& controllerObject) {
  auto& sounds = controllerObject.AddComponent<SoundsController>();
  // Each clip is named after its effect with ".wav" appended, so code that compares clip names
  // must allow for the suffix.
  for (std::string_view name : QuizEffectNames()) sounds.sounds.push_back(engine::MakeClip(std::string(name) + ".wav", kEffectSeconds));
  auto& music = Child(controllerObject, "musicPlayer").AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("quiz_music", kMusicSeconds);
  music.loop = true;
  sounds.musicPlayer = engine::Ref(music);
  // Effects get a source of their own, so they can play or be silenced without touching the
  // looping music.
  sounds.soundsPlayer = engine::Ref(Child(controllerObject, "soundsPlayer").AddComponent<engine::AudioSource>());
}

}  // namespace PictureQuiz
