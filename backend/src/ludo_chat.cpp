/*
 * Keeps the connected chat members by ticket and passes statuses and private messages between
 * them. Connect hands out the ticket, and the later calls go through Heard, which drops silent
 * members, finds the caller and renews its time. Nothing is pushed: events go into the stream of
 * each member concerned, and Poll reads them from there. A player may hold several tickets at
 * once, so what followers hear is worked out over all of them by StatusOf.
 */
#include "backend/ludo_chat.hpp"

#include <algorithm>

#include "backend/secret.hpp"

namespace backend::ludo {

namespace {
constexpr std::size_t kTicketBytes = 16;
// A chat member that stops polling is gone after the longest time a room member may be silent.
constexpr std::int64_t kSilentMs = static_cast<std::int64_t>(kDefaultBackgroundTimeoutSeconds * 1000);
}  // namespace

LudoChat::LudoChat(ChatSettings settings) : settings_(std::move(settings)) {}

Outcome LudoChat::Connect(const std::string& playerId, const std::string& token, const std::string& version) {
  DropSilent();
  if (auto refusal = ConnectRefusal(playerId, token, version, settings_.packageId, settings_.tokens)) return Outcome::Refused(*refusal);
  std::string ticket = RandomHex(kTicketBytes);
  // An earlier ticket of the same player is left in place, so one player can be several members.
  Member& member = members_[ticket];
  member.playerId = playerId;
  member.lastHeard = settings_.clock();
  Outcome outcome;
  outcome.detail = {{"ticket", ticket}};
  return outcome;
}

// Silent members go first, so a ticket that was quiet for too long is refused here and not revived
// by its own late call. The pointer is good only until that member is erased.
LudoChat::Member* LudoChat::Heard(const std::string& ticket) {
  DropSilent();
  const auto found = members_.find(ticket);
  if (found == members_.end()) return nullptr;
  found->second.lastHeard = settings_.clock();
  return &found->second;
}

void LudoChat::DropSilent() {
  const std::int64_t now = settings_.clock();
  std::vector<std::string> gone;
  for (auto at = members_.begin(); at != members_.end();) {
    // Silence of exactly kSilentMs is still allowed.
    if (now - at->second.lastHeard <= kSilentMs) {
      ++at;
      continue;
    }
    if (at->second.status != kOfflineStatus) gone.push_back(at->second.playerId);
    at = members_.erase(at);
  }
  // Followers are told only after the loop has erased all silent members. StatusOf then counts the
  // tickets that are left, so a player still present on another one is not reported offline.
  for (const std::string& player : gone) TellFollowers(player, StatusOf(player));
}

// The highest status among the player's tickets, or kOfflineStatus when there is none.
int LudoChat::StatusOf(const std::string& playerId) const {
  int status = kOfflineStatus;
  for (const auto& [ticket, member] : members_) {
    if (member.playerId == playerId) status = std::max(status, member.status);
  }
  return status;
}

void LudoChat::TellFollowers(const std::string& playerId, int status) {
  for (auto& [ticket, member] : members_) {
    if (member.follows.contains(playerId)) member.stream.Deliver({{"kind", "status"}, {"player", playerId}, {"status", status}});
  }
}

Outcome LudoChat::Subscribe(const std::string& ticket, const std::string& channel) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (channel.empty() || channel.size() > kMaxChannelName) return Outcome::Refused("not a channel name");
  member->channels.insert(channel);
  member->stream.Deliver({{"kind", "subscribed"}, {"channel", channel}});
  return {};
}

Outcome LudoChat::SetStatus(const std::string& ticket, int status) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (status < kOfflineStatus || status > kMaxStatus) return Outcome::Refused("not a status");
  member->status = status;
  // Stored first and then worked out anew: if another ticket of the player has a higher status,
  // followers hear that one and not the value just set.
  TellFollowers(member->playerId, StatusOf(member->playerId));
  return {};
}

Outcome LudoChat::Follow(const std::string& ticket, const std::vector<std::string>& friends) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (friends.size() > kMaxFriends) return Outcome::Refused("too many friends");
  // Replaces the earlier list as a whole. The current status of each friend is delivered at once,
  // as TellFollowers speaks up only on later events.
  member->follows = {friends.begin(), friends.end()};
  for (const std::string& player : member->follows) {
    member->stream.Deliver({{"kind", "status"}, {"player", player}, {"status", StatusOf(player)}});
  }
  return {};
}

Outcome LudoChat::SendPrivate(const std::string& ticket, const std::string& to, const std::string& text) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (to.empty() || text.empty() || text.size() > kMaxPrivateMessage) return Outcome::Refused("not a message");
  const std::string sender = member->playerId;
  // Counts tickets, not players: someone connected twice gets the text twice and counts as 2. With
  // nobody connected under `to` the call still succeeds with 0, and the message is not kept.
  int delivered = 0;
  for (auto& [other, recipient] : members_) {
    if (recipient.playerId != to) continue;
    recipient.stream.Deliver({{"kind", "private"}, {"sender", sender}, {"text", text}});
    ++delivered;
  }
  Outcome outcome;
  outcome.detail = {{"delivered", delivered}};
  return outcome;
}

Outcome LudoChat::Poll(const std::string& ticket, std::int64_t after) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  Outcome outcome;
  outcome.detail = {{"deliveries", member->stream.ReadAfter(after)}};
  return outcome;
}

Outcome LudoChat::Disconnect(const std::string& ticket) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  // Copied because `member` points into the entry erased next. The erase comes before StatusOf so
  // that this ticket no longer counts.
  const std::string player = member->playerId;
  members_.erase(ticket);
  TellFollowers(player, StatusOf(player));
  return {};
}

}  // namespace backend::ludo
