#pragma once
// What the room service relays of the talk at a Ludo table: a phrase only when it is free or of
// a pack the sender's record owns, an emoji only of a row it owns, and a friend request only for
// another member of the room. The sender's own id in the payload is checked with every event.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/ludo_protocol.hpp"

namespace backend::ludo {

// A player's record text under `key` ("Chats" or "Emoji"); empty when it has none.
using RecordText = std::function<std::string(const std::string& playerId, const std::string& key)>;

bool IsTableTalk(int code);
// Empty when `playerId` may say (175) or send (176) what `payload` holds; else why not. Without
// `records` a player owns no pack.
std::optional<std::string> TalkRefusal(int code, const EventPayload& payload, const std::string& playerId, const RecordText& records);
// Empty when the friend request (177) names another of the room's `players` as its target.
std::optional<std::string> FriendRequestRefusal(const EventPayload& payload, const std::string& playerId,
                                                const std::vector<std::string>& players);

}  // namespace backend::ludo
