/*
 * Builds the entry and menu scenes in code: it creates the object trees, attaches the behaviours
 * and fills the fields those behaviours would otherwise find empty. Buttons are tied to methods by
 * name through Press, and windows are mostly built hidden and opened later by the behaviours.
 * Within a scene the order of calls counts, because later helpers read fields that earlier ones
 * set, such as manager.loginCanvas or menu.menuCanvas. AddLudoScenes registers both builders, and
 * the table scene, under the names used for loading.
 */
#include "ludo/lobby/ludo_scenes.hpp"

#include <string>

#include "engine/core/run.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"
#include "ludo/app_services.hpp"
#include "ludo/clear_player_prefs.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/control_avatars.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/lobby/init_menu_script.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/lobby/social_windows.hpp"
#include "ludo/menu_effect.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/table/table_scene.hpp"

namespace ludomultiplayer {

namespace {

using engine::GameObject;
using engine::parts::Child;
using engine::parts::TextOn;

// Builds an image and a button that calls method on target. The method is found by its text name,
// so it has to match a name the target's class registers, and a typo is not caught when compiling.
// Arguments travel as text too: {"0"} reaches ShowGameConfiguration as the int 0.
engine::Button& Press(GameObject& parent, std::string name, engine::Behaviour& target, std::string method,
                      std::vector<std::string> args = {}) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  button.Bind(&target, std::move(method), std::move(args));
  return button;
}

engine::InputField& Input(GameObject& parent, std::string name) { return Child(parent, std::move(name)).AddComponent<engine::InputField>(); }

// Adds the app's own controls if it has supplied a hook; otherwise the holder stays as it is.
void AddExit(GameObject& holder) {
  if (AppServices().addAppControls) AppServices().addAppControls(holder);
}

// Builds the four sign-in dialogs, all hidden at first. The two managers share the work: opening
// and closing go to facebook, while the e-mail forms are sent by manager. That is why most fields
// are assigned to both in one statement, and a new shared field needs the same.
void EntryDialogs(GameObject& canvas, PlayFabManager& manager, FacebookManager& facebook) {
  auto& login = Child(canvas, "LoginCanvas", false);
  Press(login, "GuestLoginButton", facebook, "GuestLogin");
  Press(login, "IDLoginButton", facebook, "IDLoginButtonPressed");
  Press(login, "FbLoginButton", facebook, "FBLogin");
  facebook.loginCanvas = manager.loginCanvas = &login;

  auto& idLogin = Child(canvas, "idLoginDialog", false);
  facebook.loginEmail = manager.loginEmail = &Input(idLogin, "loginEmail");
  facebook.loginPassword = manager.loginPassword = &Input(idLogin, "loginPassword");
  // This message is fixed, so the managers get the object to show or hide. The registration
  // message below also hands manager its Text, which lets the wording change with the error.
  auto& invalid = Child(idLogin, "loginInvalidEmailorPassword", false);
  invalid.AddComponent<engine::Text>().text = "Invalid e-mail or password";
  facebook.loginInvalidEmailorPassword = manager.loginInvalidEmailorPassword = &invalid;
  Press(idLogin, "LoginButton", manager, "LoginWithEmailAccount");
  Press(idLogin, "RegisterButton", facebook, "showRegisterDialog");
  Press(idLogin, "ForgetPasswordButton", facebook, "showForgetPasswordDialog");
  Press(idLogin, "CloseButton", facebook, "CloseLoginDialog");
  facebook.idLoginDialog = &idLogin;

  auto& registration = Child(canvas, "idRegisterDialog", false);
  facebook.regiterEmail = manager.regiterEmail = &Input(registration, "regiterEmail");
  facebook.registerPassword = manager.registerPassword = &Input(registration, "registerPassword");
  facebook.registerNickname = manager.registerNickname = &Input(registration, "registerNickname");
  auto& registerInvalid = Child(registration, "registerInvalidInput", false);
  manager.registerInvalidInputText = &registerInvalid.AddComponent<engine::Text>();
  facebook.registerInvalidInput = manager.registerInvalidInput = &registerInvalid;
  Press(registration, "RegisterButton", manager, "RegisterNewAccountWithID");
  Press(registration, "CloseButton", facebook, "CloseRegisterDialog");
  // The same object goes by a different field name in each manager.
  facebook.idRegisterDialog = manager.registerCanvas = &registration;

  auto& forget = Child(canvas, "forgetPasswordDialog", false);
  facebook.resetPasswordEmail = manager.resetPasswordEmail = &Input(forget, "resetPasswordEmail");
  auto& information = TextOn(forget, "resetPasswordInformationText");
  // The text is created visible, so it is switched off by hand.
  information.gameObject().SetActive(false);
  // manager gets the Text, so it can write the message, and facebook gets the object that carries
  // it, so it can show or hide it.
  manager.resetPasswordInformationText = &information;
  facebook.resetPasswordInformationText = &information.gameObject();
  Press(forget, "ResetButton", manager, "resetPassword");
  Press(forget, "CloseButton", facebook, "CloseForgetPasswordDialog");
  facebook.forgetPasswordDialog = &forget;
}

}  // namespace

// Creates the objects the game needs before sign-in. The managers come before the dialogs, whose
// buttons are bound to them, and the dialogs come before the start script, which takes its login
// canvas from manager.
void BuildLudoEntryScene(engine::Scene& scene) {
  auto& tables = scene.CreateObject("StaticGameVariablesContainer").AddComponent<StaticGameVariablesController>();
  // The avatar and emoji tables are filled here once; the profile editor later reads its avatars
  // from this object.
  tables.avatars = AvatarSprites();
  tables.emoji = EmojiSprites();
  auto& manager = scene.CreateObject("PlayFabManager").AddComponent<PlayFabManager>();
  auto& facebook = scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
  auto& canvas = scene.CreateObject("Canvas");
  auto& splash = Child(canvas, "splashCanvas", false);
  TextOn(splash, "LoadingText", "Loading...");
  manager.splashCanvas = facebook.splashCanvas = &splash;
  EntryDialogs(canvas, manager, facebook);

  auto& start = canvas.AddComponent<StartScriptController>();
  start.splashCanvas = &splash;
  start.LoginCanvas = manager.loginCanvas;
  // Dereferences manager.loginCanvas, which EntryDialogs has set. Moving this above that call
  // would follow a null reference.
  start.fbLoginCoinText = &TextOn(*manager.loginCanvas, "fbLoginCoinText");
  start.guestLoginCoinText = &TextOn(*manager.loginCanvas, "guestLoginCoinText");

  auto& lostObject = scene.CreateObject("ConnectionLostController");
  auto& lost = lostObject.AddComponent<ConnectionLostController>();
  // The canvas is a hidden child, while the controller sits on the parent, which stays active.
  // Hiding the parent instead would switch off the behaviour that has to open the window.
  auto& lostCanvas = Child(lostObject, "canvas", false);
  TextOn(lostCanvas, "Message", "No connection");
  Press(lostCanvas, "CloseButton", lost, "closeApp");
  lost.canvas = &lostCanvas;
  // The way out while signing in, as in the lobby.
  AddExit(scene.CreateObject("Ludo"));
  auto& reconnectObject = scene.CreateObject("ReconnectWindowController");
  // Split in the same way: an active controller with a hidden window below it.
  reconnectObject.AddComponent<ReconnectWindowController>().window = &Child(reconnectObject, "window", false);
}

namespace {

// Builds the screen where a game is set up, with the private-room code dialog inside it.
// ShowGameConfiguration opens it through menu.GameConfigurationScreen, which is set on the last
// line.
void ConfigurationScreen(GameObject& canvas, InitMenuScript& menu) {
  auto& screen = Child(canvas, "GameConfigurationScreen", false);
  auto& config = screen.AddComponent<GameConfigrationController>();
  config.TitleText = &TextOn(screen, "TitleText");
  config.bidText = &TextOn(screen, "bidText");
  config.MinusButton = &Press(screen, "MinusButton", config, "DecreaseBid");
  config.PlusButton = &Press(screen, "PlusButton", config, "IncreaseBid");
  // The toggles are stored in index order, so Toggles[0] is the object named Toggle0.
  for (int i = 0; i < 3; ++i) config.Toggles[i] = &Child(screen, "Toggle" + std::to_string(i)).AddComponent<engine::Toggle>();
  Press(screen, "StartButton", config, "startGame");
  Press(screen, "CloseButton", config, "HideThisScreen");
  auto& privateJoin = Child(screen, "privateRoomJoin", false);
  config.privateRoomJoin = &privateJoin;
  // Not hidden itself: it sits under privateRoomJoin, which is, so the two appear together.
  auto& codeDialogObject = Child(privateJoin, "EnterPrivateCodeDialog");
  auto& codeDialog = codeDialogObject.AddComponent<EnterPrivateCodeDialogController>();
  auto& field = Input(codeDialogObject, "inputField");
  codeDialog.field = &field;
  // The listener holds a reference that is tested on each change, because the text field could
  // outlast the dialog's behaviour.
  engine::Ref<EnterPrivateCodeDialogController> dialogRef = &codeDialog;
  field.AddChangeListener([dialogRef](const std::string&) {
    if (dialogRef) dialogRef->onValueChanged();
  });
  codeDialog.confirmationText = &TextOn(codeDialogObject, "confirmationText", "The code has 8 digits").gameObject();
  codeDialog.join = &Press(codeDialogObject, "joinButton", codeDialog, "JoinByRoomID");
  codeDialog.GameConfiguration = &config;
  // Placed on the canvas and not inside the screen, so it can still be seen when the configuration
  // screen is hidden.
  auto& failed = Child(canvas, "failedDialog", false);
  TextOn(failed, "Message", "No room has this code");
  codeDialog.failedDialog = &failed;
  menu.GameConfigurationScreen = &screen;
}

// Builds the waiting screen shown while opponents are found. ControlAvatars and SetMyData sit on
// the same object and share its canvas and back button, so both have to be given the same
// references.
void MatchScreen(GameObject& canvas, InitMenuScript& menu) {
  auto& screen = Child(canvas, "MatchPlayersCanvas", false);
  auto& avatars = screen.AddComponent<ControlAvatars>();
  auto& mine = screen.AddComponent<SetMyData>();
  mine.avatar = &Child(screen, "avatar").AddComponent<engine::Image>();
  mine.name = &TextOn(screen, "name");
  mine.matchCanvas = avatars.matchPlayersCanvas = &screen;
  mine.controlAvatars = &avatars;
  auto& back = Child(screen, "backButton");
  // Bound directly and not through Press, so this button gets no image of its own. It calls
  // cancelMatching, while CancelButton below calls CancelWaitingForPlayer.
  back.AddComponent<engine::Button>().Bind(&avatars, "cancelMatching");
  mine.backButton = avatars.cancelGameButton = &back;
  avatars.CancelButton = &Press(screen, "CancelButton", avatars, "CancelWaitingForPlayer").gameObject();
  avatars.startButtonPrivate = &Press(screen, "startButtonPrivate", avatars, "StartGamePrivate");
  auto& roomId = Child(screen, "RoomIDObject", false);
  avatars.RoomIDText = &TextOn(roomId, "RoomIDText");
  Press(roomId, "ShareButton", avatars, "ShareCode");
  avatars.RoomIDObject = &roomId;
  // Three opponents, which with the player makes a table of four. The four arrays are filled with
  // the same i, so one index means one seat in all of them.
  for (int i = 0; i < 3; ++i) {
    auto& slot = Child(screen, "Slot" + std::to_string(i));
    avatars.OppoProgressBar[i] = &Child(slot, "OppoProgressBar");
    // The avatar starts hidden and the progress bar visible, which is how a seat looks while
    // nobody has joined.
    auto& avatar = Child(slot, "OppoAvatar", false);
    avatars.OppoAvatar[i] = &avatar;
    avatars.OppoAvatarImage[i] = &avatar.AddComponent<engine::Image>();
    avatars.InviteToJoinButtons[i] = &Child(slot, "InviteToJoinButton", false);
  }
  // A child of the canvas, so the message can stay up after the match screen closes.
  auto& failed = Child(canvas, "FailedToJoinRoomWindow", false);
  avatars.FailedToJoinText = &TextOn(failed, "Message");
  avatars.FailedToJoinRoomWindow = &failed;
  avatars.longTimeMessage = &Child(screen, "longTimeMessage", false);
  avatars.playerJoin = &Child(screen, "playerJoin").AddComponent<engine::AudioSource>();
  avatars.playerLeft = &Child(screen, "playerLeft").AddComponent<engine::AudioSource>();
  // One screen under two names. InitMenuScript::Start copies matchPlayer and
  // backButtonMatchPlayers into the session, so both must be filled before it runs.
  menu.matchPlayer = menu.MatchPlayersCanvas = &screen;
  menu.backButtonMatchPlayers = &back;
}

// Builds the menu's small windows. It reads menu.menuCanvas, menu.playerName and
// menu.playerAvatar, so the menu canvas and its labels have to exist before this call.
void MenuWindows(GameObject& canvas, InitMenuScript& menu) {
  auto& change = Child(canvas, "changeDialog", false);
  menu.inputNewName = &Input(change, "inputNewName");
  menu.tooShortText = &TextOn(change, "tooShortText", "The name is too short").gameObject();
  // Hidden at first; changeUserName shows it when the field is empty.
  menu.tooShortText->SetActive(false);
  Press(change, "ChangeButton", menu, "changeUserName");
  menu.changeDialog = &change;

  auto& cookies = Child(canvas, "CookiesDialog", false);
  TextOn(cookies, "Message", "This game keeps a few settings on the device.");
  menu.CookiesDialog = &cookies;
  auto& rate = Child(canvas, "rateWindow", false);
  // QuitApp marks the game as rated and opens the store page, so this button does not close the
  // game.
  Press(rate, "RateButton", menu, "QuitApp");
  menu.rateWindow = &rate;
  // This becomes session.dialog in InitMenuScript::Start, and a table button opens it when its fee
  // is higher than the player's coins.
  auto& noCoins = Child(canvas, "dialog", false);
  TextOn(noCoins, "Message", "Not enough coins");
  menu.dialog = &noCoins;

  auto& settingsObject = Child(canvas, "SettingsWindow", false);
  auto& settings = settingsObject.AddComponent<SettingsWindowController>();
  // The five toggles must be assigned for SettingsWindowController::Start to load and save them;
  // it skips an empty one.
  const auto toggle = [&](const char* name) { return &Child(settingsObject, name).AddComponent<engine::Toggle>(); };
  settings.Sounds = toggle("Sounds");
  settings.Vibrations = toggle("Vibrations");
  settings.Notifications = toggle("Notifications");
  settings.FriendsRequests = toggle("FriendsRequests");
  settings.PrivateRoomRequests = toggle("PrivateRoomRequests");

  // Windows that open as they are shown (their transitions are scene data).
  for (auto* window : {&settingsObject}) {
    // The opener takes its name from the window, here SettingsWindowButton. It sits on the menu
    // canvas because the window is hidden and couldn't hold its own opener.
    auto& open = Child(*menu.menuCanvas, window->name + "Button");
    open.AddComponent<engine::Image>();
    // The listener needs its own reference, since window ends with the loop.
    engine::Ref<GameObject> shown = window;
    open.AddComponent<engine::Button>().AddListener([shown] {
      if (shown) shown->SetActive(true);
    });
  }
  auto& profileObject = Child(canvas, "EditProfile", false);
  auto& profile = profileObject.AddComponent<EditProfileController>();
  profile.changeName = &Input(profileObject, "changeName");
  // Left empty here; EditProfileController::Start adds one button per avatar.
  profile.gridView = &Child(profileObject, "gridView");
  // The editor writes to the menu's own name and picture, so a saved change is seen without
  // reloading the scene.
  profile.PlayerNameMain = menu.playerName;
  profile.PlayerAvatarMain = menu.playerAvatar;
  Press(profileObject, "SaveButton", profile, "Save");
}

// Labels the menu carries that nothing writes.
void StartScreenLabels(GameObject& canvas) {
  auto& coins = Child(canvas, "MainMenuUpdateCoins");
  coins.AddComponent<MainMenuUpdateCoins>().coins = &TextOn(coins, "coins");
  auto& start = Child(canvas, "Menu_StartScreen");
  auto& labels = start.AddComponent<Menu_StartScreen>();
  labels.levelName = &TextOn(start, "levelName");
  labels.lives = &TextOn(start, "lives");
}

}  // namespace

// Puts the lobby together. The menu behaviour comes first because the helpers fill its fields,
// then the main canvas with its labels, then the windows that refer to them. A window moved above
// the labels would copy empty references.
void BuildLudoMenuScene(engine::Scene& scene) {
  auto& canvas = scene.CreateObject("Canvas");
  auto& menu = canvas.AddComponent<InitMenuScript>();
  auto& menuCanvas = Child(canvas, "menuCanvas");
  menu.menuCanvas = &menuCanvas;
  menu.gameTitle = &Child(canvas, "gameTitle");
  menu.playerName = &TextOn(menuCanvas, "playerName");
  menu.playerAvatar = &Child(menuCanvas, "playerAvatar").AddComponent<engine::Image>();
  auto& coins = Child(menuCanvas, "coinsText");
  menu.coinsText = &coins.AddComponent<engine::Text>();
  // Given its text here, so its Start has nothing to look up. From then on it keeps the number in
  // step with the player's coins.
  coins.AddComponent<UpdateCoinsFrameValue>().text = menu.coinsText;
  // The argument picks the game type in ShowGameConfiguration: 0 for two players, 1 for four and 2
  // for a private room.
  Press(menuCanvas, "TwoPlayerButton", menu, "ShowGameConfiguration", {"0"});
  // The object is kept because InitMenuScript::Start shows or hides it by the four-player setting.
  menu.FourPlayerMenuButton = &Press(menuCanvas, "FourPlayerButton", menu, "ShowGameConfiguration", {"1"}).gameObject();
  Press(menuCanvas, "PrivateRoomButton", menu, "ShowGameConfiguration", {"2"});
  Press(menuCanvas, "NicknameButton", menu, "showChangeDialog");
  Press(menuCanvas, "SwitchUserButton", menu, "switchUser");
  Press(menuCanvas, "PolicyButton", menu, "openPolicy");
  menu.FacebookLinkButton = &Press(menuCanvas, "FacebookLinkButton", menu, "LinkToFacebook").gameObject();
  // A child of the button, so the reward text disappears with it when Start hides the button for
  // an account that is already linked.
  menu.FacebookLinkReward = &TextOn(*menu.FacebookLinkButton, "FacebookLinkReward");
  menu.tablesCanvas = &Child(canvas, "tablesCanvas", false);
  // Needs tablesCanvas from the line above. showSelectTableScene hides this table in offline mode.
  menu.TheMillButton = &Child(*menu.tablesCanvas, "TheMillButton");
  Child(menuCanvas, "MenuEffect").AddComponent<MenuEffect>();
  Press(canvas, "ClearPlayerPrefs", canvas.AddComponent<ClearPlayerPrefs>(), "clear");
  StartScreenLabels(canvas);
  ConfigurationScreen(canvas, menu);
  MatchScreen(canvas, menu);
  MenuWindows(canvas, menu);
  AddSocialWindows(canvas, menu);
  AddExit(menuCanvas);
}

// The names are the ones passed to LoadScene: switchUser loads "Ludo" and an offline game loads
// "GameScene". Renaming one means changing those calls too.
void AddLudoScenes(engine::BuildList& list) {
  list.AddBundled("Ludo", BuildLudoEntryScene);
  list.AddBundled("MenuScene", BuildLudoMenuScene);
  list.AddBundled("GameScene", BuildLudoTableScene);
}

}  // namespace ludomultiplayer
