#pragma once
// The invitation dialog: a friend's chat invitation to its private room, accepted (leaving the
// room the player waits in first) or rejected. The stake a message names is only shown: the
// room found by its code decides the fee and the coins check, so a forged stake changes nothing.
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "platform/listeners.hpp"
#include "platform/multiplayer.hpp"

namespace ludomultiplayer {

// An invitation's fields: sender name, stake, room code; none when the text is not one.
struct Invitation {
  std::string name;
  int stake = 0;
  std::string room;
};
std::optional<Invitation> ReadInvitation(const std::string& text);

class PhotonChatListener : public engine::Script<PhotonChatListener> {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> text, payoutCoinsText;
  std::string senderID, roomName, type;
  engine::Ref<engine::GameObject> okButton, rejectButton, acceptButton, matchPlayersCanvas, friendsCanvas, menuCanvas, gameTitle;
  bool leftRoom = false;
  bool Joined = false;

  void Start() override;

  // A private message of the chat service from `sender` (the service's id of who sent it).
  void Received(const std::string& sender, const std::string& message);
  void showInvitationDialog(int kind, const std::string& name, const std::string& id, const std::string& room, int tableNumber);
  void hideDialog(const std::string& a);
  void JoinRoom(const std::string& a);

  static void Describe(engine::ClassBuilder<PhotonChatListener>& c);

 private:
  platform::ListenerSet<platform::MultiplayerListener>::Handle hearRooms_;
};

}  // namespace ludomultiplayer
