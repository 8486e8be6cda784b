#pragma once
// The profile panel of the main menu: the boy-or-girl question, the avatar's face, hair,
// accessory and badge (each stored on the device at once), the display name that the backend
// confirms, and the snapshot "Avatar.png" that then stands for the child in the menu.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

class AvatarManager : public engine::Script<AvatarManager> {
 public:
  static constexpr int kOptions = 6;  // faces, hair styles, accessories and badges each
  using Options = std::array<std::string, kOptions>;  // entry n - 1 is option n's sprite
  using Images = std::vector<engine::Ref<engine::Image>>;
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  std::string genderKey = "GenderKey", faceKey = "FaceKey", hairKey = "HairKey", accessoryKey = "AccessoryKey",
              badgesKey = "BadgesKey";
  // panel and gender
  engine::Ref<engine::GameObject> avatarMenu, menuButtons, questionPanel, mainAvatar, mainBase;
  // tabs
  engine::Ref<engine::GameObject> facePanel, hairPanel, accPanel, badgePanel;
  engine::Ref<engine::Image> faceButton, hairButton, accessoryButton, badgeButton;
  std::string faceButtonSprite, hairButtonSprite, accButtonSprite, badgeButtonSprite;
  std::string faceButtonFadeSprite, hairButtonFadeSprite, accButtonFadeSprite, badgeButtonFadeSprite;
  // face, hair (hair6Back: the layer behind the head), accessory, badge
  engine::Ref<engine::Image> faceImage, hairImage, accessoryImage, badgesImages;
  Options face, faceGirl, hair, hairGirl, badge;
  engine::Ref<engine::GameObject> hair6Back;
  std::vector<std::string> hairGirlSpriteBack;
  engine::Ref<engine::GameObject> accessoryImageObj, jacketImage, jacketImageGirl;
  std::string cap1, headphones, partyHat, shades, specs;
  std::string cap1Girl, headphonesGirl, partyHatGirl, shadesGirl, specsGirl;
  // selection marks: entry n - 1 marks option n
  Objects faceSelectorPanel, hairSelectorPanel, accessorySelectorPanel, badgeSelectorPanel;
  // option buttons, with the boy or girl pictures
  Images buttonFace, buttonHair, buttonAcces;
  std::vector<std::string> buttonFaceBoy, buttonFaceGirl, buttonHairBoy, buttonHairGirl, buttonAcceBoy, buttonAcceGirl;
  // branding
  engine::Ref<engine::Image> topLogo, mainButton;
  std::string topLogoBoy, topLogoGirl, mainButtonBoy, mainButtonGirl;
  // name
  engine::Ref<engine::Text> username;
  engine::Ref<engine::InputField> editName;
  // snapshot: the avatar area `rectT` is measured and captured in screen pixels
  engine::Ref<engine::RectShape> rectT;
  engine::Ref<engine::GameObject> ImageBackground, disableTrophy, oGBackground, screenshot_backround;
  std::string whiteSquare, circlularImg;
  engine::Ref<engine::Image> settingAvatar;
  int width = 0, height = 0;
  engine::SpriteRef last_screenshot_save;
  // backend
  std::string url = "update_gender.php", urlName = "update_display_name.php";

  void Start() override;

  void SetBoy();
  void SetGirl();
  void FacePanel();
  void HairPanel();
  void AccessoryPanel();
  void BadgePanel();
  void Face(int faceNo);
  void Hair(int hairNo);
  void Accessory(int accNo);
  void Badges(int badgesNo);
  void OpenAvatar();
  void CloseAvatar();
  void SaveName();
  void CaptureDisplayPicture();

  void Init();
  void LoadAvatar();
  // None for an empty path, a missing file or one that is no picture.
  static engine::SpriteRef LoadSprite(const std::string& path);
  // `rectT`'s rectangle on the screen, in pixels from the lower-left corner.
  engine::Rect AvatarAreaOnScreen() const;

  static void Describe(engine::ClassBuilder<AvatarManager>& c);

 private:
  int Gender() const;
  void ChooseGender(int gender);
  void ShowTab(const engine::Ref<engine::GameObject>& panel);
  engine::Routine SetGender();
  engine::Routine SetName();
  engine::Routine takeScreenShot();
  void EndCapture();
};
