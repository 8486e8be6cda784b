/*
 * Drives the lobby menu and its smaller windows: profile, settings, coin counter, table choice and
 * store tabs. InitMenuScript::Start fills the labels and hands this scene's dialogs to the shared
 * GameManager session, where other behaviours find them. The buttons write their choice into that
 * session (game type, table, fee, offline mode) before a game starts, so the order inside those
 * methods matters. Online play goes through the session's facebookManager, while offline play
 * loads the game scene directly. Settings live in the prefs, where 0 or a missing key means on.
 */
#include "ludo/lobby/init_menu_script.hpp"

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "ludo/app_services.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/control_avatars.hpp"
#include "ludo/lobby/facebook_friends_menu.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/room_codecs.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"
#include "platform/device_feedback.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}
engine::Prefs& Prefs() { return engine::run().prefs(); }
// The hook is optional; without it the page does not open and nothing else happens.
void OpenBehindGate(const std::string& address) {
  if (AppServices().openBehindGate) AppServices().openBehindGate(address);
}
constexpr int kRatingEvery = 8;
}  // namespace

// The menu scene binds its buttons by these strings, so a name changed here has to change there as
// well.
void InitMenuScript::Describe(engine::ClassBuilder<InitMenuScript>& c) {
  c.Name("InitMenuScript")
      .Method("ShowGameConfiguration", &InitMenuScript::ShowGameConfiguration)
      .Method("showChangeDialog", &InitMenuScript::showChangeDialog)
      .Method("changeUserName", &InitMenuScript::changeUserName)
      .Method("switchUser", &InitMenuScript::switchUser)
      .Method("showFacebookFriends", &InitMenuScript::showFacebookFriends)
      .Method("showLeaderboards", &InitMenuScript::showLeaderboards)
      .Method("LinkToFacebook", &InitMenuScript::LinkToFacebook)
      .Method("QuitApp", &InitMenuScript::QuitApp)
      .Method("openPolicy", &InitMenuScript::openPolicy)
      .Method("TakeScreenshot", &InitMenuScript::TakeScreenshot)
      .Method("startQuickGame", &InitMenuScript::startQuickGame)
      .Method("startQuickGameTableNumer", &InitMenuScript::startQuickGameTableNumer)
      .Method("setTableNumber", &InitMenuScript::setTableNumber)
      .Method("showSelectTableScene", &InitMenuScript::showSelectTableScene)
      .Method("backToMenuFromTableSelect", &InitMenuScript::backToMenuFromTableSelect)
      .Method("playOffline", &InitMenuScript::playOffline)
      .Method("ResetAllData", &InitMenuScript::ResetAllData)
      .Method("InviteFbFriends", &InitMenuScript::InviteFbFriends)
      .Method("showAdStore", &InitMenuScript::showAdStore)
      .Method("ShowRewardedAd", &InitMenuScript::ShowRewardedAd);
}

void InitMenuScript::Start() {
  auto& prefs = Prefs();
  // The flag is set as the dialog opens, not when it closes, so the player sees it once.
  // switchUser deletes the key, which brings the dialog back for the next account.
  if (prefs.GetInt("CookiesDialog") == 0) {
    Show(CookiesDialog, true);
    prefs.SetInt("CookiesDialog", 1);
  }
  // The stored value means "off": 0, which a missing key also gives, plays at full volume, and
  // anything else mutes.
  engine::run().audioListener().volume = prefs.GetInt(std::string(StaticStrings::SoundsKey)) != 0 ? 0.f : 1.f;
  SetText(FacebookLinkReward, "+ " + std::to_string(StaticStrings::CoinsForLinkToFacebook));
  SetText(videoRewardText, "+" + std::to_string(StaticStrings::rewardForVideoAd));
  SetText(videoRewardTextMenu, "+" + std::to_string(StaticStrings::rewardForVideoAd));
  SetText(FacebookInviteReward, std::to_string(StaticStrings::rewardCoinsForFriendInvite));
  SetText(rewardDialogText, "1 Video = " + std::to_string(StaticStrings::rewardForVideoAd) + " Coins");
  Show(FourPlayerMenuButton, StaticStrings::isFourPlayerModeEnabled);
  if (StaticStrings::hideCoinsTabInShop) Show(coinsTab, false);
  if (prefs.GetString("LoggedType") == "Facebook") Show(FacebookLinkButton, false);
  // These references belong to this scene's objects, so they are set again each time the menu
  // starts. SelectedTabluButtonClicked::startGame, for one, opens session.dialog when the coins
  // run short.
  auto& session = GameManager::Instance();
  session.dialog = dialog;
  session.matchPlayerObject = matchPlayer;
  session.backButtonMatchPlayers = backButtonMatchPlayers;
  session.initMenuScript = this;
  if (fbFriendsMenu) session.facebookFriendsMenu = fbFriendsMenu->GetComponent<FacebookFriendsMenu>();
  SetText(playerName, session.nameMy);
  if (playerAvatar && !session.avatarMy.empty()) playerAvatar->sprite = session.avatarMy;
  engine::Log("Load ad menu");
  // Once per eight games, until the player opened the store page from it.
  const int played = prefs.GetInt("GamesPlayed", 1);
  // The default of 1 keeps the window away from a new player. At 8 games it opens and the count
  // moves to 9, so coming back to the menu without another game does not open it again; the next
  // multiple is 16.
  if (played % kRatingEvery == 0 && prefs.GetInt("GameRated") == 0) {
    Show(rateWindow, true);
    prefs.SetInt("GamesPlayed", played + 1);
  }
}

// The type is set before the screen is shown, so code that runs as it opens already sees the
// choice. Another index leaves the type as it was and still opens the screen.
void InitMenuScript::ShowGameConfiguration(int index) {
  auto& session = GameManager::Instance();
  if (index == 0) session.type = MyGameType::TwoPlayer;
  else if (index == 1) session.type = MyGameType::FourPlayer;
  else if (index == 2) session.type = MyGameType::Private;
  Show(GameConfigurationScreen, true);
}

void InitMenuScript::showChangeDialog() { Show(changeDialog, true); }

// Three requests run in a chain, each sent from the answer to the one before: the display name,
// the name in the player's data, then a read of the whole record. The dialog closes before the
// first answer, and a failure on the way is at most logged, so the old name stays on screen.
void InitMenuScript::changeUserName() {
  engine::Log("Change Nickname");
  const std::string name = inputNewName ? inputNewName->text() : "";
  // An empty field is what counts as too short; a single character passes.
  if (name.empty()) {
    Show(tooShortText, true);
    return;
  }
  Show(changeDialog, false);
  engine::Ref<InitMenuScript> self = this;
  auto& client = PlayFabHttp::Instance().client();
  // The service alone decides what the coin trick does (nothing, unless its developer setting
  // is on): the lobby sends it as the name it is and reads the coins back.
  client.UpdateDisplayName(client.playFabId(), [self, name](const platform::TextAnswer& answer) {
    if (!answer.ok) {
      engine::Log("Title Display name updated error: " + answer.error);
      return;
    }
    auto& http = PlayFabHttp::Instance();
    http.client().UpdateUserData({{MyPlayerData::PlayerName, name}}, [self, name](const platform::ServiceResult& written) {
      if (!written.ok) {
        engine::Log("Data updated error " + written.error);
        return;
      }
      engine::Log("Data updated successfull ");
      engine::Log("Title Display name updated successfully");
      // Kept on the device after both writes went through, so a refused name is not remembered.
      Prefs().SetString("GuestPlayerName", name);
      // The record as the service kept it: the name, or the coins a developer's trick granted.
      PlayFabHttp::Instance().client().GetUserData("", [self](const platform::UserDataAnswer& record) {
        if (!record.ok) return;
        auto& session = GameManager::Instance();
        // The record is replaced whole, so coins and other values are refreshed along with the
        // name. The session is updated even if the menu has been closed meanwhile; the label alone
        // needs self.
        session.myPlayerData.data = record.data;
        session.nameMy = session.myPlayerData.GetPlayerName();
        if (self) SetText(self->playerName, session.nameMy);
      });
    });
  });
}

// Signs the player out and goes back to the entry scene. The connection is dropped first, while
// its manager still exists. The four objects are then destroyed because the entry scene creates
// its own managers and connection windows, and survivors would stand beside the new ones.
void InitMenuScript::switchUser() {
  auto& session = GameManager::Instance();
  if (auto* manager = session.playfabManager.Get()) manager->DisconnecteFromPhoton();
  if (auto* manager = session.playfabManager.Get()) manager->destroy();
  if (auto* facebook = session.facebookManager.Get()) facebook->destroy();
  if (auto* lost = session.connectionLost.Get()) lost->destroy();
  if (auto* window = session.reconnectWindow.Get()) window->destroy();
  session.avatarMy.clear();
  auto& prefs = Prefs();
  // GamesPlayed is not in this list, so the count toward the rating window carries over to the
  // next account.
  for (const char* key : {"unique_identifier", "LoggedType", "email_account", "GuestPlayerName", "CookiesDialog", "GameRated",
                          "LastFreeTurnTimeTicks"})
    prefs.DeleteKey(key);
  // A deleted key reads as 0, which these switches take as on, so the next account starts with all
  // five enabled.
  for (auto key : {StaticStrings::SoundsKey, StaticStrings::VibrationsKey, StaticStrings::NotificationsKey,
                   StaticStrings::FriendsRequestesKey, StaticStrings::PrivateRoomKey})
    prefs.DeleteKey(std::string(key));
  // Written out before the scene loads, so the entry scene can't find the old login again after a
  // restart.
  prefs.Save();
  session.resetAllData();
  session.logged = false;
  engine::run().LoadScene("Ludo");
}

void InitMenuScript::showFacebookFriends() {
  if (auto* manager = GameManager::Instance().playfabManager.Get()) manager->GetPlayfabFriends();
}

void InitMenuScript::showLeaderboards() {
  if (auto* manager = GameManager::Instance().playfabManager.Get()) manager->GetLeaderboards();
}

void InitMenuScript::LinkToFacebook() {
  if (auto* facebook = GameManager::Instance().facebookManager.Get()) facebook->FBLinkAccount();
}

// Opens the store page and leaves the app running; the rate window's button is bound to it.
// GameRated is saved first, so the rating window stays away even if the player does not come back
// from the page.
void InitMenuScript::QuitApp() {
  Prefs().SetInt("GameRated", 1);
  Prefs().Save();
  OpenBehindGate(AppSettings::Current().storePage);
}

void InitMenuScript::openPolicy() { OpenBehindGate(AppSettings::Current().ludoPrivacyPage); }

void InitMenuScript::TakeScreenshot() { engine::run().display().CaptureScreenshot("TestScreenshot.png"); }

void InitMenuScript::startQuickGame() {
  if (auto* facebook = GameManager::Instance().facebookManager.Get()) facebook->startRandomGame();
}

// Fee and table go into the session before the search starts, since startQuickGame passes no
// arguments. The player's coins are not compared with the fee on this path.
void InitMenuScript::startQuickGameTableNumer(int tableNumer, int fee) {
  auto& session = GameManager::Instance();
  session.payoutCoins = fee;
  session.tableNumber = tableNumer;
  startQuickGame();
}

void InitMenuScript::setTableNumber() {
  if (auto* object = engine::run().Find("TextTableNumber")) {
    if (auto* text = object->GetComponent<engine::Text>()) GameManager::Instance().tableNumber = ParseIntOrZero(text->text);
  }
}

// The bool argument is ignored. The mill table is offered online and hidden offline, so
// offlineMode has to be set before this call, as playOffline does.
void InitMenuScript::showSelectTableScene(bool) {
  Show(TheMillButton, !GameManager::Instance().offlineMode);
  Show(menuCanvas, false);
  Show(gameTitle, false);
  Show(tablesCanvas, true);
}

void InitMenuScript::backToMenuFromTableSelect() {
  // Leaving the table choice ends offline mode; otherwise a game picked later would still take the
  // offline path in startGame.
  GameManager::Instance().offlineMode = false;
  Show(tablesCanvas, false);
  Show(menuCanvas, true);
  Show(gameTitle, true);
}

void InitMenuScript::playOffline() {
  auto& session = GameManager::Instance();
  session.offlineMode = true;
  session.roomOwner = true;
  showSelectTableScene(false);
}

// Drops the connection and no more; deleting prefs and resetting the session is the work of
// switchUser.
void InitMenuScript::ResetAllData() {
  if (auto* manager = GameManager::Instance().playfabManager.Get()) manager->DisconnecteFromPhoton();
}

// --- Profile editor ---------------------------------------------------------------------------

void EditProfileController::Start() {
  auto& session = GameManager::Instance();
  avatarIndex = session.myPlayerData.GetAvatarIndex();
  if (changeName) changeName->SetText(session.nameMy);
  // Without the shared tables object the sprites are fetched directly, so the grid is filled
  // either way.
  const auto table = *StaticGameVariablesController::ins ? (*StaticGameVariablesController::ins)->avatars : AvatarSprites();
  if (!gridView) return;
  for (std::size_t i = 0; i < table.size(); ++i) {
    auto& button = gridView->scene().CreateObject("Avatar" + std::to_string(i), *gridView);
    button.AddComponent<engine::Image>().sprite = table[i];
    auto& border = gridView->scene().CreateObject("Border", button).AddComponent<engine::Image>();
    // The index is compared as text because it can also be "fb", which matches no grid entry and
    // leaves all borders white.
    border.color = std::to_string(i) == avatarIndex ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
    // Pushed in grid order, so a position in borders_ is the avatar's number. ClickButton relies
    // on this.
    borders_.push_back(&border);
    auto& press = button.AddComponent<engine::Button>();
    // The same number goes twice, once as the text index that gets saved and once as the int that
    // picks the border.
    press.Bind(this, "ClickButton", {std::to_string(i), std::to_string(i)});
    buttons.push_back(&press);
  }
}

// Marks the choice and nothing more: pressing avatar 3 turns border 3 green and the others white.
// The session and the service learn of it in Save.
void EditProfileController::ClickButton(const std::string& index, int border) {
  avatarIndex = index;
  for (std::size_t i = 0; i < borders_.size(); ++i) {
    if (borders_[i]) borders_[i]->color = static_cast<int>(i) == border ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
  }
}

// The session and the main menu's name and picture change right after the update is sent, without
// waiting for its result.
void EditProfileController::Save() {
  auto& session = GameManager::Instance();
  const std::string name = changeName ? changeName->text() : session.nameMy;
  MyPlayerData::UpdateUserData({{MyPlayerData::AvatarIndexKey, avatarIndex}, {MyPlayerData::PlayerName, name}});
  session.nameMy = name;
  if (PlayerNameMain) PlayerNameMain->text = name;
  // "fb" stands for the player's Facebook picture; other values are looked up in the avatar table.
  session.avatarMy = avatarIndex == "fb" ? session.facebookAvatar : StaticGameVariablesController::Avatar(avatarIndex);
  if (PlayerAvatarMain) PlayerAvatarMain->sprite = session.avatarMy;
}

// --- Settings window --------------------------------------------------------------------------

void SettingsWindowController::Start() {
  const std::pair<engine::Ref<engine::Toggle>, std::string_view> switches[] = {
      {Sounds, StaticStrings::SoundsKey}, {Vibrations, StaticStrings::VibrationsKey},
      {Notifications, StaticStrings::NotificationsKey}, {FriendsRequests, StaticStrings::FriendsRequestesKey},
      {PrivateRoomRequests, StaticStrings::PrivateRoomKey}};
  for (const auto& [toggle, key] : switches) {
    if (!toggle) continue;
    // The value is set before the listener is added, so showing the stored state does not write it
    // back.
    toggle->SetIsOn(Prefs().GetInt(std::string(key)) != 1);
    const bool sound = key == StaticStrings::SoundsKey, notifications = key == StaticStrings::NotificationsKey;
    // The listener outlives this loop, so it holds its own std::string copy of the key and two
    // flags worked out beforehand.
    toggle->AddListener([key = std::string(key), sound, notifications](bool on) {
      Prefs().SetInt(key, on ? 0 : 1);
      if (sound) engine::run().audioListener().volume = on ? 1.f : 0.f;
      // Switching off cancels notification 1; switching on again just stores the setting and
      // schedules nothing here.
      if (notifications && !on) {
        engine::Log("Clear notifications!");
        platform::LocalNotifications::Cancel(1);
      }
    });
  }
}

// --- Coins counter and small behaviours -------------------------------------------------------

void UpdateCoinsFrameValue::Start() {
  if (!text) text = gameObject().GetComponent<engine::Text>();
  InvokeRepeating("CheckAndUpdateValue", kCheckSeconds, kCheckSeconds);
}

// Runs on a timer and compares with the last value shown, so the text is rebuilt when the coins
// have changed and left alone otherwise.
void UpdateCoinsFrameValue::CheckAndUpdateValue() {
  const int coins = GameManager::Instance().myPlayerData.GetCoins();
  if (coins == currentValue) return;
  currentValue = coins;
  if (text) text->text = GroupedCoins(coins);
}

void WindowTransitionController::OnEnable() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("ShowScreen");
}
// Starts the closing animation and leaves the object active. DisableGameObject is the separate
// step that switches it off, so the animation has time to play.
void WindowTransitionController::HideScreen() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("HideScreen");
}
void WindowTransitionController::DisableGameObject() { gameObject().SetActive(false); }

void SelectedTabluButtonClicked::Start() {
  engine::Log("start");
  engine::Ref<SelectedTabluButtonClicked> self = this;
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddListener([self] {
      if (self) self->startGame();
    });
}

// Starts a game at this table if the player can pay. With a fee of 500, 499 coins open the "not
// enough" dialog and 500 pass. The fee is compared here but not taken.
void SelectedTabluButtonClicked::startGame() {
  auto& session = GameManager::Instance();
  session.GameScene = "GameScene";
  session.requiredPlayers = tableNumber;
  const int coins = session.myPlayerData.GetCoins();
  engine::Log("Fee: " + std::to_string(fee) + "  Coins: " + std::to_string(coins));
  if (coins < fee) {
    Show(session.dialog, true);
    return;
  }
  if (session.offlineMode) {
    session.payoutCoins = fee;
    // Guards against a second press while the scene loads: the flag is set before LoadScene, so
    // the scene is loaded once.
    if (!session.gameSceneStarted) {
      session.gameSceneStarted = true;
      engine::run().LoadScene(session.GameScene);
    }
    return;
  }
  // An online game needs table and fee in the session before the search for opponents starts.
  session.tableNumber = tableNumber;
  session.payoutCoins = fee;
  if (auto* facebook = session.facebookManager.Get()) facebook->startRandomGame();
}

void ChangeStoreTabsColor::Start() {
  // The plain colour is read from the third tab before the next line paints that tab as selected.
  // In the other order both colours would be the same.
  if (tabs.size() > 2 && tabs[2]) normalColor = tabs[2]->color;
  SetSelectectedTab(2);
}

void ChangeStoreTabsColor::SetSelectectedTab(int index) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->color = static_cast<int>(i) == index ? otherColor : normalColor;
  }
}

// The first instance survives scene loads; a later one finds the place taken and destroys its own
// object, so reloading a scene adds no second dialog controller.
void DialogGUIController::Awake() {
  if (engine::ClaimFirst(instance, *this)) {
    engine::run().DontDestroyOnLoad(gameObject());
    return;
  }
  engine::run().Destroy(gameObject());
}

void InviteRewardTextScript::Start() {
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = "Earn " + std::to_string(StaticStrings::rewardCoinsForFriendInvite) + " coins";
}

}  // namespace ludomultiplayer
