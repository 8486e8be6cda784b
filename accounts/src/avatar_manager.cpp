/*
 * Dresses a user's avatar from numbered options kept in the preferences and turns the result into
 * a picture file that serves as the profile image. The stored gender gates most of it: until one
 * is chosen, the question panel shows and the face, hair and accessory setters return without
 * effect. Choosing a gender posts it to the backend and runs Init again, which reapplies the
 * stored options with that gender's art. A capture rearranges the scene, waits for the end of the
 * frame, reads the pixels, writes the file, then restores the scene and reloads the picture.
 */
#include "accounts/avatar_manager.hpp"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"
#include "shell/data_tracking.hpp"

namespace {

// These values are stored under genderKey, so changing them would misread existing preferences.
// Zero is kept free, because Init takes it to mean that no gender has been chosen.
constexpr int kBoy = 1, kGirl = 2;
constexpr int kProfileActivity = 1, kProfileOpened = 107, kProfileClosed = 108;
constexpr const char* kSnapshotFile = "Avatar.png";
constexpr const char* kUsernameKey = "Username";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void ShowSprite(const engine::Ref<engine::GameObject>& object, const std::string& sprite) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->sprite = sprite;
}

// Entry n - 1 of the marks is shown, every other one hidden.
void Mark(const AvatarManager::Objects& marks, int n) {
  for (std::size_t i = 0; i < marks.size(); ++i) Show(marks[i], static_cast<int>(i) == n - 1);
}

// An option number that is not one of the panel's would index past its pictures.
bool IsOption(int n, const char* what) {
  if (n >= 1 && n <= AvatarManager::kOptions) return true;
  engine::LogWarning(std::string("AvatarManager: ") + what + " " + std::to_string(n) + " is not an option, ignored");
  return false;
}

// Gives an empty sprite name past the end of the list, so lists of unequal length cannot cause an
// out-of-range read.
std::string At(const std::vector<std::string>& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : std::string();
}

std::filesystem::path SnapshotPath() { return engine::run().folders().data / kSnapshotFile; }

// Without a UserManager the result is an empty string and the caller still posts.
std::string UserId() {
  if (auto* user = UserManager::instance->Get()) return user->uID;
  engine::LogWarning("AvatarManager: no UserManager, the post goes without a user id");
  return {};
}

DataTracking* Tracking() { return DataTracking::instance->Get(); }

}  // namespace

// The strings are registered separately from the C++ names, so renaming a member leaves its
// registered name unchanged.
void AvatarManager::Describe(engine::ClassBuilder<AvatarManager>& c) {
  c.Name("AvatarManager")
      .Method("SetBoy", &AvatarManager::SetBoy)
      .Method("SetGirl", &AvatarManager::SetGirl)
      .Method("FacePanel", &AvatarManager::FacePanel)
      .Method("HairPanel", &AvatarManager::HairPanel)
      .Method("AccessoryPanel", &AvatarManager::AccessoryPanel)
      .Method("BadgePanel", &AvatarManager::BadgePanel)
      .Method("Face", &AvatarManager::Face)
      .Method("Hair", &AvatarManager::Hair)
      .Method("Accessory", &AvatarManager::Accessory)
      .Method("Badges", &AvatarManager::Badges)
      .Method("OpenAvatar", &AvatarManager::OpenAvatar)
      .Method("CloseAvatar", &AvatarManager::CloseAvatar)
      .Method("SaveName", &AvatarManager::SaveName)
      .Method("CaptureDisplayPicture", &AvatarManager::CaptureDisplayPicture);
}

// Width and height are measured once here and reused by takeScreenShot, which measures just the
// position again.
void AvatarManager::Start() {
  Init();
  if (username) username->text = engine::prefs().GetString(kUsernameKey);
  const engine::Rect area = AvatarAreaOnScreen();
  // Rounded half to even, as the platform's rounding of a measured size does.
  width = static_cast<int>(std::nearbyint(area.width));
  height = static_cast<int>(std::nearbyint(area.height));
  LoadAvatar();
}

// Read from the preferences on every call with no cached copy, so a choice stored by ChooseGender
// is seen by the very next caller.
int AvatarManager::Gender() const { return engine::prefs().GetInt(genderKey); }

// Runs at start and again after each gender choice, so it has to give the right screen from the
// stored preferences alone, whatever was shown before.
void AvatarManager::Init() {
  auto& prefs = engine::prefs();
  const bool chosen = Gender() != 0;
  Show(questionPanel, !chosen);
  Show(mainAvatar, chosen);
  Show(mainBase, chosen);
  using Apply = void (AvatarManager::*)(int);
  const std::pair<const std::string*, Apply> options[] = {
      {&faceKey, &AvatarManager::Face},
      {&hairKey, &AvatarManager::Hair},
      {&accessoryKey, &AvatarManager::Accessory},
      {&badgesKey, &AvatarManager::Badges}};
  // Options never stored become 1. The value is written here because Face, Hair and Accessory
  // return before storing anything while no gender is chosen.
  for (const auto& [key, apply] : options) {
    if (prefs.GetInt(*key) != 0) continue;
    prefs.SetInt(*key, 1);
    (this->*apply)(1);
  }
  // Applies the stored numbers in a second pass. With a gender of 1 and a hair value of 6, for
  // example, this calls Hair(6), which sets the sixth picture, shows the back layer and marks the
  // sixth selector.
  for (const auto& [key, apply] : options) (this->*apply)(prefs.GetInt(*key));
  FacePanel();
  const int gender = Gender();
  // The logo and the button pictures exist per gender, so without a valid one they keep what they
  // had.
  if (gender != kBoy && gender != kGirl) return;
  const bool boy = gender == kBoy;
  ShowSprite(topLogo, boy ? topLogoBoy : topLogoGirl);
  for (std::size_t j = 0; j < buttonFace.size(); ++j) ShowSprite(buttonFace[j], At(boy ? buttonFaceBoy : buttonFaceGirl, j));
  for (std::size_t j = 0; j < buttonHair.size(); ++j) ShowSprite(buttonHair[j], At(boy ? buttonHairBoy : buttonHairGirl, j));
  for (std::size_t j = 0; j < buttonAcces.size(); ++j) ShowSprite(buttonAcces[j], At(boy ? buttonAcceBoy : buttonAcceGirl, j));
}

void AvatarManager::SetBoy() { ChooseGender(kBoy); }

void AvatarManager::SetGirl() { ChooseGender(kGirl); }

void AvatarManager::ChooseGender(int gender) {
  // Stored before the calls below, because both SetGender and Init read the gender back from the
  // preferences.
  engine::prefs().SetInt(genderKey, gender);
  Show(mainBase, true);
  Show(mainAvatar, true);
  Show(questionPanel, false);
  StartCoroutine(SetGender());
  Init();
}

// Shows one tab's panel with its active button picture, and hides the other three with their faded
// ones.
void AvatarManager::ShowTab(const engine::Ref<engine::GameObject>& panel) {
  const std::tuple<const engine::Ref<engine::GameObject>*, engine::Ref<engine::Image>*, const std::string*,
                   const std::string*>
      tabs[] = {{&facePanel, &faceButton, &faceButtonSprite, &faceButtonFadeSprite},
                {&hairPanel, &hairButton, &hairButtonSprite, &hairButtonFadeSprite},
                {&accPanel, &accessoryButton, &accButtonSprite, &accButtonFadeSprite},
                {&badgePanel, &badgeButton, &badgeButtonSprite, &badgeButtonFadeSprite}};
  for (const auto& [tabPanel, tabImage, active, inactive] : tabs) {
    // Compares addresses, not the objects referred to, so the caller must pass the member itself.
    // A copy of the reference would match no entry and hide all four panels.
    const bool chosen = tabPanel == &panel;
    Show(*tabPanel, chosen);
    ShowSprite(*tabImage, chosen ? *active : *inactive);
  }
}

// Showing this tab also reports the profile as opened and sets the start time. Init calls it, so
// that happens at start and after a gender choice as well as on a tap.
void AvatarManager::FacePanel() {
  ShowTab(facePanel);
  if (auto* tracking = Tracking()) {
    tracking->SendData(kProfileActivity, kProfileOpened);
    tracking->setStartTime();
  }
}

void AvatarManager::HairPanel() { ShowTab(hairPanel); }

void AvatarManager::AccessoryPanel() { ShowTab(accPanel); }

void AvatarManager::BadgePanel() { ShowTab(badgePanel); }

// Option numbers count from 1 and pictures from 0, so Face(3) shows picture 2 and marks selector
// entry 2. A number out of range, or a missing gender, leaves the picture, the preference and the
// marks untouched.
void AvatarManager::Face(int n) {
  const int gender = Gender();
  if (gender == 0 || !IsOption(n, "face")) return;
  ShowSprite(faceImage, (gender == kBoy ? face : faceGirl)[n - 1]);
  engine::prefs().SetInt(faceKey, n);
  Mark(faceSelectorPanel, n);
}

void AvatarManager::Hair(int n) {
  const int gender = Gender();
  if (gender == 0 || !IsOption(n, "hair")) return;
  if (gender == kBoy) {
    ShowSprite(hairImage, hair[n - 1]);
    // For a boy the back layer belongs to style 6 alone; any other style hides it, which also
    // clears it after a switch from style 6.
    Show(hair6Back, n == 6);
  } else {
    engine::Log(std::to_string(n));
    ShowSprite(hairImage, hairGirl[n - 1]);
    // Style 5 has no back layer; style 6 takes the sixth picture.
    Show(hair6Back, n != 5);
    // The back picture has the same index as the front one, so style 6 reads entry 5. At covers a
    // list that is shorter than that.
    if (n != 5) ShowSprite(hair6Back, At(hairGirlSpriteBack, static_cast<std::size_t>(n - 1)));
  }
  engine::prefs().SetInt(hairKey, n);
  Mark(hairSelectorPanel, n);
}

void AvatarManager::Accessory(int n) {
  const int gender = Gender();
  if (gender == 0 || !IsOption(n, "accessory")) return;
  const bool boy = gender == kBoy;
  // The last option is a jacket with an object of its own per gender; those before it share one
  // image. They index the five entries of heads, so kOptions must not exceed six.
  if (n < kOptions) {
    const std::string* heads[] = {boy ? &cap1 : &cap1Girl, boy ? &headphones : &headphonesGirl,
                                  boy ? &partyHat : &partyHatGirl, boy ? &shades : &shadesGirl,
                                  boy ? &specs : &specsGirl};
    ShowSprite(accessoryImage, *heads[n - 1]);
    Show(accessoryImageObj, true);
    Show(jacketImage, false);
    Show(jacketImageGirl, false);
  } else {
    // Exactly one of the two jackets shows and the shared image is hidden, so an earlier cap or
    // pair of glasses does not stay on with the jacket.
    Show(jacketImage, boy);
    Show(jacketImageGirl, !boy);
    Show(accessoryImageObj, false);
  }
  engine::prefs().SetInt(accessoryKey, n);
  Mark(accessorySelectorPanel, n);
}

// Badges do not depend on gender, so unlike the other setters this one works before a gender is
// chosen.
void AvatarManager::Badges(int n) {
  if (!IsOption(n, "badge")) return;
  ShowSprite(badgesImages, badge[n - 1]);
  engine::prefs().SetInt(badgesKey, n);
  Mark(badgeSelectorPanel, n);
}

void AvatarManager::OpenAvatar() {
  Show(menuButtons, false);
  Show(avatarMenu, true);
}

void AvatarManager::CloseAvatar() {
  Show(menuButtons, true);
  Show(avatarMenu, false);
  if (auto* tracking = Tracking()) {
    // The end time is set before the time data is sent, completing the span whose start FacePanel
    // set.
    tracking->setEndTime();
    tracking->SendTimeData(kProfileActivity, kProfileClosed);
  }
}

void AvatarManager::SaveName() { StartCoroutine(SetName()); }

// Posts the gender that ChooseGender has already stored, so a failed post does not undo the local
// choice. A name in the reply replaces both the stored and the shown username; without one, both
// stay.
engine::Routine AvatarManager::SetGender() {
  const std::string uid = UserId();
  engine::FormFields form = {{"user_id", uid}, {"gender", Gender() == kBoy ? "boy" : "girl"}};
  const BackendReply reply = co_await PostToBackend(url, std::move(form));
  engine::Log(uid);
  engine::Log(reply.body);
  if (!reply.success) co_return;
  engine::Log("Gender set successfully");
  const auto name = reply.Text("name");
  if (!name) co_return;
  engine::prefs().SetString(kUsernameKey, *name);
  if (username) username->text = *name;
}

engine::Routine AvatarManager::SetName() {
  engine::FormFields form = {{"user_id", UserId()}, {"display_name", editName ? editName->text() : ""}};
  const BackendReply reply = co_await PostToBackend(urlName, std::move(form));
  engine::Log(reply.body);
  if (!reply.success) co_return;
  const auto name = reply.Text("display_name");
  if (!name) co_return;
  // The name kept is the one the backend returned, not the text typed, so the screen follows
  // whatever the backend accepted.
  engine::prefs().SetString(kUsernameKey, *name);
  if (username) username->text = *name;
}

// Gives the avatar's rectangle in screen pixels, or an all-zero one without rectT. For example,
// offsets of 10 and 20 along the parents add up to 30, and a scale factor of 2 puts the corner at
// 60.
engine::Rect AvatarManager::AvatarAreaOnScreen() const {
  if (!rectT) return {};
  // The corner in canvas units: each element's rectangle hangs in its parent's, up to the canvas.
  engine::Vector2 corner;
  for (const engine::Transform* t = &rectT->transform(); t; t = t->parent()) {
    const auto* shape = t->gameObject().GetComponent<engine::RectShape>();
    if (!shape) break;
    corner = corner + shape->InParent().min();
  }
  const float scale = engine::CanvasScaleFactor(rectT->gameObject());
  const engine::Vector2 size = rectT->rect().size();
  return {corner.x * scale, corner.y * scale, size.x * scale, size.y * scale};
}

// Sets the scene up for the picture; EndCapture must put back each of these four changes.
void AvatarManager::CaptureDisplayPicture() {
  ShowSprite(ImageBackground, whiteSquare);
  Show(disableTrophy, false);
  Show(mainBase, false);
  Show(oGBackground, true);
  StartCoroutine(takeScreenShot());
}

engine::Routine AvatarManager::takeScreenShot() {
  // The scene changes made by CaptureDisplayPicture have to be drawn before the pixels are read.
  co_await engine::EndOfFrame{};
  const engine::Rect area = AvatarAreaOnScreen();
  const engine::Vector2 pivot = rectT ? area.min() + area.size() * rectT->pivot : area.center();
  // Centres the picture on the pivot with integer halves: a pivot at 400 and a width of 301 give a
  // left edge of 250 and a right edge of 551.
  const int left = static_cast<int>(pivot.x) - width / 2, bottom = static_cast<int>(pivot.y) - height / 2;
  // Only the part on the screen can be read; what lies outside is no picture.
  const auto& screen = engine::run().screen();
  // Clips to the screen. A left edge of -20 with a width of 300 gives columns 0 to 280, so the
  // picture is 280 wide.
  const int x0 = std::max(0, left), y0 = std::max(0, bottom);
  const int x1 = std::min(screen.width(), left + width), y1 = std::min(screen.height(), bottom + height);
  if (x1 <= x0 || y1 <= y0) {
    engine::LogWarning("AvatarManager: the avatar area is off the screen, no snapshot taken");
    // This early exit must restore the scene too, or it would stay arranged for the capture.
    EndCapture();
    co_return;
  }
  engine::Texture2D picture(x1 - x0, y1 - y0, engine::TextureFormat::RGB24, false);
  picture.ReadPixels({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                      static_cast<float>(y1 - y0)},
                     0, 0);
  picture.Apply();
  const std::vector<std::uint8_t> png = engine::EncodeToPNG(picture);
  engine::Log(engine::run().folders().data.string());
  // Written beside and renamed over, so a failed write leaves the earlier snapshot whole.
  if (png.empty() || !engine::ReplaceFileAtomically(SnapshotPath(), png))
    engine::LogWarning("AvatarManager: the snapshot could not be written to " + SnapshotPath().string());
  EndCapture();
}

// Undoes the capture's first step, whether the snapshot was written or not.
void AvatarManager::EndCapture() {
  ShowSprite(ImageBackground, circlularImg);
  Show(disableTrophy, true);
  Show(mainBase, true);
  Show(oGBackground, false);
  // Reloads from the file, so a new snapshot appears at once and a failed one falls back to the
  // earlier file.
  LoadAvatar();
}

// Prefers the snapshot file and falls back to the gender's stock pictures when it is absent or
// cannot be decoded.
void AvatarManager::LoadAvatar() {
  if (auto sprite = LoadSprite(SnapshotPath().string())) {
    ShowSprite(screenshot_backround, sprite->name);
    ShowSprite(settingAvatar, sprite->name);
    // The images receive just the sprite's name, so this member holds the reference to the sprite
    // after the function returns.
    last_screenshot_save = sprite;
    return;
  }
  const int gender = Gender();
  if (gender != kBoy && gender != kGirl) return;
  ShowSprite(topLogo, gender == kBoy ? topLogoBoy : topLogoGirl);
  ShowSprite(mainButton, gender == kBoy ? mainButtonBoy : mainButtonGirl);
}

// Returns null for an empty path, a file that will not open or bytes that do not decode. The
// sprite is named after the file without its extension, so "Avatar.png" gives "Avatar".
engine::SpriteRef AvatarManager::LoadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  if (!engine::LoadImage(*texture, bytes)) return nullptr;
  texture->name = std::filesystem::path(path).stem().string();
  // The rectangle uses the size after decoding, since the texture was created as a 1 by 1
  // placeholder.
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                       {0.5f, 0.5f});
  if (sprite) sprite->name = texture->name;
  return sprite;
}
