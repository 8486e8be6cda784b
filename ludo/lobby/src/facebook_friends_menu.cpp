/*
 * Fills and updates two lists, friends and leaderboard, with rows instantiated from templates that
 * are built in code and registered in Start. A row is made at once from what is known; its
 * picture, name, coins and online status can follow later as answers from the services. Such
 * updates find their row through the playfabID stored on it, and name updates also through its
 * place in friendsObjects or LeaderboardsObjects. Those vectors therefore keep the order of the
 * ids passed in, and the hide methods destroy the rows and empty them.
 */
#include "ludo/lobby/facebook_friends_menu.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/run.hpp"
#include "engine/ui/scene_parts.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/social_picture.hpp"
#include "ludo/static_game_variables_controller.hpp"

namespace ludomultiplayer {

namespace {

using engine::GameObject;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

void Show(const engine::Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// UTF-8 characters, so a name never breaks inside one.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // The first byte tells the length: 0xC3 begins a character of 2 bytes, 0xE2 one of 3, 0xF0 one
    // of 4. Lower values count as one byte, so a stray continuation byte becomes an entry of its
    // own and the loop still moves on. substr stops at the end of the text, so a cut-off last
    // character comes out short.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string Lower(std::string text) {
  // The parameter is unsigned char because tolower is undefined for negative values, which bytes
  // of accented letters can be in a signed char. It works byte by byte, so UTF-8 letters of
  // several bytes are not properly lowered.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Gives null when the child or its Text is missing. Leaderboard and friend rows differ in their
// children, so callers test the result.
engine::Text* TextAt(GameObject& row, const char* path) {
  auto* at = row.transform().Find(path);
  return at ? at->gameObject().GetComponent<engine::Text>() : nullptr;
}

// The child names double as lookup paths such as "Avatar/FriendAvatar" and "InviteFriendButton" in
// the methods below. Renaming one here alone makes the lookup miss, and mostly without a message,
// since missing children are skipped.
void BuildRow(GameObject& root, bool leaderboard) {
  using engine::parts::Child;
  using engine::parts::TextOn;
  auto& script = root.AddComponent<PlayFabFriendScript>();
  TextOn(root, "FriendName");
  auto& avatar = Child(root, "Avatar");
  Child(avatar, "FriendAvatar").AddComponent<engine::Image>();
  // Leaderboard rows end here with no buttons and no status parts; SetStatus tests its references,
  // so on such a row it changes nothing.
  if (leaderboard) {
    TextOn(root, "Position");
    TextOn(root, "CoinsCount");
    return;
  }
  engine::parts::ButtonOn(root, "InviteFriendButton");
  engine::parts::ButtonOn(root, "DeleteFriend");
  script.statusIndicator = &Child(root, "statusIndicator").AddComponent<engine::Image>();
  script.statusIndicatorText = &TextOn(root, "statusIndicatorText", "Offline");
}

platform::PlayerData& Client() { return PlayFabHttp::Instance().client(); }

}  // namespace

std::string ShortenedName(const std::string& name) {
  const auto characters = Characters(name);
  // Up to 13 characters stay whole. A name of 14 becomes its first 12 plus three dots. Characters
  // are counted, not bytes, so an accented letter counts once.
  if (characters.size() <= 13) return name;
  std::string shortened;
  for (std::size_t i = 0; i < 12; ++i) shortened += characters[i];
  return shortened + "...";
}

void RegisterFriendRowTemplates() {
  auto& run = engine::run();
  // The lookup makes repeated calls harmless: each menu's Start comes through here, and a template
  // that exists is not registered again.
  if (!run.templates().Find(kFriendRowTemplate)) run.RegisterTemplate(kFriendRowTemplate, [](GameObject& root) { BuildRow(root, false); });
  if (!run.templates().Find(kLeaderboardRowTemplate)) {
    run.RegisterTemplate(kLeaderboardRowTemplate, [](GameObject& root) { BuildRow(root, true); });
  }
}

void PlayFabFriendScript::SetStatus(int status) {
  // Only 0 (offline) and 2 (online) are shown; another code leaves the row's last status standing.
  if (status != 0 && status != 2) return;
  if (statusIndicatorText) statusIndicatorText->text = status == 2 ? "Online" : "Offline";
  if (statusIndicator) statusIndicator->color = status == 2 ? kGreen : kRed;
}

void FacebookFriendsMenu::Describe(engine::ClassBuilder<FacebookFriendsMenu>& c) {
  c.Name("FacebookFriendsMenu")
      .Method("showFriends", &FacebookFriendsMenu::showFriends)
      .Method("hideFriends", &FacebookFriendsMenu::hideFriends)
      .Method("FilterFriends", &FacebookFriendsMenu::FilterFriends)
      .Method("ChallengeFriend", &FacebookFriendsMenu::ChallengeFriend)
      .Method("updateFriendStatus", &FacebookFriendsMenu::updateFriendStatus)
      .Method("updateMyLeaderboardObject", &FacebookFriendsMenu::updateMyLeaderboardObject)
      .Method("showLeaderboards", &FacebookFriendsMenu::showLeaderboards)
      .Method("hideLeaderboards", &FacebookFriendsMenu::hideLeaderboards);
}

void FacebookFriendsMenu::Start() { RegisterFriendRowTemplates(); }

GameObject& FacebookFriendsMenu::MakeRow(const std::string& templateName, GameObject& parent, const std::string& id,
                                         const std::string& name) {
  auto& row = engine::run().Instantiate(templateName, &parent.transform());
  row.transform().SetLocalScale({1, 1, 1});
  if (auto* label = TextAt(row, "FriendName")) label->text = ShortenedName(name);
  // The id on the row is the key by which later name and status updates recognise it.
  if (auto* script = row.GetComponent<PlayFabFriendScript>()) script->playfabID = id;
  auto* at = row.transform().Find("Avatar/FriendAvatar");
  auto* avatar = row.transform().Find("Avatar");
  // The picture arrives later. The surrounding Avatar object goes along so that it can be switched
  // on once the user data is there.
  if (at) getFriendImageUrl(id, at->gameObject().GetComponent<engine::Image>(), avatar ? &avatar->gameObject() : nullptr);
  return row;
}

void FacebookFriendsMenu::addPlayFabFriends(const std::vector<std::string>& playfabIDs, const std::vector<std::string>& playfabFBName,
                                            const std::vector<std::string>&) {
  // ins points to a reference, so the first star reaches that reference and the second the
  // controller. If the reference is empty, an empty sprite list is used.
  playersAvatars = *StaticGameVariablesController::ins ? (*StaticGameVariablesController::ins)->avatars : AvatarSprites();
  friendsObjects.clear();
  Show(friendsMenu, true);
  if (!list) return;
  for (std::size_t i = 0; i < playfabIDs.size(); ++i) {
    const std::string id = playfabIDs[i];
    // There may be fewer names than ids. A missing one becomes empty and its row stays hidden
    // until updateName brings the name.
    const std::string name = i < playfabFBName.size() ? playfabFBName[i] : "";
    auto& row = MakeRow(friendPrefab2, *list, id, name);
    row.name = friendPrefab2 + std::to_string(i);  // rows apart by their place in the list
    // The button listeners run long after this loop, so they hold the menu and the row as Refs and
    // the id as a copy.
    engine::Ref<FacebookFriendsMenu> self = this;
    engine::Ref<GameObject> rowRef = &row;
    if (auto* invite = row.transform().Find("InviteFriendButton")) {
      invite->gameObject().GetComponent<engine::Button>()->AddListener([self, id] {
        if (self) self->ChallengeFriend(id);
      });
    }
    if (auto* remove = row.transform().Find("DeleteFriend")) {
      remove->gameObject().GetComponent<engine::Button>()->AddListener([self, id, rowRef] {
        if (self) self->RemoveFriend(id, "", rowRef);
      });
    }
    // The status the chat service told before this row existed.
    for (const auto& [who, status] : GameManager::Instance().friendsStatuses) {
      // The status is stored as text, and atoi turns text without a number into 0, shown as
      // offline. If an id is listed more than once, the last valid status wins.
      if (who == id) row.GetComponent<PlayFabFriendScript>()->SetStatus(std::atoi(status.c_str()));
    }
    if (name.empty()) row.SetActive(false);
    // Hidden rows are added too, so that place i here stays the place of playfabIDs[i], which
    // updateName relies on.
    friendsObjects.push_back(&row);
  }
}

void FacebookFriendsMenu::updateName(int i, const std::string& text, const std::string& id) {
  // The name can arrive after the list was emptied or filled anew. The range, the reference and,
  // below, the stored id are checked, so a late answer is dropped instead of naming another
  // player's row.
  if (i < 0 || i >= static_cast<int>(friendsObjects.size()) || !friendsObjects[i]) return;
  auto& row = *friendsObjects[i];
  auto* script = row.GetComponent<PlayFabFriendScript>();
  if (!script || script->playfabID != id) return;
  if (auto* label = TextAt(row, "FriendName")) label->text = text;
  row.SetActive(true);
}

void FacebookFriendsMenu::getFriendImageUrl(const std::string& id, engine::Ref<engine::Image> image, engine::Ref<GameObject> imobject) {
  // Two answers follow each other: the user's data, then the sprite found from it. Only Refs to
  // the image and its frame are captured, not the menu, so an answer for a destroyed row changes
  // nothing. If the first request fails, the frame is not switched on.
  Client().GetUserData(id, [image, imobject](const platform::UserDataAnswer& answer) {
    if (!answer.ok) {
      engine::Log("Data updated error " + answer.error);
      return;
    }
    Show(imobject, true);
    LoadRecordAvatar(answer.data, [image](const std::string& sprite) {
      if (image) image->sprite = sprite;
    });
  });
}

void FacebookFriendsMenu::updateFriendStatus(int status, const std::string& id) {
  // The search does not stop at the first match, so each row with this id gets the status.
  for (const auto& row : friendsObjects) {
    if (!row) continue;
    auto* script = row->GetComponent<PlayFabFriendScript>();
    if (script && script->playfabID == id) script->SetStatus(status);
  }
}

void FacebookFriendsMenu::showFriends() { Show(friendsMenu, true); }

// The rows are destroyed, not just hidden, so after this the list has to be filled again through
// addPlayFabFriends; showFriends only switches the menu on.
void FacebookFriendsMenu::hideFriends() {
  if (filterInputField) filterInputField->SetText("");
  for (const auto& row : friendsObjects) {
    if (row) engine::run().Destroy(*row);
  }
  friendsObjects.clear();
  Show(friendsMenu, false);
}

void FacebookFriendsMenu::FilterFriends() {
  // Both sides are lowered, so "an" keeps "Daniel" and "ANNA" and hides "Tom". An empty filter is
  // found in each name and brings the named rows back. The label is what gets searched, so of a
  // name shortened by MakeRow only the visible part can match.
  const std::string filter = Lower(filterInputField ? filterInputField->text() : "");
  for (const auto& row : friendsObjects) {
    if (!row) continue;
    auto* label = TextAt(*row, "FriendName");
    const std::string name = label ? label->text : "";
    // A row without a name is still waiting for updateName and must stay hidden, whatever the
    // filter.
    if (name.empty()) continue;
    row->SetActive(true);
    if (Lower(name).find(filter) == std::string::npos) row->SetActive(false);
  }
}

// Only asks: the request to the service is sent by removeFriendRequest once the dialog's button is
// pressed.
void FacebookFriendsMenu::RemoveFriend(const std::string& id, const std::string&, engine::Ref<GameObject> row) {
  engine::Log("click");
  Show(confirmDialog, true);
  auto* label = row ? TextAt(*row, "FriendName") : nullptr;
  if (confirmDialogText) confirmDialogText->text = "Remove " + (label ? label->text : std::string()) + " from your friends?";
  if (!confirmDialogButton) return;
  // All rows share this one button. Without clearing it, a confirmation would also remove the
  // friends asked about earlier and then kept.
  confirmDialogButton->RemoveAllListeners();
  engine::Ref<FacebookFriendsMenu> self = this;
  confirmDialogButton->AddListener([self, id, row] {
    if (self) self->removeFriendRequest(id, row);
  });
}

void FacebookFriendsMenu::removeFriendRequest(const std::string& id, engine::Ref<GameObject> row) {
  engine::Log("REMOVE CLICK");
  Show(confirmDialog, false);
  // The row is hidden only after the service has agreed; on an error it stays visible and the
  // friend is still listed.
  Client().RemoveFriend(id, [row](const platform::ServiceResult& answer) {
    if (!answer.ok) {
      engine::Log("Error removing friend: " + answer.error);
      return;
    }
    engine::Log("Removed friend successfully");
    Show(row, false);
  });
}

void FacebookFriendsMenu::ChallengeFriend(const std::string& id) {
  engine::Log("Challenge friend: " + id);
  hideFriends();
  auto& session = GameManager::Instance();
  if (auto* manager = session.playfabManager.Get()) {
    // Stake and room code travel in one string, parted by a semicolon: a stake of 500 and the code
    // 1234 give "500;1234". The code is the one updateRoomID stored in the session.
    manager->challengeFriend(id, std::to_string(session.payoutCoins) + ";" + session.privateRoomID);
  }
}

void FacebookFriendsMenu::addLeaderboardsToMenu(const std::vector<std::string>& playfabIDs, const std::vector<std::string>& playfabFBName,
                                                const std::vector<std::string>&, int position) {
  playersAvatars = *StaticGameVariablesController::ins ? (*StaticGameVariablesController::ins)->avatars : AvatarSprites();
  LeaderboardsObjects.clear();
  Show(leaderboardsMenu, true);
  if (!listLeaderboards) return;
  for (std::size_t i = 0; i < playfabIDs.size(); ++i) {
    auto& row = MakeRow(leaderboardPrefab2, *listLeaderboards, playfabIDs[i], i < playfabFBName.size() ? playfabFBName[i] : "");
    row.name = leaderboardPrefab2 + std::to_string(i);
    // A position of -1 numbers the rows by their order, so i = 0 shows "1." and i = 1 shows "2.".
    // Another value is printed unchanged on each row of the call, so 7 shows "7.".
    if (auto* label = TextAt(row, "Position")) label->text = std::to_string(position != -1 ? position : static_cast<int>(i) + 1) + ".";
    // Unlike a friend row, this one starts hidden even when its name is known;
    // updateNameLeaderboards shows it together with the coins.
    row.SetActive(false);
    LeaderboardsObjects.push_back(&row);
  }
}

void FacebookFriendsMenu::updateNameLeaderboards(int i, const std::string& text, const std::string& id, const std::string& coins) {
  // Guards against late answers in the same way as updateName: place, reference and id must all
  // still fit.
  if (i < 0 || i >= static_cast<int>(LeaderboardsObjects.size()) || !LeaderboardsObjects[i]) return;
  auto& row = *LeaderboardsObjects[i];
  auto* script = row.GetComponent<PlayFabFriendScript>();
  if (!script || script->playfabID != id) return;
  if (auto* label = TextAt(row, "FriendName")) label->text = text;
  if (auto* label = TextAt(row, "CoinsCount")) label->text = coins;
  row.SetActive(true);
}

// The player's own entry is filled from the session, without a request to the service. The
// position is printed as given, so 4 shows "4." with nothing added.
void FacebookFriendsMenu::updateMyLeaderboardObject(int position) {
  auto& session = GameManager::Instance();
  if (myLeaderboardAvatar && !session.avatarMy.empty()) myLeaderboardAvatar->sprite = session.avatarMy;
  if (myLeaderboardName) myLeaderboardName->text = session.nameMy;
  if (myLeaderboardCoins) myLeaderboardCoins->text = std::to_string(session.myPlayerData.GetCoins());
  if (myLeaderboardPosition) myLeaderboardPosition->text = std::to_string(position) + ".";
}

void FacebookFriendsMenu::showLeaderboards() { Show(leaderboardsMenu, true); }

void FacebookFriendsMenu::hideLeaderboards() {
  for (const auto& row : LeaderboardsObjects) {
    if (row) engine::run().Destroy(*row);
  }
  // Once the vector is empty, an answer still on its way fails the range test in
  // updateNameLeaderboards and is dropped.
  LeaderboardsObjects.clear();
  Show(leaderboardsMenu, false);
}

}  // namespace ludomultiplayer
