// The connection manager's friends, leaderboard and invitation work: lists from the player-data
// service, records read by display name, statuses and invitations from the chat service.
#include <memory>

#include "engine/core/run.hpp"
#include "ludo/lobby/facebook_friends_menu.hpp"
#include "ludo/lobby/photon_chat_listener.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_strings.hpp"

namespace ludomultiplayer {

namespace {

// challengeFriend writes this marker and OnPrivateMessage looks for it, so changing the text means
// changing it for both ends of the chat at once.
constexpr const char* kInvitation = "INVITE_TO_PLAY_PRIVATE";

platform::PlayerData& Client() { return PlayFabHttp::Instance().client(); }
// The pointer can be null when no friends menu is present, so every use below tests it first.
FacebookFriendsMenu* FriendsMenu() { return GameManager::Instance().facebookFriendsMenu.Get(); }

}  // namespace

// Replaces the friends list in three places: the chat service's subscriptions, the session's
// friendsIDForStatus and the menu. One further request per friend then reads the display name from
// that friend's own record.
void PlayFabManager::GetPlayfabFriends() {
  engine::Log("IND");
  // The answer may arrive after this manager is gone, so the callback holds a Ref and tests it
  // before touching any member.
  engine::Ref<PlayFabManager> self = this;
  Client().GetFriends([self](const platform::FriendsAnswer& answer) {
    if (!self) return;
    if (!answer.ok) return self->OnPlayFabError(answer.error);
    engine::Log("Friends list Playfab: " + std::to_string(answer.friends.size()));
    auto& session = GameManager::Instance();
    // friendsIDForStatus still holds the previous list at this point. It must be used before the
    // assignment further down, or the old subscriptions could no longer be named and removed.
    if (self->chatClient_) self->chatClient_->RemoveFriends(session.friendsIDForStatus);
    std::vector<std::string> ids;
    // Sized up front and shared by all the record callbacks: each writes only its own slot i, so
    // the answers may come in any order and after this callback has returned.
    auto names = std::make_shared<std::vector<std::string>>(answer.friends.size());
    for (std::size_t i = 0; i < answer.friends.size(); ++i) {
      const std::string id = answer.friends[i].playFabId;
      const std::string& title = answer.friends[i].titleDisplayName;
      ids.push_back(id);
      engine::Log("Title: " + title);
      Client().GetUserData(title, [names, i, id](const platform::UserDataAnswer& record) {
        // A failed record costs only its own name: slot i stays empty and the other friends go on.
        if (!record.ok) {
          engine::Log("Data updated error " + record.error);
          return;
        }
        const auto name = record.data.find(MyPlayerData::PlayerName);
        (*names)[i] = name == record.data.end() ? "" : name->second;
        engine::Log("Added " + (*names)[i]);
        // Fills in the row for a name that arrives after the list was handed to the menu. The menu
        // is looked up afresh because it may have gone in the meantime.
        if (auto* menu = FriendsMenu()) menu->updateName(static_cast<int>(i), (*names)[i], id);
      });
    }
    session.friendsIDForStatus = ids;
    if (self->chatClient_ && !ids.empty()) self->chatClient_->AddFriends(ids);
    if (auto* menu = FriendsMenu()) {
      // Names not yet answered are passed as empty strings here; ids and names match by index.
      menu->addPlayFabFriends(ids, *names, {});
      menu->showFriends();
    }
  });
}

// Sends two independent requests, one for the player's own place and one for the top of the table.
// Neither waits for the other, so their answers may come in either order.
void PlayFabManager::GetLeaderboards() {
  engine::Ref<PlayFabManager> self = this;
  // One entry is asked for, so the front of the answer is taken as the player's own.
  Client().GetLeaderboardAroundPlayer(1, [self](const platform::LeaderboardAnswer& answer) {
    if (!self) return;
    if (!answer.ok) return self->OnPlayFabError(answer.error);
    engine::Log("Leaderboards list Playfab: " + std::to_string(answer.entries.size()));
    if (answer.entries.empty()) return;
    const auto& mine = answer.entries.front();
    engine::Log("MY: " + std::to_string(mine.statValue) + " Pos: " + std::to_string(mine.position));
    // Positions count from 0 and the menu shows places from 1: position 0 becomes place 1.
    if (auto* menu = FriendsMenu()) menu->updateMyLeaderboardObject(mine.position + 1);
  });
  Client().GetLeaderboard(0, StaticStrings::showLeaderboardsPlayersCount, [self](const platform::LeaderboardAnswer& answer) {
    if (!self) return;
    if (!answer.ok) return self->OnPlayFabError(answer.error);
    engine::Log("Leaderboards list Playfab: " + std::to_string(answer.entries.size()));
    std::vector<std::string> ids;
    auto names = std::make_shared<std::vector<std::string>>(answer.entries.size());
    for (std::size_t i = 0; i < answer.entries.size(); ++i) {
      const auto& entry = answer.entries[i];
      ids.push_back(entry.playFabId);
      engine::Log("Title: " + entry.displayName);
      // The player is also in the top list when a display name equals PlayFabId. The place then
      // comes from the row index, so i = 4 gives place 5.
      if (entry.displayName == self->PlayFabId) {
        if (auto* menu = FriendsMenu()) menu->updateMyLeaderboardObject(static_cast<int>(i) + 1);
      }
      // The id is copied into the callback because `entry` refers into the answer, which need not
      // outlive this call.
      Client().GetUserData(entry.displayName, [names, i, id = entry.playFabId](const platform::UserDataAnswer& record) {
        if (!record.ok) {
          engine::Log("Data updated error " + record.error);
          return;
        }
        const auto name = record.data.find(MyPlayerData::PlayerName);
        // Name and coins come from the same record. A record without coins is shown with "0", one
        // without a name with an empty text.
        const auto coins = record.data.find(MyPlayerData::CoinsKey);
        (*names)[i] = name == record.data.end() ? "" : name->second;
        engine::Log("Added " + (*names)[i]);
        if (auto* menu = FriendsMenu())
          menu->updateNameLeaderboards(static_cast<int>(i), (*names)[i], id, coins == record.data.end() ? "0" : coins->second);
      });
    }
    if (auto* menu = FriendsMenu()) {
      menu->addLeaderboardsToMenu(ids, *names, {}, -1);
      menu->showLeaderboards();
    }
  });
}

// The service keeps the statistic at every change of coins: a client's number is refused.
void PlayFabManager::UpdatePlayerLeaderboard() {
  // The number sent is the local record's coin count. The outcome is only logged, so a refusal
  // changes nothing on the device.
  const int coins = GameManager::Instance().myPlayerData.GetCoins();
  Client().UpdateStatistic(std::string(StaticStrings::leaderboardName), coins, [](const platform::ServiceResult& answer) {
    if (answer.ok) engine::Log("Leaderboard update Complete");
    else engine::Log("Leaderboard Error: " + answer.error);
  });
}

// Sends marker, own name and message joined by semicolons: name "Ann" and message "x" give
// "INVITE_TO_PLAY_PRIVATE;Ann;x". Without a chat client nothing is sent or logged.
void PlayFabManager::challengeFriend(const std::string& id, const std::string& message) {
  if (!chatClient_) return;
  chatClient_->SendPrivateMessage(id, std::string(kInvitation) + ";" + GameManager::Instance().nameMy + ";" + message);
  engine::Log("Send invitation to: " + id);
}

void PlayFabManager::OnPrivateMessage(const std::string& sender, const std::string& text) {
  // Messages carrying the player's own id as sender are dropped, so an invitation sent from here
  // cannot open the dialog here. Other private text without the marker is ignored too.
  if (sender == PlayFabId || text.find(kInvitation) == std::string::npos) return;
  // The whole text goes on, marker included; splitting it is left to the dialog.
  if (auto* dialog = GameManager::Instance().invitationDialog.Get()) dialog->Received(sender, text);
}

void PlayFabManager::OnStatusUpdate(const std::string& user, int status) {
  engine::Log("STATUS UPDATE CHAT!");
  engine::Log("Status change for: " + user + " to: " + std::to_string(status));
  auto& statuses = GameManager::Instance().friendsStatuses;
  // Removing the old entry before appending keeps one entry per user, with the latest status. The
  // user's entry moves to the end, so positions in this list are not stable.
  std::erase_if(statuses, [&](const auto& entry) { return entry.first == user; });
  statuses.emplace_back(user, std::to_string(status));
  if (auto* menu = FriendsMenu()) menu->updateFriendStatus(status, user);
}

}  // namespace ludomultiplayer
