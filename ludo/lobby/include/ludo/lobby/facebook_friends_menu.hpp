#pragma once
// The lobby's friends list and coins leaderboard: rows made from their templates, names that come
// with each player's record, online status from the chat service, removing a friend after a
// question, the filter, and the invitation of a friend to the player's own private room.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

namespace ludomultiplayer {

inline constexpr const char* kFriendRowTemplate = "LudoFriendRow";
inline constexpr const char* kLeaderboardRowTemplate = "LudoLeaderboardRow";

// A name longer than 13 characters is its first 12 and "..." (characters, not bytes).
std::string ShortenedName(const std::string& name);

// One row of either list: the backend id of its player and the online indicator.
class PlayFabFriendScript : public engine::Script<PlayFabFriendScript> {
 public:
  std::string playfabID;
  engine::Ref<engine::Image> statusIndicator;
  engine::Ref<engine::Text> statusIndicatorText;
  // Status 0 reads "Offline" in red, 2 "Online" in green; any other changes nothing.
  void SetStatus(int status);
  static void Describe(engine::ClassBuilder<PlayFabFriendScript>& c) { c.Name("PlayFabFriendScript"); }
};

class FacebookFriendsMenu : public engine::Script<FacebookFriendsMenu> {
 public:
  engine::Ref<engine::GameObject> list, listLeaderboards, friendsMenu, leaderboardsMenu, mainMenu, confirmDialog;
  std::string friendPrefab2 = kFriendRowTemplate, leaderboardPrefab2 = kLeaderboardRowTemplate;
  engine::Ref<engine::InputField> filterInputField;
  engine::Ref<engine::Text> confirmDialogText;
  engine::Ref<engine::Button> confirmDialogButton;
  std::vector<engine::Ref<engine::GameObject>> friendsObjects, LeaderboardsObjects;
  engine::Ref<engine::Image> myLeaderboardAvatar;
  engine::Ref<engine::Text> myLeaderboardName, myLeaderboardCoins, myLeaderboardPosition;
  std::vector<std::string> playersAvatars;

  void Start() override;

  void addPlayFabFriends(const std::vector<std::string>& playfabIDs, const std::vector<std::string>& playfabFBName,
                         const std::vector<std::string>& playfabFBID);
  void updateName(int i, const std::string& text, const std::string& id);
  void getFriendImageUrl(const std::string& id, engine::Ref<engine::Image> image, engine::Ref<engine::GameObject> imobject);
  void updateFriendStatus(int status, const std::string& id);
  void showFriends();
  void hideFriends();
  void FilterFriends();
  void RemoveFriend(const std::string& id, const std::string& name, engine::Ref<engine::GameObject> row);
  void removeFriendRequest(const std::string& id, engine::Ref<engine::GameObject> row);
  void ChallengeFriend(const std::string& id);
  void addLeaderboardsToMenu(const std::vector<std::string>& playfabIDs, const std::vector<std::string>& playfabFBName,
                             const std::vector<std::string>& playfabFBID, int position);
  void updateNameLeaderboards(int i, const std::string& text, const std::string& id, const std::string& coins);
  void updateMyLeaderboardObject(int position);
  void showLeaderboards();
  void hideLeaderboards();

  static void Describe(engine::ClassBuilder<FacebookFriendsMenu>& c);

 private:
  engine::GameObject& MakeRow(const std::string& templateName, engine::GameObject& parent, const std::string& id,
                              const std::string& name);
};

// The two row templates of the lists, registered with the run.
void RegisterFriendRowTemplates();

}  // namespace ludomultiplayer
