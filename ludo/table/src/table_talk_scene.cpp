/*
 * Builds the chat, friend-request and small-menu parts of a game table's GUI as child objects of
 * one root. Each helper creates its objects, adds the components that drive them, and wires the
 * two together through raw pointers and buttons bound to methods by name. The chat and
 * friend-request helpers also store objects in the table controller, which the chat helper reads
 * for its speech bubbles, so those must be in place beforehand.
 */
#include "ludo/table/table_talk_scene.hpp"

#include "engine/media/animator.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "ludo/table/chat_window_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/table_friends.hpp"

namespace ludomultiplayer {

namespace {

using engine::GameObject;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::SetsActiveOnPress;
using engine::parts::TextOn;

// Shared by four animation states, two on the invitation window and two on the small menu, so
// changing it retimes them all.
constexpr double kDialogSeconds = 0.5;
constexpr engine::Vector2 kSmallMenuSize{400, 390};

void Chat(GameObject& gui, GameGUIController& table) {
  RegisterChatTemplates();
  auto& holder = Child(gui, "Chat");
  auto& chat = holder.AddComponent<ChatWindowController>();
  auto& window = Child(holder, "ChatWindow", false);
  chat.chatWindow = &window;
  chat.gridView = &Child(window, "gridView");
  chat.horizontalEmojiView = &Child(window, "horizontalEmojiView");
  table.ChatWindow = &window;
  auto& button = ButtonOn(gui, "ChatButton");
  TextOn(button.gameObject(), "Text", "CHAT");
  button.Bind(&table, "ShowHideChatWindow");
  // Must be set before the chat controller copies it on the next line; both then refer to the same
  // button object.
  table.ChatButton = &button.gameObject();
  chat.ChatButton = table.ChatButton;
  // A bubble shows for its animation's length, then hides itself.
  for (const auto& bubble : table.PlayersChatBubbles) {
    // Empty entries in the bubble list are skipped, so a place without a bubble gets no animator.
    if (!bubble) continue;
    auto& animator = bubble->AddComponent<engine::Animator>();
    animator.AddState("Idle", 0);
    animator.AddState({.name = kMessageBubbleAnimation, .length = kMessageBubbleSeconds, .atEnd = {{.active = false}}});
  }
  // The three lists run in parallel: index 0 of each gives one bubble with its own text and image,
  // so their order must match.
  chat.myChatBubble = table.PlayersChatBubbles[0];
  chat.myChatBubbleText = table.PlayersChatBubblesText[0];
  chat.myChatBubbleImage = table.PlayersChatBubblesImage[0];
}

void FriendRequest(GameObject& gui, GameGUIController& table) {
  auto& confirmation = Child(gui, "addedFriendWindow", false);
  TextOn(confirmation, "text", "Friend added");
  SetsActiveOnPress(ButtonOn(confirmation, "CloseButton"), confirmation, false);
  // The same confirmation window is handed to the dialog further down, so both controllers act on
  // one object.
  table.addedFriendWindow = &confirmation;
  auto& holder = Child(gui, "invitiationDialog");
  auto& dialog = holder.AddComponent<PhotonChatListener2>();
  auto& window = Child(holder, "window", false);
  auto& animator = window.AddComponent<engine::Animator>();
  animator.AddState("Idle", 0);
  animator.AddState("AddFriendAnimation", kDialogSeconds);
  animator.AddState("InvitationDialogHide", kDialogSeconds);
  dialog.animator = &animator;
  dialog.text = &TextOn(window, "text");
  auto& accept = ButtonOn(window, "acceptButton");
  accept.Bind(&dialog, "accept");
  dialog.acceptButton = &accept.gameObject();
  // Both closing buttons call the same method and differ only in the string passed: "rejected" or
  // "ok".
  auto answer = [&](const char* name, const char* with) {
    auto& button = ButtonOn(window, name);
    button.Bind(&dialog, "hideDialog", {with});
    return &button.gameObject();
  };
  dialog.rejectButton = answer("rejectButton", "rejected");
  dialog.okButton = answer("okButton", "ok");
  dialog.addedFriendWindow = &confirmation;
  // The table gets the holder carrying the dialog component, not the inner window that is
  // animated.
  table.invitiationDialog = &holder;
}

void SmallMenu(GameObject& gui) {
  auto& menu = Child(gui, "smallMenu");
  menu.AddComponent<engine::RectShape>().sizeDelta = kSmallMenuSize;
  auto& animator = menu.AddComponent<engine::Animator>();
  animator.AddState("hideMenuAnimation", kDialogSeconds);
  animator.AddState("ShowMenuAnimation", kDialogSeconds);
  auto& adds = menu.AddComponent<PlayFabAddFriend>();
  adds.menuObject = &menu;
  auto& check = menu.AddComponent<CheckIfPlayerIsFriend>();
  check.mainObject = &menu;
  auto& add = ButtonOn(menu, "AddFriendButton");
  add.Bind(&adds, "AddFriend");
  // The button that triggers the add is also given to the friend check, so two components share
  // it.
  check.AddFriendButton = &add.gameObject();
  ButtonOn(menu, "LeaveButton").Bind(&adds, "LeaveGame");
  ButtonOn(menu, "CloseButton").Bind(&adds, "hideMenu");
  // This button sits under the root rather than the menu, so it does not depend on the menu
  // object's state.
  ButtonOn(gui, "smallMenuButton").Bind(&adds, "showMenu");
}

}  // namespace

void AddTableTalk(GameObject& gui, GameGUIController& table) {
  Chat(gui, table);
  FriendRequest(gui, table);
  SmallMenu(gui);
}

}  // namespace ludomultiplayer
