/*
 * Leads the player from the splash through a way of signing in towards the menu, and holds the
 * dialogs for a broken connection. FacebookManager fronts the sign-in dialogs and keeps a
 * reference to PlayFabManager, which has the account requests themselves. The scripts register
 * methods under text names in Describe, so renaming a method means checking the registered text
 * and whoever asks for it.
 */
#pragma once
// The entry scene's other behaviours: the login-kind dispatcher with the sign-in dialogs, the
// first screen, and the two connection dialogs. The first three objects survive scene loads and
// register with the session when they start; the scene launcher tears them down.
#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

namespace ludomultiplayer {

// The declaration alone is enough for the reference held below, and it keeps the room and chat
// headers out of this one. A source that calls through the reference needs play_fab_manager.hpp.
class PlayFabManager;

class FacebookManager : public engine::Script<FacebookManager> {
 public:
  engine::Ref<PlayFabManager> playFabManager;
  // Separate from GameManager::logged: setting one does not set the other.
  bool LoggedIn = false;
  engine::Ref<engine::GameObject> splashCanvas, loginCanvas, matchPlayersCanvas, menuCanvas, gameTitle;
  engine::Ref<engine::GameObject> idLoginDialog, idRegisterDialog, forgetPasswordDialog;
  // PlayFabManager has six input fields of the same names. Each class holds its own references, so
  // pointing one at a different input leaves the other reading the old one.
  engine::Ref<engine::InputField> loginEmail, loginPassword, regiterEmail, registerPassword, registerNickname, resetPasswordEmail;
  // PlayFabManager also has a resetPasswordInformationText, but there it is the Text component,
  // while here it is a whole object.
  engine::Ref<engine::GameObject> loginInvalidEmailorPassword, registerInvalidInput, resetPasswordInformationText;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void GuestLogin();
  void initSession();
  void FBLogin();
  void FBLinkAccount();
  void FBLoginWithoutLink();
  void startRandomGame();
  void showLoadingCanvas();
  void IDLoginButtonPressed();
  void showRegisterDialog();
  void showForgetPasswordDialog();
  void CloseLoginDialog();
  void CloseRegisterDialog();
  void CloseForgetPasswordDialog();
  void destroy();

  static void Describe(engine::ClassBuilder<FacebookManager>& c);

 private:
  bool AskForEmailPassword();
};

class ConnectionLostController : public engine::Script<ConnectionLostController> {
 public:
  engine::Ref<engine::GameObject> canvas;

  void Start() override;
  void showDialog();
  void closeApp();
  void destroy();

  static void Describe(engine::ClassBuilder<ConnectionLostController>& c) {
    c.Name("ConnectionLostController")
        .Method("showDialog", &ConnectionLostController::showDialog)
        .Method("closeApp", &ConnectionLostController::closeApp)
        .Method("destroy", &ConnectionLostController::destroy);
  }
};

class ReconnectWindowController : public engine::Script<ReconnectWindowController> {
 public:
  engine::Ref<engine::GameObject> window;
  void Start() override;
  void destroy();

  static void Describe(engine::ClassBuilder<ReconnectWindowController>& c) {
    c.Name("ReconnectWindowController").Method("destroy", &ReconnectWindowController::destroy);
  }
};

class StartScriptController : public engine::Script<StartScriptController> {
 public:
  engine::Ref<engine::GameObject> splashCanvas, LoginCanvas, menuCanvas;
  engine::Ref<engine::Text> fbLoginCoinText, guestLoginCoinText;

  void Start() override;
  void HideAllElements();

  // HideAllElements can be called directly from C++ or found by its registered name, so both uses
  // matter when its signature changes.
  static void Describe(engine::ClassBuilder<StartScriptController>& c) {
    c.Name("StartScriptController").Method("HideAllElements", &StartScriptController::HideAllElements);
  }
};

}  // namespace ludomultiplayer
