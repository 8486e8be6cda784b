#pragma once
// The Ludo chat service: players connect with their multiplayer token, subscribe to channels,
// set their online status and name the friends whose status they follow. What happens to a
// member arrives on its own ordered stream, as in the room service. Nobody posts to a channel.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/ludo_rooms.hpp"
#include "backend/ludo_stream.hpp"

namespace backend::ludo {

// The status a member has before it sets one, and once it has gone.
inline constexpr int kOfflineStatus = 0;
inline constexpr int kMaxStatus = 9;
inline constexpr std::size_t kMaxChannelName = 64;
inline constexpr std::size_t kMaxFriends = 200;
inline constexpr std::size_t kMaxPrivateMessage = 512;

struct ChatSettings {
  std::string packageId;
  MillisecondsClock clock;
  TokenCheck tokens;
};

// Stream kinds: "subscribed" (channel), "status" (player, status), "private" (sender, text).
class LudoChat {
 public:
  explicit LudoChat(ChatSettings settings);

  // Answers {"ticket"}.
  Outcome Connect(const std::string& playerId, const std::string& token, const std::string& version);
  Outcome Subscribe(const std::string& ticket, const std::string& channel);
  // Every member following this player hears the new status.
  Outcome SetStatus(const std::string& ticket, int status);
  // Replaces whom the member follows; the stream then tells each one's status now.
  Outcome Follow(const std::string& ticket, const std::vector<std::string>& friends);
  // To every connection of player `to`, the sender named by the service, never by the text.
  // Answers {"delivered"}: how many connections it reached (none while `to` is offline).
  Outcome SendPrivate(const std::string& ticket, const std::string& to, const std::string& text);
  Outcome Poll(const std::string& ticket, std::int64_t after);
  Outcome Disconnect(const std::string& ticket);

  std::size_t MembersConnected() const { return members_.size(); }

 private:
  struct Member {
    std::string playerId;
    int status = kOfflineStatus;
    std::int64_t lastHeard = 0;
    std::set<std::string> channels;
    std::set<std::string> follows;
    MemberStream stream;
  };

  Member* Heard(const std::string& ticket);
  void DropSilent();
  int StatusOf(const std::string& playerId) const;
  void TellFollowers(const std::string& playerId, int status);

  ChatSettings settings_;
  std::map<std::string, Member> members_;
};

}  // namespace backend::ludo
