/*
 * Decides whether a chat phrase, an emoji or a friend request may pass, giving a reason when it
 * may not and nothing when it may. Talk is checked in two steps: the text must belong to a pack of
 * the game, and the sender's record must allow that pack. The functions keep no state; records and
 * the player list come from the caller.
 */
#include "backend/ludo_table_talk.hpp"

#include <algorithm>
#include <charconv>

#include "ludo/rules/chat.hpp"
#include "ludo/rules/protocol.hpp"

namespace backend::ludo {

namespace {

namespace rules = ludomultiplayer::rules;
namespace event = ludomultiplayer::rules::event;

// The protocol's rules have checked the fields: the sender's id stands after the last ";".
std::string_view BeforeLastField(const std::string& text) {
  // Searching from the end keeps any earlier ";" in the phrase: "a;b;7" gives "a;b".
  const auto at = text.rfind(';');
  return at == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, at);
}

// With no lookup set, the record reads as empty text, and the rules decide what that still
// permits.
std::string Owned(const RecordText& records, const std::string& playerId, const char* key) {
  return records ? records(playerId, key) : std::string();
}

}  // namespace

bool IsTableTalk(int code) { return code == event::SendChatMessage || code == event::SendChatEmojiMessage; }

std::optional<std::string> TalkRefusal(int code, const EventPayload& payload, const std::string& playerId, const RecordText& records) {
  const std::string_view said = BeforeLastField(payload.text);
  if (code == event::SendChatMessage) {
    const auto pack = rules::PackOfPhrase(said);
    if (!pack) return "is no phrase of the game";
    if (!rules::MaySay(said, Owned(records, playerId, "Chats"))) return "is a phrase of a pack the sender does not own";
    return std::nullopt;
  }
  // Codes other than the two kinds of talk are not judged here and pass.
  if (code != event::SendChatEmojiMessage) return std::nullopt;
  long long image = -1;
  const auto [end, error] = std::from_chars(said.data(), said.data() + said.size(), image);
  // The number must fill the whole text: "12x", empty text and a value too large for the type are
  // all refused before the pack is looked up.
  if (error != std::errc() || end != said.data() + said.size() || !rules::PackOfEmoji(image)) return "is no emoji of the game";
  if (!rules::MaySendEmoji(image, Owned(records, playerId, "Emoji"))) return "is an emoji of a pack the sender does not own";
  return std::nullopt;
}

std::optional<std::string> FriendRequestRefusal(const EventPayload& payload, const std::string& playerId,
                                                const std::vector<std::string>& players) {
  // In a friend request the last field is taken as the player asked, who must be in the room and
  // not be the sender.
  const auto at = payload.text.rfind(';');
  const std::string target = at == std::string::npos ? std::string() : payload.text.substr(at + 1);
  if (target == playerId || std::find(players.begin(), players.end(), target) == players.end()) {
    return "names no other player of the room";
  }
  return std::nullopt;
}

}  // namespace backend::ludo
