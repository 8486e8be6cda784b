/*
 * Builds the main menu's panels as trees of named objects and wires them to the components that
 * run them. AddMenuPanels adds the parental gate, the stage box and the profile to the scene, and
 * registers the rating popup as a template whose builder runs later. The helpers create child
 * objects, store them in fields of the panel's component and bind buttons to its methods by name,
 * as strings, so renaming such a method means changing the string here as well. A component is
 * therefore added before the buttons that call it.
 */
#include "menu_panels.hpp"

#include "scene_parts.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "accounts/avatar_manager.hpp"
#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/rating_prompt.hpp"
#include "settings/app_settings.hpp"
#include "shell/cache_deletions.hpp"
#include "shell/parent_lock.hpp"
#include "shell/parent_lock_panel.hpp"
#include "shell/stage_box_manager.hpp"
#include "shell/stars_popup.hpp"
#include "zones/cache_names.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/zone_catalog.hpp"

namespace app {

namespace {

constexpr const char* kStarsPopupTemplate = "StarsPopup";
constexpr int kStars = 5;
// Must stay at three for each entry of kBadgeHubs: AddBadges takes the hub as i / 3, so a tenth
// badge (i = 9) would give index 3, past the end of the three hubs.
constexpr int kBadges = 9;
// Length of the popup's Open state as well as its Close state, so a change here alters both.
constexpr double kPopupCloseSeconds = 0.5;
constexpr int kFeedbackCharacters = 2000;
// The badge pictures by hub, in the order of the panel's badges: vehicle, hero-monument, animal.
constexpr const char* kBadgeHubs[] = {"Vehicle", "Monument", "Animal"};
// The canvas the profile is laid out for; it stretches to the real screen.
constexpr engine::Vector2 kReferenceScreen{1080, 1920};
constexpr engine::Vector2 kAvatarArea{600, 600};

using engine::GameObject;
using engine::Ref;

using engine::parts::Child;
using engine::parts::TextOn;
engine::Image& ImageUnder(GameObject& parent, std::string name, std::string sprite = {}, bool active = true) {
  auto& image = Child(parent, std::move(name), active).AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  return image;
}

void HideOnPress(engine::Button& button, GameObject& hidden) { ShowOnPress(button, hidden, false); }

// "face1".."face6": the profile's pictures are named as the fields that hold them.
template <std::size_t N>
std::array<std::string, N> Numbered(std::string_view stem, std::string_view suffix = {}) {
  // Numbers start at 1 while indices start at 0, and the suffix goes between stem and number: stem
  // "face" with suffix "Girl" gives "faceGirl1" at index 0.
  std::array<std::string, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = std::string(stem) + std::string(suffix) + std::to_string(i + 1);
  return names;
}

// Accepts only arrays of exactly kOptions names, so a Numbered<6> passed here stops compiling if
// kOptions is changed without it.
std::vector<std::string> AsList(const std::array<std::string, AvatarManager::kOptions>& names) {
  return {names.begin(), names.end()};
}

// ---- home stage panel

void AddStatusPrompts(GameObject& box, StageBoxManager& panel) {
  // One hidden box holds both update prompts. LaterButton in updateMaybe hides the whole
  // forceUpdate box, not just its own part; updateDefinitely offers only the store or quitting and
  // gets no button that closes it.
  auto& update = Child(box, "forceUpdate", false);
  TextOn(update, "Title", "A NEW VERSION OF THE APP IS HERE!");
  auto& maybe = Child(update, "updateMaybe");
  ButtonUnder(maybe, "UpdateButton").Bind(panel, "AppStore");
  HideOnPress(ButtonUnder(maybe, "LaterButton"), update);
  auto& definitely = Child(update, "updateDefinitely");
  ButtonUnder(definitely, "UpdateButton").Bind(panel, "AppStore");
  ButtonUnder(definitely, "QuitButton").Bind(panel, "QuitApp");
  panel.forceUpdate = &update;
  panel.updateMaybe = &maybe;
  panel.updateDefinitely = &definitely;

  auto& message = Child(box, "appMessage", false);
  panel.customMsg = &TextOn(message, "customMsg", "");
  HideOnPress(ButtonUnder(message, "OkButton"), message);
  panel.appMessage = &message;
}

void AddFeedbackForm(GameObject& box, StageBoxManager& panel) {
  auto& form = Child(box, "feedbackBox", false);
  TextOn(form, "Title", "TELL US WHAT YOU THINK");
  auto& field = Child(form, "feedbackTxt").AddComponent<engine::InputField>();
  field.characterLimit = kFeedbackCharacters;
  ButtonUnder(form, "SubmitButton").Bind(panel, "SubmitFeedback");
  HideOnPress(ButtonUnder(form, "CloseButton"), form);
  auto& result = Child(box, "feedbackReceived", false);
  panel.feedbackFeedback = &TextOn(result, "feedbackFeedback", "");
  HideOnPress(ButtonUnder(result, "OkButton"), result);
  panel.feedbackBox = &form;
  panel.feedbackTxt = &field;
  panel.feedbackReceived = &result;
}

void AddBadges(GameObject& box, StageBoxManager& panel) {
  auto& badges = Child(box, "badges");
  // The three lists are filled in step, so index i means the same badge in each. For i = 7 the hub
  // is 7 / 3 = 2 and the number 7 % 3 + 1 = 2, which gives "AnimalBadge2" and "AnimalBadge2BW". A
  // badge starts with its BW picture.
  for (int i = 0; i < kBadges; ++i) {
    const std::string picture = std::string(kBadgeHubs[i / 3]) + "Badge" + std::to_string(i % 3 + 1);
    panel.badgesBWSprite.push_back(picture + "BW");
    panel.badgesCompleteSprite.push_back(picture);
    panel.badges.push_back(&ImageUnder(badges, "Badge" + std::to_string(i), picture + "BW"));
  }
}

// A zone's item of a shared name ("quiz") is cached as the zone's own file; a plain file of that
// name left from before goes with it. Hub items keep their plain names.
void RemoveCachedItem(std::string_view flag, std::string_view file) {
  // The flag is compared as well as the file because a shared file name does not tell which zone
  // is meant; the first item that matches both decides the zone, and the search ends there.
  for (const auto& zone : zones::Zones())
    for (const auto& item : zone.items)
      if (item.flagKey == flag && item.bundle == file) {
        zones::SceneBundleCache::Remove(zones::CacheFileOf(zone, file));
        if (zones::IsSharedBundleName(file)) zones::SceneBundleCache::Remove(file);
        return;
      }
  zones::SceneBundleCache::Remove(file);
}

void AddCacheControls(GameObject& box, StageBoxManager& panel) {
  auto& controls = Child(box, "CacheButtons");
  // The operation's name serves as both the button's name and the method bound, so a new row in
  // kCacheDeletions gets its button here, provided StageBoxManager has a method of that name.
  for (const CacheDeletion& deletion : kCacheDeletions)
    ButtonUnder(controls, std::string(deletion.operation)).Bind(panel, std::string(deletion.operation));
  ButtonUnder(controls, "DeleteCache").Bind(panel, "DeleteCache");
  auto& notice = Child(box, "failedDelete", false);
  TextOn(notice, "Text", "DOWNLOADED STAGES WILL BE CLEARED THE NEXT TIME THE APP STARTS");
  HideOnPress(ButtonUnder(notice, "OkButton"), notice);
  panel.failedDelete = &notice;
  // Gives the panel the lookup above for removing an item, so a shared name is resolved to the
  // right zone's file.
  panel.removeCachedBundle = RemoveCachedItem;
}

void AddStageBox(engine::Scene& scene) {
  auto& box = scene.CreateObject("StageBox");
  auto& panel = box.AddComponent<StageBoxManager>();
  panel.stageText = &TextOn(box, "stageText", "");
  panel.brakkostageText = &TextOn(box, "brakkostageText", "");
  panel.activityStageText = &TextOn(box, "activityStageText", "");
  panel.kestovarStageText = &TextOn(box, "kestovarStageText", "");
  AddBadges(box, panel);
  AddStatusPrompts(box, panel);
  AddFeedbackForm(box, panel);
  AddCacheControls(box, panel);
  ButtonUnder(box, "FeedbackButton").Bind(panel, "ShowFeedBack");
  ButtonUnder(box, "RateButton").Bind(panel, "RateTheGame");
  ButtonUnder(box, "StoreButton").Bind(panel, "AppStore");
}

// ---- parental gate

void AddParentLock(engine::Scene& scene) {
  auto& gate = AddParentLockPanel(scene);
  auto& links = Child(gate.gameObject(), "Links");
  // The link does not open the store page directly: it passes the address to the gate's ShowLock.
  // The address is read from the settings while the menu is being built.
  ButtonUnder(links, "StorePage").Bind(gate, "ShowLock", {AppSettings::Current().storePage});
}

// ---- rating popup

void AddPopupAnimator(GameObject& popup) {
  auto& animator = popup.AddComponent<engine::Animator>();
  animator.AddState("Open", kPopupCloseSeconds);
  animator.AddState("Close", kPopupCloseSeconds);
  animator.AddParameter({.name = "Close", .type = engine::AnimatorParameterType::Trigger});
  animator.AddTransition({.from = "", .to = "Close", .conditions = {{.parameter = "Close"}}});
}

// Runs as the template's builder, so it is not handed the gate and looks it up in the running
// scene instead. Without a ParentLock there, send gets no listener here. Send also starts out not
// interactable, and the popup's component receives it in stars.send.
void BuildStarsPopup(GameObject& popup) {
  auto& stars = popup.AddComponent<StarsPopup>();
  AddPopupAnimator(popup);
  stars.mainText = &TextOn(popup, "mainText", "ENJOYING THE APP? RATE US!");
  auto& holder = Child(popup, "starsHolder");
  stars.starsHolder = &holder;
  // Star names count from 0, so the fifth star is "Star_4". The name is also the argument of
  // StarClicked, which is how one method can tell the stars apart. Each star carries a hidden Lit
  // picture of its own.
  for (int k = 0; k < kStars; ++k) {
    const std::string name = "Star_" + std::to_string(k);
    auto& star = ButtonUnder(holder, name);
    star.Bind(stars, "StarClicked", {name});
    ImageUnder(star.gameObject(), "Lit", "StarLit", false);
  }
  auto& send = ButtonUnder(popup, "send");
  send.interactable = false;
  // The rating leaves the app (store page or feedback): only past the parental gate.
  if (auto* gate = engine::run().FindObjectOfType<ParentLock>()) send.Bind(*gate, "ShowRatingLock");
  stars.send = &send;
  stars.sendButton = &TextOn(send.gameObject(), "sendButton", "SEND");
  auto& notNow = ButtonUnder(popup, "NotNow");
  notNow.Bind(stars, "NotNowButton");
  stars.notNowButton = &TextOn(notNow.gameObject(), "notNowButton", "NOT NOW");
  auto& never = ButtonUnder(popup, "Never");
  never.Bind(stars, "NeverButton");
  stars.neverButton = &TextOn(never.gameObject(), "neverButton", "NEVER");
}

void RegisterStarsPopup() {
  engine::run().RegisterTemplate(kStarsPopupTemplate, BuildStarsPopup);
  platform::RatingPrompt::Configure({.popupTemplate = kStarsPopupTemplate,
                                     .holderName = "RatingPrompt",
                                     .minimumStars = 4,
                                     .storePage = AppSettings::Current().storePage});
}

// ---- profile

using Options = AvatarManager::Options;

// Describes one tab of options to AddOptionPanel. The operation is both the AvatarManager method
// bound to the buttons and the stem of their names. marks and buttons point at the manager's own
// lists, which are appended to; buttons may be null.
struct OptionTab {
  const char* panel;
  const char* operation;
  AvatarManager::Objects* marks;
  AvatarManager::Images* buttons;
};

GameObject& AddOptionPanel(GameObject& parent, AvatarManager& avatar, const OptionTab& tab) {
  auto& panel = Child(parent, tab.panel, false);
  // Options count from 1 but list positions from 0. For the Face tab and n = 3 the button is
  // "Face3", it calls Face with "3", and its Selected mark lands at index 2 if the list started
  // empty.
  for (int n = 1; n <= AvatarManager::kOptions; ++n) {
    auto& button = ButtonUnder(panel, std::string(tab.operation) + std::to_string(n));
    button.Bind(avatar, tab.operation, {std::to_string(n)});
    tab.marks->push_back(&Child(button.gameObject(), "Selected", false));
    if (tab.buttons) tab.buttons->push_back(button.gameObject().GetComponent<engine::Image>());
  }
  return panel;
}

// Stores names only, no pictures. Some of them are written out again as literals further down,
// such as topLogoBoy in AddProfile and circlularImg in AddSnapshot, so a renamed picture must be
// changed in both places.
void SetProfilePictures(AvatarManager& a) {
  a.face = Numbered<6>("face");
  a.faceGirl = Numbered<6>("faceGirl");
  a.hair = Numbered<6>("hair");
  a.hairGirl = Numbered<6>("hairGirl");
  a.badge = Numbered<6>("badge");
  a.hairGirlSpriteBack = AsList(Numbered<6>("hairGirlBack"));
  a.cap1 = "cap1", a.headphones = "headphones", a.partyHat = "partyHat", a.shades = "shades", a.specs = "specs";
  a.cap1Girl = "cap1Girl", a.headphonesGirl = "headphonesGirl", a.partyHatGirl = "partyHatGirl";
  a.shadesGirl = "shadesGirl", a.specsGirl = "specsGirl";
  a.buttonFaceBoy = AsList(Numbered<6>("buttonFaceBoy")), a.buttonFaceGirl = AsList(Numbered<6>("buttonFaceGirl"));
  a.buttonHairBoy = AsList(Numbered<6>("buttonHairBoy")), a.buttonHairGirl = AsList(Numbered<6>("buttonHairGirl"));
  a.buttonAcceBoy = AsList(Numbered<6>("buttonAcceBoy")), a.buttonAcceGirl = AsList(Numbered<6>("buttonAcceGirl"));
  a.faceButtonSprite = "faceTab", a.hairButtonSprite = "hairTab", a.accButtonSprite = "accTab";
  a.badgeButtonSprite = "badgeTab";
  a.faceButtonFadeSprite = "faceTabFade", a.hairButtonFadeSprite = "hairTabFade", a.accButtonFadeSprite = "accTabFade";
  a.badgeButtonFadeSprite = "badgeTabFade";
  a.topLogoBoy = "topLogoBoy", a.topLogoGirl = "topLogoGirl";
  a.mainButtonBoy = "mainButtonBoy", a.mainButtonGirl = "mainButtonGirl";
  a.whiteSquare = "whiteSquare", a.circlularImg = "circlularImg";
}

void AddAvatarFigure(GameObject& menu, AvatarManager& a) {
  a.mainBase = &ImageUnder(menu, "mainBase", "avatarBase").gameObject();
  auto& figure = Child(menu, "mainAvatar");
  a.mainAvatar = &figure;
  a.hair6Back = &ImageUnder(figure, "hair6Back", "", false).gameObject();
  a.faceImage = &ImageUnder(figure, "faceImage");
  a.hairImage = &ImageUnder(figure, "hairImage");
  a.accessoryImage = &ImageUnder(figure, "accessoryImageObj");
  // Must follow the line above, since it takes the object from the image just stored; the manager
  // keeps both.
  a.accessoryImageObj = &a.accessoryImage->gameObject();
  a.jacketImage = &ImageUnder(figure, "jacketImage", "jacket", false).gameObject();
  a.jacketImageGirl = &ImageUnder(figure, "jacketImageGirl", "jacketGirl", false).gameObject();
  a.badgesImages = &ImageUnder(figure, "badgesImages");
}

void AddTabs(GameObject& menu, AvatarManager& a) {
  const std::pair<const char*, const char*> tabs[] = {
      {"faceButton", "FacePanel"}, {"hairButton", "HairPanel"}, {"accessoryButton", "AccessoryPanel"},
      {"badgeButton", "BadgePanel"}};
  // Parallel to tabs: entry i receives the image of the button made from tabs[i], so both arrays
  // must be reordered together.
  Ref<engine::Image>* images[] = {&a.faceButton, &a.hairButton, &a.accessoryButton, &a.badgeButton};
  for (std::size_t i = 0; i < std::size(tabs); ++i) {
    auto& button = ButtonUnder(menu, tabs[i].first);
    button.Bind(a, tabs[i].second);
    *images[i] = button.gameObject().GetComponent<engine::Image>();
  }
  a.facePanel = &AddOptionPanel(menu, a, {"facePanel", "Face", &a.faceSelectorPanel, &a.buttonFace});
  a.hairPanel = &AddOptionPanel(menu, a, {"hairPanel", "Hair", &a.hairSelectorPanel, &a.buttonHair});
  a.accPanel = &AddOptionPanel(menu, a, {"accPanel", "Accessory", &a.accessorySelectorPanel, &a.buttonAcces});
  // Null because the badge tab's button images are not collected; its Selected marks still are.
  a.badgePanel = &AddOptionPanel(menu, a, {"badgePanel", "Badges", &a.badgeSelectorPanel, nullptr});
}

void AddSnapshot(GameObject& menu, AvatarManager& a) {
  auto& area = Child(menu, "rectT").AddComponent<engine::RectShape>();
  area.sizeDelta = kAvatarArea;
  a.rectT = &area;
  a.ImageBackground = &ImageUnder(menu, "ImageBackground", "circlularImg").gameObject();
  a.disableTrophy = &ImageUnder(menu, "disableTrophy", "trophy").gameObject();
  a.oGBackground = &ImageUnder(menu, "oGBackground", "avatarBackground", false).gameObject();
  a.screenshot_backround = &ImageUnder(menu, "screenshot_backround").gameObject();
  ButtonUnder(menu, "CaptureButton").Bind(a, "CaptureDisplayPicture");
}

void AddNameEditor(GameObject& menu, AvatarManager& a) {
  a.username = &TextOn(menu, "username", "");
  a.editName = &Child(menu, "editName").AddComponent<engine::InputField>();
  ButtonUnder(menu, "SaveName").Bind(a, "SaveName");
}

// The parts lie in two trees: the opening button, the logo and the setting picture go under the
// buttons passed in, everything else under Profile. OpenAvatar is bound outside the menu and
// CloseAvatar inside it, so whichever tree is on show has the button that leads to the other.
void AddProfile(engine::Scene& scene, GameObject& buttons) {
  auto& profile = scene.CreateObject("Profile");
  auto& canvas = profile.AddComponent<engine::CanvasScaler>();
  canvas.referenceResolution = kReferenceScreen;
  auto& a = profile.AddComponent<AvatarManager>();
  SetProfilePictures(a);
  a.menuButtons = &buttons;
  a.topLogo = &ImageUnder(buttons, "topLogo", "topLogoBoy");
  auto& open = ButtonUnder(buttons, "mainButton");
  open.Bind(a, "OpenAvatar");
  // Needs ButtonUnder to have put an Image on the object, because the next line writes through
  // this reference at once.
  a.mainButton = open.gameObject().GetComponent<engine::Image>();
  a.mainButton->sprite = "mainButtonBoy";
  a.settingAvatar = &ImageUnder(buttons, "settingAvatar");

  auto& menu = Child(profile, "avatarMenu", false);
  a.avatarMenu = &menu;
  auto& question = Child(menu, "questionPanel");
  a.questionPanel = &question;
  TextOn(question, "Question", "ARE YOU A BOY OR A GIRL?");
  ButtonUnder(question, "BoyButton").Bind(a, "SetBoy");
  ButtonUnder(question, "GirlButton").Bind(a, "SetGirl");
  AddAvatarFigure(menu, a);
  AddTabs(menu, a);
  AddNameEditor(menu, a);
  AddSnapshot(menu, a);
  ButtonUnder(menu, "CloseAvatar").Bind(a, "CloseAvatar");
}

}  // namespace

// The gate is in the scene before the popup's template is registered, so a popup built from it can
// find the gate for its send button.
void AddMenuPanels(engine::Scene& scene, GameObject& menuButtons) {
  AddParentLock(scene);
  AddStageBox(scene);
  AddProfile(scene, menuButtons);
  RegisterStarsPopup();
}

}  // namespace app
