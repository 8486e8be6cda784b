/*
 * Brings the player from launch to a signed-in lobby: it chooses between splash and login canvas,
 * makes one automatic sign-in attempt per session and switches between the account dialogs. The
 * stored LoggedType preference steers both the first canvas and the kind of sign-in. The login,
 * connection and reconnect objects survive scene changes and publish themselves in the GameManager
 * session, where other code can reach them. Random matches also start here, by showing the waiting
 * screen and then asking PlayFabManager to join a room.
 */
#include "ludo/lobby/entry_objects.hpp"

#include "engine/core/run.hpp"
#include "ludo/app_services.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/control_avatars.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/static_strings.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
void Clear(const engine::Ref<engine::InputField>& field) {
  if (field) field->SetText("");
}
// An object kept this way is not removed by a scene change, which is why its classes offer a
// destroy method.
void KeepAcrossScenes(engine::Behaviour& self) { engine::run().DontDestroyOnLoad(self.gameObject()); }
void DestroyObjectNow(engine::Behaviour& self) {
  // The test makes destroy do nothing on an object that is already torn down.
  if (self.Alive()) engine::run().DestroyImmediate(self.gameObject());
}
PlayFabManager* Manager() { return GameManager::Instance().playfabManager.Get(); }

}  // namespace

void FacebookManager::Describe(engine::ClassBuilder<FacebookManager>& c) {
  c.Name("FacebookManager")
      .Method("GuestLogin", &FacebookManager::GuestLogin)
      .Method("initSession", &FacebookManager::initSession)
      .Method("FBLogin", &FacebookManager::FBLogin)
      .Method("FBLinkAccount", &FacebookManager::FBLinkAccount)
      .Method("FBLoginWithoutLink", &FacebookManager::FBLoginWithoutLink)
      .Method("startRandomGame", &FacebookManager::startRandomGame)
      .Method("showLoadingCanvas", &FacebookManager::showLoadingCanvas)
      .Method("IDLoginButtonPressed", &FacebookManager::IDLoginButtonPressed)
      .Method("showRegisterDialog", &FacebookManager::showRegisterDialog)
      .Method("showForgetPasswordDialog", &FacebookManager::showForgetPasswordDialog)
      .Method("CloseLoginDialog", &FacebookManager::CloseLoginDialog)
      .Method("CloseRegisterDialog", &FacebookManager::CloseRegisterDialog)
      .Method("CloseForgetPasswordDialog", &FacebookManager::CloseForgetPasswordDialog)
      .Method("destroy", &FacebookManager::destroy);
}

void FacebookManager::Awake() {
  engine::Log("FBManager awake");
  auto& session = GameManager::Instance();
  session.facebookManager = this;
  KeepAcrossScenes(*this);
  playFabManager = session.playfabManager;
  // The session may not hold the manager yet when this Awake runs; the scene is then searched for
  // it by object name.
  if (!playFabManager) {
    if (auto* object = engine::run().Find("PlayFabManager")) playFabManager = object->GetComponent<PlayFabManager>();
  }
  if (!session.logged) {
    // Set before the attempt and kept whatever its result, so the flag means that a sign-in was
    // tried, not that it worked. A later Awake in the same session skips this block.
    session.logged = true;
    if (!AskForEmailPassword() && playFabManager) playFabManager->Login();
  }
}

// The password is never kept, so a player who signed in with an e-mail account is asked for it
// again on a later visit (the address filled in) rather than being signed in as the device's
// guest, which would show another account's coins and name.
bool FacebookManager::AskForEmailPassword() {
  auto& prefs = engine::run().prefs();
  const std::string email = prefs.GetString("email_account");
  // Both the account type and a stored address are needed. A true result means the dialog is open
  // and tells Awake to leave Login alone.
  if (prefs.GetString("LoggedType") != "EmailAccount" || email.empty()) return false;
  if (loginEmail) loginEmail->SetText(email);
  IDLoginButtonPressed();
  return true;
}

void FacebookManager::Start() {
  engine::Log("FBManager start");
  engine::run().screen().sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void FacebookManager::OnDisable() {
  // Switched off by the scene (not torn down with it): the object goes.
  if (Alive() && !gameObject().activeSelf() && !engine::run().ended()) engine::run().Destroy(gameObject());
}

void FacebookManager::destroy() { DestroyObjectNow(*this); }

void FacebookManager::initSession() {
  engine::Log("FbManager init session");
  // A missing or unknown type matches no branch and starts no sign-in.
  const std::string type = engine::run().prefs().GetString("LoggedType");
  if (type == "Facebook") LoggedIn = true;
  else if (type == "Guest") GuestLogin();
  else if (type == "EmailAccount" && playFabManager) playFabManager->LoginWithEmailAccount();
}

void FacebookManager::GuestLogin() {
  if (!LoggedIn && playFabManager) playFabManager->Login();
}

// The social sign-in is not connected: its buttons only ever start a match once signed in.
void FacebookManager::FBLogin() {
  if (LoggedIn && playFabManager) playFabManager->JoinRoomAndStartGame();
}

void FacebookManager::FBLinkAccount() {
  // FBLogin takes no argument, so the choice travels in the session flag, which has to be set
  // first.
  GameManager::Instance().LinkFbAccount = true;
  FBLogin();
}

void FacebookManager::FBLoginWithoutLink() {
  GameManager::Instance().LinkFbAccount = false;
  FBLogin();
}

void FacebookManager::startRandomGame() {
  auto& session = GameManager::Instance();
  if (auto* object = session.matchPlayerObject.Get()) {
    if (auto* screen = object->GetComponent<SetMyData>()) {
      // The waiting screen comes before the join: MatchPlayer runs reset, which sets
      // requiredPlayers and hides the avatars, and after a join it could wipe an opponent already
      // drawn.
      screen->MatchPlayer();
      screen->setBackButton(true);
    }
  }
  // Asks the session rather than the playFabManager member, so a manager registered after Awake is
  // found as well.
  if (auto* manager = Manager()) manager->JoinRoomAndStartGame();
}

void FacebookManager::showLoadingCanvas() {
  Show(loginCanvas, false);
  Show(splashCanvas, true);
}

void FacebookManager::IDLoginButtonPressed() {
  Show(loginCanvas, false);
  Show(idLoginDialog, true);
}

void FacebookManager::showRegisterDialog() {
  // The login dialog is only hidden here, so what was typed stays in its fields; CloseLoginDialog
  // is what empties them.
  Show(idLoginDialog, false);
  Show(idRegisterDialog, true);
}

void FacebookManager::showForgetPasswordDialog() {
  Show(forgetPasswordDialog, true);
  Show(idLoginDialog, false);
}

// Emptying the fields and hiding the error lets the dialog open blank next time, with no password
// left in it.
void FacebookManager::CloseLoginDialog() {
  Show(loginInvalidEmailorPassword, false);
  Clear(loginEmail);
  Clear(loginPassword);
  Show(loginCanvas, true);
  Show(idLoginDialog, false);
}

void FacebookManager::CloseRegisterDialog() {
  Clear(regiterEmail);
  Clear(registerPassword);
  Clear(registerNickname);
  Show(registerInvalidInput, false);
  Show(loginCanvas, true);
  Show(idRegisterDialog, false);
}

// Goes back to the login canvas, not to the e-mail dialog this one was opened from.
void FacebookManager::CloseForgetPasswordDialog() {
  Clear(resetPasswordEmail);
  Show(resetPasswordInformationText, false);
  Show(forgetPasswordDialog, false);
  Show(loginCanvas, true);
}

void ConnectionLostController::Start() {
  KeepAcrossScenes(*this);
  GameManager::Instance().connectionLost = this;
  // Covers a launch that is already offline. The check is made once, so a later loss needs a call
  // to showDialog, for which the object is published above.
  if (!engine::run().web().networkOn()) showDialog();
}

void ConnectionLostController::showDialog() { Show(canvas, true); }
void ConnectionLostController::closeApp() { engine::run().RequestQuit(); }
void ConnectionLostController::destroy() { DestroyObjectNow(*this); }

void ReconnectWindowController::Start() {
  KeepAcrossScenes(*this);
  GameManager::Instance().reconnectWindow = this;
}
void ReconnectWindowController::destroy() { DestroyObjectNow(*this); }

void StartScriptController::Start() {
  // The tracking hook may be unset, and then nothing is sent.
  if (AppServices().sendTracking) AppServices().sendTracking(1, 59);
  if (fbLoginCoinText) fbLoginCoinText->text = std::to_string(StaticStrings::initCoinsCountFacebook);
  if (guestLoginCoinText) guestLoginCoinText->text = std::to_string(StaticStrings::initCoinsCountGuest);
  engine::Log("START SCRIPT");
  // Only the presence of the key counts, not its value. Exactly one of the two canvases is asked
  // to show: the splash when the key exists, the login when it does not.
  const bool known = engine::run().prefs().HasKey("LoggedType");
  Show(splashCanvas, known);
  Show(LoginCanvas, !known);
}

// Only switches the menu canvas on; the splash and login canvases keep their state.
void StartScriptController::HideAllElements() { Show(menuCanvas, true); }

}  // namespace ludomultiplayer
