/*
 * Builds the friends, leaderboard, invitation, store and fortune wheel windows under one canvas
 * and connects their parts to the components that run them. AddSocialWindows registers the friend
 * row templates and then calls one builder per group. Each builder creates the objects, stores
 * pointers to them in the component's fields and binds the buttons. The menu script links the
 * windows to the main menu: its menuCanvas is dereferenced here, so it must be set before the
 * call.
 */
#include "ludo/lobby/social_windows.hpp"

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/scene_parts.hpp"
#include "ludo/lobby/facebook_friends_menu.hpp"
#include "ludo/lobby/fortune_wheel_manager.hpp"
#include "ludo/lobby/init_menu_script.hpp"
#include "ludo/lobby/photon_chat_listener.hpp"
#include "ludo/lobby/store_window.hpp"

namespace ludomultiplayer {

namespace {

using engine::GameObject;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::SetsActiveOnPress;
using engine::parts::TextOn;

// The wheel's sectors in wheel order: reward and weight.
constexpr struct {
  int reward;
  // The eight weights add up to 100, so each reads as a percentage of the total: 30 for the 100
  // coin sector, 2 for the 10000 coin one. Changing one weight shifts the share of all the others.
  int weight;
} kSectors[] = {{100, 30}, {200, 20}, {300, 15}, {500, 12}, {1000, 10}, {2000, 7}, {5000, 4}, {10000, 2}};

// The opening button's name is derived from the window's: "StoreWindow" is opened by
// "StoreWindowButton" on the menu canvas. Renaming a window therefore renames its button.
void OpensWindow(GameObject& menuCanvas, GameObject& window) {
  SetsActiveOnPress(ButtonOn(menuCanvas, window.name + "Button"), window, true);
}

// One FacebookFriendsMenu on the holder serves the friends list, the confirm dialog and the
// leaderboard. The three are separate children, so each can be shown or hidden while the holder
// and its component stay as they are.
void FriendsWindows(GameObject& canvas, InitMenuScript& menu) {
  auto& holder = Child(canvas, "fbFriendsMenu");
  auto& friends = holder.AddComponent<FacebookFriendsMenu>();
  menu.fbFriendsMenu = &holder;
  auto& friendsMenu = Child(holder, "friendsMenu", false);
  friends.friendsMenu = &friendsMenu;
  friends.list = &Child(friendsMenu, "list");
  auto& filter = Child(friendsMenu, "filterInputField").AddComponent<engine::InputField>();
  friends.filterInputField = &filter;
  engine::Ref<FacebookFriendsMenu> self = &friends;
  // The listener ignores the text it is given, since FilterFriends takes no argument. It holds a
  // Ref rather than a plain reference so that a change after the component is gone does nothing.
  filter.AddChangeListener([self](const std::string&) {
    if (self) self->FilterFriends();
  });
  // Bind takes the method as a string, so renaming hideFriends means changing this text as well;
  // the compiler will not point it out.
  ButtonOn(friendsMenu, "CloseButton").Bind(&friends, "hideFriends");
  auto& confirm = Child(holder, "confirmDialog", false);
  friends.confirmDialog = &confirm;
  friends.confirmDialogText = &TextOn(confirm, "confirmDialogText");
  // Only the cancel button gets its action here. This one is handed over unbound, as the component
  // has to give it the action being confirmed.
  friends.confirmDialogButton = &ButtonOn(confirm, "confirmDialogButton");
  SetsActiveOnPress(ButtonOn(confirm, "CancelButton"), confirm, false);

  auto& board = Child(holder, "leaderboardsMenu", false);
  friends.leaderboardsMenu = &board;
  friends.listLeaderboards = &Child(board, "listLeaderboards");
  auto& mine = Child(board, "myLeaderboard");
  friends.myLeaderboardAvatar = &Child(mine, "myLeaderboardAvatar").AddComponent<engine::Image>();
  friends.myLeaderboardName = &TextOn(mine, "myLeaderboardName");
  friends.myLeaderboardCoins = &TextOn(mine, "myLeaderboardCoins");
  friends.myLeaderboardPosition = &TextOn(mine, "myLeaderboardPosition");
  ButtonOn(board, "CloseButton").Bind(&friends, "hideLeaderboards");
  friends.mainMenu = menu.menuCanvas;

  // Opening goes through the menu script, while the close buttons above call the friends component
  // directly.
  ButtonOn(*menu.menuCanvas, "FriendsButton").Bind(&menu, "showFacebookFriends");
  ButtonOn(*menu.menuCanvas, "LeaderboardButton").Bind(&menu, "showLeaderboards");
}

void InvitationDialog(GameObject& canvas, InitMenuScript& menu) {
  auto& holder = Child(canvas, "InvitationDialog");
  auto& dialog = holder.AddComponent<PhotonChatListener>();
  auto& window = Child(holder, "window", false);
  dialog.animator = &window.AddComponent<engine::Animator>();
  dialog.text = &TextOn(window, "text");
  dialog.payoutCoinsText = &TextOn(window, "payoutCoinsText");
  // Creates one answer button and returns its object for the dialog's field. All three buttons
  // call hideDialog and differ only in the word passed: "accepted", "rejected" or "ok".
  auto answer = [&](const char* name, const char* with) {
    auto& button = ButtonOn(window, name);
    button.Bind(&dialog, "hideDialog", {with});
    return &button.gameObject();
  };
  dialog.acceptButton = answer("acceptButton", "accepted");
  dialog.rejectButton = answer("rejectButton", "rejected");
  dialog.okButton = answer("okButton", "ok");
  // These three are copied from the menu script once, so it must have them before this runs; a
  // later change there does not reach the dialog.
  dialog.matchPlayersCanvas = menu.MatchPlayersCanvas;
  dialog.menuCanvas = menu.menuCanvas;
  dialog.gameTitle = menu.gameTitle;
}

void StoreWindow(GameObject& canvas, InitMenuScript& menu) {
  // Registered before the lists exist, because AddChatBubbles and AddEmojiBubbles instantiate
  // store items in their Start.
  RegisterStoreTemplates();
  auto& store = Child(canvas, "StoreWindow", false);
  auto& chats = Child(store, "ChatPacks");
  auto& addChats = chats.AddComponent<AddChatBubbles>();
  // Start returns without adding a single item when parent is null, so it has to be set here, as
  // for the emoji list below.
  addChats.parent = &Child(chats, "parent");
  auto& emoji = Child(store, "EmojiPacks");
  auto& addEmoji = emoji.AddComponent<AddEmojiBubbles>();
  addEmoji.parent = &Child(emoji, "parent");
  SetsActiveOnPress(ButtonOn(store, "CloseButton"), store, false);
  OpensWindow(*menu.menuCanvas, store);
}

void WheelWindow(GameObject& canvas, InitMenuScript& menu) {
  auto& window = Child(canvas, "FortuneWheelWindow", false);
  auto& wheel = window.AddComponent<FortuneWheelManager>();
  wheel.Circle = &Child(window, "Circle");
  for (const auto& [reward, weight] : kSectors) {
    FortuneWheelSector sector;
    // The number is the count of sectors added so far, read before the push_back below: the names
    // run from "Sector0" for 100 coins to "Sector7" for 10000.
    sector.ValueTextObject = &TextOn(*wheel.Circle, "Sector" + std::to_string(wheel.Sectors.size())).gameObject();
    sector.RewardValue = std::to_string(reward);
    sector.Probability = weight;
    engine::Ref<FortuneWheelManager> self = &wheel;
    // The reward is copied into each callback, so the first sector pays 100 and the last 10000,
    // independent of the loop variable.
    sector.RewardCallback = [self, amount = reward] {
      if (self) self->RewardCoins(amount);
    };
    wheel.Sectors.push_back(std::move(sector));
  }
  wheel.FreeTurnIndicator = &Child(window, "FreeTurnIndicator", false);
  auto& waiting = Child(window, "TimeToFreeTurnIndicator", false);
  wheel.TimeToFreeTurnIndicator = &waiting;
  wheel.timeToFreeText = &TextOn(waiting, "timeToFreeText");
  wheel.FreeTurnButton = &ButtonOn(window, "FreeTurnButton");
  wheel.FreeTurnButton->Bind(&wheel, "TurnWheelButtonClick");
  wheel.PaidTurnButton = &ButtonOn(window, "PaidTurnButton");
  // The free and the paid button call the same method without an argument, so the wheel itself
  // must work out which kind of turn it is.
  wheel.PaidTurnButton->Bind(&wheel, "TurnWheelButtonClick");
  wheel.DeltaCoinsText = &TextOn(window, "DeltaCoinsText");
  wheel.CurrentCoinsText = &TextOn(window, "CurrentCoinsText");
  auto& timer = Child(window, "NextTurnTimerWrapper");
  wheel.NextTurnTimerWrapper = &timer;
  wheel.NextFreeTurnTimerText = &TextOn(timer, "NextFreeTurnTimerText");
  SetsActiveOnPress(ButtonOn(window, "CloseButton"), window, false);
  OpensWindow(*menu.menuCanvas, window);
}

}  // namespace

void AddSocialWindows(GameObject& canvas, InitMenuScript& menu) {
  RegisterFriendRowTemplates();
  FriendsWindows(canvas, menu);
  InvitationDialog(canvas, menu);
  StoreWindow(canvas, menu);
  WheelWindow(canvas, menu);
}

}  // namespace ludomultiplayer
