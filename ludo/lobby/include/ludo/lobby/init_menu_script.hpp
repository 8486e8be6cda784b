/*
 * Connects the lobby's buttons and windows to the game behind them. InitMenuScript is the hub: it
 * holds the references to the canvases and windows and has the methods that open them, start games
 * or leave. The smaller scripts each look after one window or widget and get going from Start,
 * Awake or OnEnable. A table button carries its own number and fee, the same pair that the hub's
 * startQuickGameTableNumer takes. The coin display has a check interval of its own, so it does not
 * depend on other scripts announcing a change.
 */
#pragma once
// The lobby "MenuScene": the player's name, avatar and coins, the table choice, the nickname
// dialog, sign-out, the rating window, and the lobby's small windows.
#include <string>

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace ludomultiplayer {

class InitMenuScript : public engine::Script<InitMenuScript> {
 public:
  engine::Ref<engine::GameObject> rateWindow, FacebookLinkButton, fbFriendsMenu, matchPlayer, backButtonMatchPlayers,
      MatchPlayersCanvas, menuCanvas, tablesCanvas, gameTitle, changeDialog, tooShortText, coinsTab, TheMillButton, dialog,
      CookiesDialog, GameConfigurationScreen, FourPlayerMenuButton;
  engine::Ref<engine::Text> FacebookLinkReward, rewardDialogText, playerName, videoRewardText, videoRewardTextMenu,
      FacebookInviteReward, coinsText, coinsTextShop;
  engine::Ref<engine::Image> playerAvatar;
  engine::Ref<engine::InputField> inputNewName;

  void Start() override;

  void ShowGameConfiguration(int index);
  void showChangeDialog();
  void changeUserName();
  void switchUser();
  void showFacebookFriends();
  void showLeaderboards();
  void LinkToFacebook();
  void QuitApp();
  void openPolicy();
  void TakeScreenshot();
  void startQuickGame();
  // Both values are ints, so swapped arguments would compile: the table number comes first, as in
  // a call with 2 and 500 for the default table button.
  void startQuickGameTableNumer(int tableNumer, int fee);
  void setTableNumber();
  void showSelectTableScene(bool challengeFriend);
  void backToMenuFromTableSelect();
  void playOffline();
  void ResetAllData();
  void InviteFbFriends() {}
  void showAdStore() {}
  void ShowRewardedAd() {}

  static void Describe(engine::ClassBuilder<InitMenuScript>& c);
};

class EditProfileController : public engine::Script<EditProfileController> {
 public:
  engine::Ref<engine::InputField> changeName;
  engine::Ref<engine::GameObject> gridView;
  // The chosen avatar as text, the same type that ClickButton receives. Save takes no arguments,
  // so the choice has to be kept on the script between the click and the save.
  std::string avatarIndex;
  engine::Ref<engine::Text> PlayerNameMain;
  engine::Ref<engine::Image> PlayerAvatarMain;
  std::vector<engine::Ref<engine::Button>> buttons;

  void Start() override;
  // The avatar is named by text, while border is a number that tells which frame belongs to it.
  // The two are passed separately because an avatar's name need not be its position in the grid.
  void ClickButton(const std::string& index, int border);
  void Save();

  static void Describe(engine::ClassBuilder<EditProfileController>& c) {
    c.Name("EditProfileController").Method("ClickButton", &EditProfileController::ClickButton).Method("Save", &EditProfileController::Save);
  }

 private:
  // Filled at run time, so its size is not fixed here. A border number must be below that size,
  // because operator[] on a vector does not check it.
  std::vector<engine::Ref<engine::Image>> borders_;
};

class SettingsWindowController : public engine::Script<SettingsWindowController> {
 public:
  engine::Ref<engine::Toggle> Sounds, Vibrations, Notifications, FriendsRequests, PrivateRoomRequests;
  // The only hook of this window, and Describe registers no methods, so the toggles have to be set
  // up from here.
  void Start() override;
  static void Describe(engine::ClassBuilder<SettingsWindowController>& c) { c.Name("SettingsWindowController"); }
};

class UpdateCoinsFrameValue : public engine::Script<UpdateCoinsFrameValue> {
 public:
  // A check every 0.2 s makes five a second, so a changed balance shows with little delay and
  // without work in every frame.
  static constexpr float kCheckSeconds = 0.2f;
  // No balance of zero or more equals -1, so the first comparison finds a difference even when the
  // player has 0 coins, and the text gets written.
  int currentValue = -1;
  engine::Ref<engine::Text> text;

  void Start() override;
  void CheckAndUpdateValue();
  static void Describe(engine::ClassBuilder<UpdateCoinsFrameValue>& c) {
    c.Name("UpdateCoinsFrameValue").Method("CheckAndUpdateValue", &UpdateCoinsFrameValue::CheckAndUpdateValue);
  }
};

// Leaving a window is split into two registered steps, HideScreen and DisableGameObject, so the
// object can stay active while it is still moving out. Disabling it at the start would cut that
// short.
class WindowTransitionController : public engine::Script<WindowTransitionController> {
 public:
  void OnEnable() override;
  void HideScreen();
  void DisableGameObject();
  static void Describe(engine::ClassBuilder<WindowTransitionController>& c) {
    c.Name("WindowTransitionController")
        .Method("HideScreen", &WindowTransitionController::HideScreen)
        .Method("DisableGameObject", &WindowTransitionController::DisableGameObject);
  }
};

// One table button of the table-select screen: its number (also its seats) and its stake.
class SelectedTabluButtonClicked : public engine::Script<SelectedTabluButtonClicked> {
 public:
  int tableNumber = 2;
  int fee = 500;
  void Start() override;
  void startGame();
  static void Describe(engine::ClassBuilder<SelectedTabluButtonClicked>& c) {
    c.Name("SelectedTabluButtonClicked").Method("startGame", &SelectedTabluButtonClicked::startGame);
  }
};

class ChangeStoreTabsColor : public engine::Script<ChangeStoreTabsColor> {
 public:
  std::vector<engine::Ref<engine::Image>> tabs;
  engine::Color normalColor{1, 1, 1, 1};
  // Black with an alpha of 150/255, about 0.59. The divisor and dividend are floats on purpose:
  // with whole numbers the division would give 0 and the colour would be fully transparent.
  engine::Color otherColor{0, 0, 0, 150.f / 255.f};
  void Start() override;
  void SetSelectectedTab(int index);
  static void Describe(engine::ClassBuilder<ChangeStoreTabsColor>& c) {
    c.Name("ChangeStoreTabsColor").Method("SetSelectectedTab", &ChangeStoreTabsColor::SetSelectectedTab);
  }
};

// The first one stays across scene loads; a later one removes its own object.
class DialogGUIController : public engine::Script<DialogGUIController> {
 public:
  // Held in engine::Static, like the session in GameManager, so a new run does not begin with a
  // reference left over from the last one.
  inline static engine::Static<engine::Ref<DialogGUIController>> instance;
  engine::Ref<engine::GameObject> Other;
  void Awake() override;
  static void Describe(engine::ClassBuilder<DialogGUIController>& c) { c.Name("DialogGUIController"); }
};

// Has only Start and no registered methods, so its work on the text is done once and a later
// change of the reward is not picked up here.
class InviteRewardTextScript : public engine::Script<InviteRewardTextScript> {
 public:
  void Start() override;
  static void Describe(engine::ClassBuilder<InviteRewardTextScript>& c) { c.Name("InviteRewardTextScript"); }
};

}  // namespace ludomultiplayer
