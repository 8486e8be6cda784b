#pragma once
// Friends made at the Ludo table: the friend-request dialog a player gets when another adds it
// (event 177), and the small player menu that adds the first other player unless they are
// friends already. The friends service decides; these only ask and show what it answered.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"

namespace ludomultiplayer {

// The small menu's height once its add-friend button is gone.
inline constexpr float kSmallMenuHeightWithoutAddFriend = 260;

class PhotonChatListener2 : public engine::Script<PhotonChatListener2> {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> text;
  std::string senderID, roomName, type;
  engine::Ref<engine::GameObject> okButton, rejectButton, acceptButton, matchPlayersCanvas, friendsCanvas, menuCanvas, gameTitle,
      addedFriendWindow;
  std::string friendID;

  // The request of `senderId`, shown with its display name; `room` is not used by a request.
  void showInvitationDialog(const std::string& senderId, const std::string& senderName, const std::string& room);
  void accept();
  void hideDialog(const std::string& a);

  static void Describe(engine::ClassBuilder<PhotonChatListener2>& c);
};

class CheckIfPlayerIsFriend : public engine::Script<CheckIfPlayerIsFriend> {
 public:
  engine::Ref<engine::GameObject> AddFriendButton, mainObject;

  void Start() override;
  static void Describe(engine::ClassBuilder<CheckIfPlayerIsFriend>& c) { c.Name("CheckIfPlayerIsFriend"); }
};

class PlayFabAddFriend : public engine::Script<PlayFabAddFriend> {
 public:
  engine::Ref<engine::GameObject> menuObject;

  void AddFriend();
  void showMenu();
  void hideMenu();
  void LeaveGame();

  static void Describe(engine::ClassBuilder<PlayFabAddFriend>& c);
};

// Hides the small menu's add-friend button and shortens the menu to match.
void HideAddFriendButton();

}  // namespace ludomultiplayer
