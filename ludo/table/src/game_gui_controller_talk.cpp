// The table controller's talk: the chat window's button, the phrases and emoji of the other
// seats in their bubbles, and friend requests made and received at the table.
#include <algorithm>
#include <charconv>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/rules/chat.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/table/chat_window_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/player_object.hpp"
#include "ludo/table/table_friends.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

// "phrase;sender": the phrase is all before the last ";", so ";D" arrives whole.
std::string BeforeLast(const std::string& text) {
  const auto at = text.rfind(';');
  return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

void GameGUIController::ShowHideChatWindow() {
  auto* window = ChatWindow.Get();
  if (!window) return;
  const bool show = !window->activeSelf();
  window->SetActive(show);
  SetChatButtonText(ChatButton, show);
}

void GameGUIController::OnTalk(const platform::RoomEvent& event) {
  if (event.payload.kind != platform::RoomPayload::Kind::Text) return;
  // The sender is the one the room service names, never the payload's own claim.
  const std::string& sender = event.sender;
  const std::string said = BeforeLast(event.payload.text);
  std::string sprite;
  if (event.code == rules::event::SendChatMessage) {
    engine::Log("Received message " + said + " from " + sender);
    if (!rules::PackOfPhrase(said)) return;  // a phrase of no list is never shown
  } else {
    long long image = 0;
    const auto [end, error] = std::from_chars(said.data(), said.data() + said.size(), image);
    if (error != std::errc() || end != said.data() + said.size() || emojiSprites.empty()) return;
    // A number beyond the images shows the last one, a negative one the first.
    const auto at = static_cast<std::size_t>(std::min<long long>(rules::ClampEmoji(image), static_cast<long long>(emojiSprites.size()) - 1));
    sprite = emojiSprites[at];
  }
  for (const auto& seat : playerObjects) {
    if (seat->id != sender) continue;
    const ChatBubble bubble{seat->ChatBubble, seat->ChatBubbleText, seat->ChatbubbleImage};
    if (sprite.empty()) bubble.ShowPhrase(said);
    else bubble.ShowEmoji(sprite);
  }
}

void GameGUIController::AddFriendButtonClick() {
  if (PlayerObject::IsBotId(CurrentPlayerID)) {
    engine::Log("Add Friend - It's bot!");
    Show(addedFriendWindow, true);
    return;
  }
  engine::Ref<GameGUIController> self = this;
  const std::string target = CurrentPlayerID;
  PlayFabHttp::Instance().client().AddFriend(target, [self, target](const platform::ServiceResult& answer) {
    if (!self) return;
    Show(self->addedFriendWindow, true);
    if (!answer.ok) {
      engine::Log("Error adding friend: " + answer.error);
      return;
    }
    self->Raise(rules::event::AddFriend, platform::RoomPayload::Of(self->myId + ";" + GameManager::Instance().nameMy + ";" + target));
    engine::Log("Added friend successfully");
  });
}

void GameGUIController::OnFriendRequest(const platform::RoomEvent& event) {
  if (event.payload.kind != platform::RoomPayload::Kind::Text) return;
  if (engine::run().prefs().GetInt(std::string(StaticStrings::FriendsRequestesKey)) != 0) {
    engine::Log("Invitations OFF");
    return;
  }
  // "sender id;sender name;target id"; a name may hold a ";" of its own.
  const std::string& text = event.payload.text;
  const auto first = text.find(';'), last = text.rfind(';');
  if (first == std::string::npos || first == last || text.substr(last + 1) != myId) return;
  auto* dialog = invitiationDialog ? invitiationDialog->GetComponent<PhotonChatListener2>() : nullptr;
  if (dialog) dialog->showInvitationDialog(event.sender, text.substr(first + 1, last - first - 1), "");
}

}  // namespace ludomultiplayer
