/*
 * Turns a chat message into a private-room invitation window and, once it is accepted, into a
 * request to join that room. Received parses the message, showInvitationDialog fills the window,
 * and the answer comes back through hideDialog. A player who is already in a room leaves it first,
 * and the leftRoom callback from Start then carries on with JoinRoom; otherwise JoinRoom runs at
 * once. The flags leftRoom and Joined link the two halves of that detour and are cleared for each
 * invitation shown.
 */
#include "ludo/lobby/photon_chat_listener.hpp"

#include <charconv>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/control_avatars.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/static_strings.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Empty pieces are kept, so "a;;b" gives three fields and an empty text gives one empty field. The
// result is never empty.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (auto at = text.find(';'); at != std::string::npos; at = text.find(';', from)) {
    fields.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  fields.push_back(text.substr(from));
  return fields;
}

PlayFabManager* Manager() { return GameManager::Instance().playfabManager.Get(); }

}  // namespace

// The order is marker, name, stake, room, and further fields are ignored.
// "INVITE_TO_PLAY_PRIVATE;Guest1;500;1234" gives the name Guest1, stake 500 and room 1234. The
// marker may sit anywhere inside the first field.
std::optional<Invitation> ReadInvitation(const std::string& text) {
  const auto fields = Fields(text);
  if (fields.size() < 4 || fields[0].find("INVITE_TO_PLAY_PRIVATE") == std::string::npos) return std::nullopt;
  int stake = 0;
  const auto& field = fields[2];
  // from_chars succeeds on a leading number alone, so "50x" would read as 50; comparing end with
  // the end of the field refuses it. An empty field or a number too large for int sets the error.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), stake);
  if (error != std::errc() || end != field.data() + field.size() || stake < 0) return std::nullopt;
  return Invitation{fields[1], stake, fields[3]};
}

void PhotonChatListener::Describe(engine::ClassBuilder<PhotonChatListener>& c) {
  c.Name("PhotonChatListener")
      .Method("showInvitationDialog", &PhotonChatListener::showInvitationDialog)
      .Method("hideDialog", &PhotonChatListener::hideDialog)
      .Method("JoinRoom", &PhotonChatListener::JoinRoom);
}

void PhotonChatListener::Start() {
  GameManager::Instance().invitationDialog = this;
  auto* manager = Manager();
  if (!manager || !manager->multiplayer()) return;
  engine::Ref<PhotonChatListener> self = this;
  platform::MultiplayerListener l;
  // Leaving a room puts the client back on the master server: the accepted invitation's turn.
  l.leftRoom = [self] {
    // hideDialog sets leftRoom when it leaves a room for an invitation, so other exits stop here.
    // Joined limits that invitation to one join.
    if (!self || !self->leftRoom || self->Joined) return;
    self->Joined = true;
    self->JoinRoom("accepted");
  };
  hearRooms_ = manager->multiplayer()->AddListener(std::move(l));
}

void PhotonChatListener::Received(const std::string& sender, const std::string& message) {
  // Fewer than four fields, or a stake that is no number: not an invitation.
  const auto invitation = ReadInvitation(message);
  if (!invitation) return;
  showInvitationDialog(0, invitation->name, sender, invitation->room, invitation->stake);
}

void PhotonChatListener::showInvitationDialog(int, const std::string& name, const std::string& id, const std::string& room, int tableNumber) {
  // A nonzero preference drops the invitation before any state changes, so one already on display
  // keeps its room and flags.
  if (engine::run().prefs().GetInt(std::string(StaticStrings::PrivateRoomKey)) != 0) {
    engine::Log("Invitations OFF");
    return;
  }
  leftRoom = Joined = false;
  senderID = id;
  if (payoutCoinsText) payoutCoinsText->text = std::to_string(tableNumber);
  Show(rejectButton, true);
  Show(acceptButton, true);
  Show(okButton, false);
  roomName = room;
  type = "invited";
  if (text) text->text = name + " invite you to private room.";
  // The window carries the animator; the listener's own object stays awake to hear the rooms.
  if (animator) {
    animator->gameObject().SetActive(true);
    animator->Play("InvitationDialogShow");
  }
}

void PhotonChatListener::hideDialog(const std::string& a) {
  if (a == "accepted") {
    auto& session = GameManager::Instance();
    session.type = MyGameType::Private;
    session.JoinedByID = true;
    auto* manager = Manager();
    if (manager && manager->multiplayer() && manager->multiplayer()->inRoom()) {
      // Set before LeaveRoom, because the leftRoom callback reads it to recognise this exit.
      leftRoom = true;
      manager->LeaveRoom();
    } else {
      JoinRoom("accepted");
    }
  }
  if (animator) {
    animator->Play("InvitationDialogHide");
    animator->gameObject().SetActive(false);
  }
}

void PhotonChatListener::JoinRoom(const std::string& a) {
  if (a != "accepted") return;
  engine::Log("Trying to join room: " + roomName);
  auto* manager = Manager();
  if (!manager) return;
  // A copy, since another invitation may overwrite roomName before the lookup answers.
  const std::string code = roomName;
  // The room itself tells its stake and rules; the message's stake was only shown.
  manager->FindPrivateRoom(code, [code](const std::vector<platform::RoomInfo>& rooms, const std::string& error) {
    if (!error.empty()) engine::Log("Room lookup refused: " + error);
    auto& session = GameManager::Instance();
    if (rooms.empty()) {
      if (auto* screen = session.controlAvatars.Get()) screen->ShowJoinFailed("No room has this code");
      return;
    }
    const auto& props = rooms.front().properties;
    // A missing or non-integer stake becomes -1 and is refused like a stake the player cannot pay.
    // With 300 coins, 300 passes and 301 opens the dialog.
    const int stake = props.contains("pc") && props.at("pc").is_number_integer() ? props.at("pc").get<int>() : -1;
    if (stake < 0 || session.myPlayerData.GetCoins() < stake) {
      if (session.dialog) session.dialog->SetActive(true);
      return;
    }
    session.payoutCoins = stake;
    if (props.contains("rt") && props.at("rt").is_number_integer()) session.mode = static_cast<MyGameMode>(props.at("rt").get<int>());
    auto* manager = Manager();
    if (!manager) return;
    // join takes no argument and reads roomname, so the code is stored first.
    manager->roomname = code;
    manager->join();
    engine::Log("Joined by id!");
    if (auto* object = session.matchPlayerObject.Get()) {
      if (auto* screen = object->GetComponent<SetMyData>()) screen->MatchPlayer();
    }
  });
}

}  // namespace ludomultiplayer
