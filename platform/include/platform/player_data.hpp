#pragma once
// The Ludo player-data service's client: accounts, the player's record and the multiplayer token.
// Each call answers once, on the main thread, on a later frame; after sign-in every call carries
// the session that the service gave, which never leaves this object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/service_transport.hpp"

namespace platform {

struct ServiceResult {
  bool ok = false;
  bool transient = false;  // a lost connection or the service's own fault: worth retrying
  std::string error;       // the service's message, or the connection's
};

struct SignInAnswer : ServiceResult {
  std::string playFabId;
  bool newlyCreated = false;
};

struct UserDataAnswer : ServiceResult {
  std::map<std::string, std::string> data;
};

struct TextAnswer : ServiceResult {
  std::string value;  // the display name set, or the token
};

struct FriendInfo {
  std::string playFabId;
  std::string titleDisplayName;
};

struct FriendsAnswer : ServiceResult {
  std::vector<FriendInfo> friends;
};

struct LeaderboardEntry {
  std::string playFabId;
  std::string displayName;
  long long statValue = 0;
  int position = 0;  // from 0
};

struct LeaderboardAnswer : ServiceResult {
  std::vector<LeaderboardEntry> entries;
};

struct PurchaseAnswer : ServiceResult {
  long long coins = 0;
  std::string owned;  // the record's "Chats" or "Emoji" after the purchase
};

struct WheelAnswer : ServiceResult {
  int sector = 0;
  long long reward = 0;
  long long coins = 0;
  long long secondsToFree = 0;
};

class PlayerData {
 public:
  explicit PlayerData(std::shared_ptr<ServiceTransport> transport);

  void SignInWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                          std::function<void(const SignInAnswer&)> answer);
  void RegisterWithEmail(const std::string& titleId, const std::string& email, const std::string& password,
                         std::function<void(const SignInAnswer&)> answer);
  void SignInWithEmail(const std::string& titleId, const std::string& email, const std::string& password,
                       std::function<void(const SignInAnswer&)> answer);
  void SendRecoveryEmail(const std::string& titleId, const std::string& email, std::function<void(const ServiceResult&)> answer);
  void UpdateDisplayName(const std::string& name, std::function<void(const TextAnswer&)> answer);
  // The own record (`playerId` empty) or another player's public keys.
  void GetUserData(const std::string& playerId, std::function<void(const UserDataAnswer&)> answer);
  void UpdateUserData(const std::map<std::string, std::string>& changes, std::function<void(const ServiceResult&)> answer);
  void GetMultiplayerToken(const std::string& appId, std::function<void(const TextAnswer&)> answer);

  // Friends, the coins leaderboard, the store and the wheel: the service decides, the answer tells.
  void GetFriends(std::function<void(const FriendsAnswer&)> answer);
  void AddFriend(const std::string& friendId, std::function<void(const ServiceResult&)> answer);
  void RemoveFriend(const std::string& friendId, std::function<void(const ServiceResult&)> answer);
  void GetLeaderboard(int start, int count, std::function<void(const LeaderboardAnswer&)> answer);
  void GetLeaderboardAroundPlayer(int count, std::function<void(const LeaderboardAnswer&)> answer);
  void UpdateStatistic(const std::string& name, long long value, std::function<void(const ServiceResult&)> answer);
  // `kind` "chat" or "emoji"; the store index of the pack.
  void Purchase(const std::string& kind, int index, std::function<void(const PurchaseAnswer&)> answer);
  void SpinWheel(bool paid, std::function<void(const WheelAnswer&)> answer);
  void GetWheelStatus(std::function<void(const WheelAnswer&)> answer);

  bool signedIn() const { return !state_->session.empty(); }
  const std::string& playFabId() const { return state_->playFabId; }

 private:
  struct State {
    std::string session;
    std::string playFabId;
  };
  void SignIn(const std::string& path, ServiceFields fields, std::function<void(const SignInAnswer&)> answer);
  template <class Answer>
  void Send(const std::string& path, ServiceFields fields, bool read, std::function<void(Answer&, const ServiceAnswer&)> fill,
            std::function<void(const Answer&)> answer);

  std::shared_ptr<ServiceTransport> transport_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
