/*
 * Handles friend requests at the table and the small menu that holds them. CheckIfPlayerIsFriend
 * stores the menu's objects in the session, and HideAddFriendButton later reads them from there,
 * either when a friend is already seated or after a request succeeds. The request dialog and the
 * menu both add friends through AskToAddFriend, whose result arrives in a callback. The menu also
 * carries the way out of the game.
 */
#include "ludo/table/table_friends.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/run.hpp"
#include "engine/ui/rect_shape.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/table/game_gui_controller.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

PlayFabManager* Manager() { return GameManager::Instance().playfabManager.Get(); }
platform::PlayerData& Client() { return PlayFabHttp::Instance().client(); }

// A missing object or animator makes this do nothing.
void PlayOn(const engine::Ref<engine::GameObject>& object, const char* state) {
  auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->Play(state);
}

// The room's players but the local one, in the room's order.
std::vector<std::string> OtherPlayers() {
  auto players = RoomPlayers();
  const std::string me = Manager() ? Manager()->PlayFabId : std::string();
  // RoomPlayers returns a list that is changed here, and the erase keeps the order of the rest, on
  // which AddFriend relies when it takes the first.
  std::erase(players, me);
  return players;
}

// Both the table's add-friend paths and the friend-request dialog show the same window and log
// the same lines, whatever the service answered.
void AskToAddFriend(const std::string& id, engine::Ref<engine::GameObject> confirmation, std::function<void()> added = nullptr) {
  // The callback holds its own copies, because the answer may come after this function has
  // returned. The added step runs only on success and may be left empty.
  Client().AddFriend(id, [confirmation, added](const platform::ServiceResult& answer) {
    Show(confirmation, true);
    if (!answer.ok) {
      engine::Log("Error adding friend: " + answer.error);
      return;
    }
    engine::Log("Added friend successfully");
    if (added) added();
  });
}

}  // namespace

void HideAddFriendButton() {
  auto& session = GameManager::Instance();
  Show(session.friendButtonMenu, false);
  auto* menu = session.smallMenu.Get();
  // The menu gets shorter along with the hidden button. Both references come from the session, so
  // CheckIfPlayerIsFriend::Start has to run before this has any effect.
  if (auto* shape = menu ? menu->GetComponent<engine::RectShape>() : nullptr) shape->sizeDelta.y = kSmallMenuHeightWithoutAddFriend;
}

// --- Friend-request dialog --------------------------------------------------------------------

void PhotonChatListener2::Describe(engine::ClassBuilder<PhotonChatListener2>& c) {
  // Methods are bound by these strings, so a renamed method needs its string kept or each binding
  // changed with it.
  c.Name("PhotonChatListener2")
      .Method("showInvitationDialog", &PhotonChatListener2::showInvitationDialog)
      .Method("accept", &PhotonChatListener2::accept)
      .Method("hideDialog", &PhotonChatListener2::hideDialog);
}

void PhotonChatListener2::showInvitationDialog(const std::string& senderId, const std::string& senderName, const std::string& room) {
  // Kept until the player decides: accept takes no arguments and reads friendID.
  friendID = senderId;
  senderID = senderId;
  roomName = room;
  Show(rejectButton, true);
  Show(acceptButton, true);
  Show(okButton, false);
  type = "invited";
  if (text) text->text = senderName + " want to add you to Friends";
  // The window carries the animator; the dialog's own object stays awake.
  if (animator) {
    // The object is made active before Play, since an animator on an inactive object does not run.
    animator->gameObject().SetActive(true);
    animator->Play("AddFriendAnimation");
  }
}

void PhotonChatListener2::accept() {
  AskToAddFriend(friendID, addedFriendWindow);
  // The dialog closes at once, without waiting for the service's answer.
  hideDialog("accepted");
}

void PhotonChatListener2::hideDialog(const std::string&) {
  if (!animator) return;
  animator->Play("InvitationDialogHide");
  animator->gameObject().SetActive(false);
}

// --- Small player menu ------------------------------------------------------------------------

void CheckIfPlayerIsFriend::Start() {
  auto& session = GameManager::Instance();
  // Stored before either path below can call HideAddFriendButton, which finds the menu through the
  // session.
  session.smallMenu = mainObject;
  session.friendButtonMenu = AddFriendButton;
  // Offline there is no friend list to ask for, so the button goes at once.
  if (session.offlineMode) return HideAddFriendButton();
  Client().GetFriends([](const platform::FriendsAnswer& answer) {
    if (!answer.ok) {
      engine::Log("Playfab Error: " + answer.error);
      return;
    }
    // The room is read when the answer arrives, so it holds the players seated by then. One friend
    // among them is enough to hide the button, even with several others at the table.
    const auto others = OtherPlayers();
    const bool friends = std::any_of(answer.friends.begin(), answer.friends.end(), [&](const platform::FriendInfo& f) {
      return std::find(others.begin(), others.end(), f.playFabId) != others.end();
    });
    if (!friends) return;
    engine::Log("Already friends");
    HideAddFriendButton();
  });
}

void PlayFabAddFriend::Describe(engine::ClassBuilder<PlayFabAddFriend>& c) {
  // The menu's buttons reach these methods by name, under the same rule as for the dialog above.
  c.Name("PlayFabAddFriend")
      .Method("AddFriend", &PlayFabAddFriend::AddFriend)
      .Method("showMenu", &PlayFabAddFriend::showMenu)
      .Method("hideMenu", &PlayFabAddFriend::hideMenu)
      .Method("LeaveGame", &PlayFabAddFriend::LeaveGame);
}

// As the menu has always done: the first other player of the room, at a four-seat table too.
void PlayFabAddFriend::AddFriend() {
  hideMenu();
  auto& session = GameManager::Instance();
  // The event needs a room, so it is skipped offline.
  if (!session.offlineMode) {
    if (auto* manager = Manager()) manager->RaiseEvent(static_cast<EnumPhoton>(rules::event::AddFriendMenu), platform::RoomPayload::Int(1));
  }
  const auto others = OtherPlayers();
  // No confirmation window is passed, so the visible result is the button going away, and only
  // after a success.
  AskToAddFriend(others.empty() ? std::string() : others.front(), {}, [] { HideAddFriendButton(); });
}

void PlayFabAddFriend::showMenu() { PlayOn(menuObject, "ShowMenuAnimation"); }
void PlayFabAddFriend::hideMenu() { PlayOn(menuObject, "hideMenuAnimation"); }

void PlayFabAddFriend::LeaveGame() {
  engine::run().LoadScene("MenuScene");
  auto& session = GameManager::Instance();
  if (auto* manager = Manager()) {
    // The timeout is set while the manager is still in the room, before LeaveRoom.
    manager->SetBackgroundTimeout(StaticStrings::photonDisconnectTimeoutLong);
    engine::Log("Timeout 3");
    manager->LeaveRoom();
    manager->roomOwner = false;
  }
  // The session has its own flag beside the manager's, and both are cleared. GameInitScript reads
  // this one at the next table, where a value left true would raise the owner's event.
  session.roomOwner = false;
  session.resetAllData();
}

}  // namespace ludomultiplayer
