/*
 * Decides which room events a player may raise and with what payload, reads and writes match
 * names, and makes the scripts that bots play from. EventRefusal is the gate: it finds the event's
 * rule in kRules, then checks the sender, the kind of payload and the values, with text payloads
 * split by Fields and tested part by part in FieldRefusal. A refusal is a text reason, and no
 * value means the event passes. Nothing is remembered between calls; the random engine belongs to
 * the caller.
 */
#include "backend/ludo_protocol.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ludo/rules/protocol.hpp"

namespace backend::ludo {

namespace {

namespace event = ludomultiplayer::rules::event;

// Both ends are included, so Number(0, 3) accepts 0, 1, 2 and 3.
constexpr FieldRule Number(int min, int max) { return {FieldKind::Number, min, max}; }
// The two zeros here and in kFree are never compared: FieldRefusal reads the bounds only for
// numbers.
constexpr FieldRule kSenderId{FieldKind::SenderId, 0, 0};
constexpr FieldRule kFree{FieldKind::Free, 0, 0};

// `count` says how many of the three slots are in use. It must match the rules passed in, because
// the slots after it are ignored.
constexpr EventRule TextEvent(int code, std::array<FieldRule, 3> fields, int count) {
  return {.code = code, .payload = Payload::Text, .sender = Sender::Anyone, .min = 0, .max = 0, .fields = fields, .fieldCount = count};
}
constexpr EventRule IntegerEvent(int code, int min, int max) {
  return {.code = code, .payload = Payload::Integer, .sender = Sender::Anyone, .min = min, .max = max, .fields = {}, .fieldCount = 0};
}
constexpr EventRule MasterEvent(int code) {
  return {.code = code, .payload = Payload::None, .sender = Sender::Master, .min = 0, .max = 0, .fields = {}, .fieldCount = 0};
}

constexpr int kLastSeat = kMaxSeats - 1;

// Every event the game raises; a code not here is refused.
constexpr std::array kRules = {
    // The service throws every die and raises 50 itself: a device never chooses its own value.
    EventRule{.code = event::DiceThrown, .payload = Payload::Text, .sender = Sender::Nobody, .min = 0, .max = 0, .fields = {}, .fieldCount = 0},
    TextEvent(event::PawnMoved, {Number(0, 3), Number(0, kLastSeat), Number(1, 6)}, 3),      // pawn, seat, die
    // Sending a pawn home is never raised by a client: accepting it would let one undo others' moves.
    EventRule{.code = event::PawnSentHome, .payload = Payload::Text, .sender = Sender::Nobody, .min = 0, .max = 0, .fields = {}, .fieldCount = 0},
    MasterEvent(event::BeginPrivateGame),                                                          // private game begins
    IntegerEvent(event::NextPlayerTurn, 0, kLastSeat),                                           // turn ends
    MasterEvent(event::StartWithBots),                                                          // bots fill the room
    MasterEvent(event::StartGame),                                                          // game starts
    TextEvent(event::SendChatMessage, {kFree, kSenderId}, 2),                                     // chat phrase
    TextEvent(event::SendChatEmojiMessage, {Number(0, kEmojiCount - 1), kSenderId}, 2),                // emoji
    TextEvent(event::AddFriend, {kSenderId, kFree, Number(0, 0)}, 3),                       // friend request (target checked below)
    TextEvent(event::FinishedGame, {kSenderId}, 1),                                            // finished
    IntegerEvent(event::ReadyToPlay, 0, 0),                                                   // ready to play
    IntegerEvent(event::AddFriendMenu, 1, 1),
    MasterEvent(event::OwnerTableStarted),
};

// Cuts at every ";" and keeps empty parts: "1;;2" gives three parts and an empty text gives one.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Accepts only a whole decimal number that fits 64 bits. from_chars takes no leading space or "+",
// and the end test refuses leftovers as in "3a". A minus sign is read, so callers check the range
// themselves.
std::optional<std::int64_t> Decimal(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The payload's fields by the rule: a free field at the front or middle takes what the fields
// behind it leave, so a phrase keeps its own ";".
std::optional<std::vector<std::string_view>> Fields(const EventRule& rule, std::string_view text) {
  std::vector<std::string_view> parts = Split(text);
  const auto count = static_cast<std::size_t>(rule.fieldCount);
  // Has to come before `extra` is computed, since that unsigned subtraction would wrap around with
  // too few parts.
  if (parts.size() < count) return std::nullopt;
  const auto free = std::find_if(rule.fields.begin(), rule.fields.begin() + rule.fieldCount,
                                 [](const FieldRule& field) { return field.kind == FieldKind::Free; });
  if (free == rule.fields.begin() + rule.fieldCount) {
    // With no free field nothing can take a surplus part, so "0;1;6;2" is refused for a move of
    // three fields.
    if (parts.size() != count) return std::nullopt;
    return parts;
  }
  const auto freeAt = static_cast<std::size_t>(free - rule.fields.begin());
  // The surplus parts all belong to the free field. For the chat rule of two fields, "a;b;id7" has
  // three parts, so extra is 1: the free field covers parts 0 and 1, and "id7" is left as the
  // sender.
  const std::size_t extra = parts.size() - count;
  const auto joinedEnd = parts[freeAt + extra].data() + parts[freeAt + extra].size();
  std::vector<std::string_view> fields(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(freeAt));
  // The parts are neighbouring slices of one buffer, so the distance from the first start to the
  // last end gives the phrase with its separators, "a;b" in that example, without a copy.
  fields.emplace_back(parts[freeAt].data(), static_cast<std::size_t>(joinedEnd - parts[freeAt].data()));
  fields.insert(fields.end(), parts.begin() + static_cast<std::ptrdiff_t>(freeAt + extra + 1), parts.end());
  return fields;
}

std::optional<std::string> FieldRefusal(const FieldRule& rule, std::string_view field, std::string_view senderId) {
  switch (rule.kind) {
    case FieldKind::Free:
      return std::nullopt;
    case FieldKind::SenderId:
      if (field != senderId) return "names another player as its sender";
      return std::nullopt;
    case FieldKind::Number: {
      const auto value = Decimal(field);
      // Text that is not a number is refused in the same words as a number outside the bounds.
      if (!value || *value < rule.min || *value > rule.max) return "holds a value out of range";
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> TextRefusal(const EventRule& rule, std::string_view text, std::string_view senderId) {
  auto fields = Fields(rule, text);
  if (!fields) return "has the wrong number of fields";
  // A friend request's last field is its target's id: the room checks it against its members.
  const int checked = rule.code == event::AddFriend ? 2 : rule.fieldCount;
  // Fields returns exactly fieldCount parts, so these indexes stay in range. For AddFriend the
  // loop stops after two, and the Number(0, 0) in its third slot is never applied.
  for (int i = 0; i < checked; ++i) {
    if (auto refusal = FieldRefusal(rule.fields[static_cast<std::size_t>(i)], (*fields)[static_cast<std::size_t>(i)], senderId)) return refusal;
  }
  return std::nullopt;
}

// Cuts the matched name off the front of `text`, so the next call goes on where this one stopped;
// without a match it returns -1 and leaves `text` alone. The first match in array order wins, so a
// name that begins another one must stand after it.
template <std::size_t N>
int IndexOfPrefix(const std::array<std::string_view, N>& names, std::string_view& text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text.starts_with(names[i])) {
      text.remove_prefix(names[i].size());
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The value is narrowed to float because to_chars writes the shortest text that reads back to the
// same number, which is often shorter for a float. 1.5 is written as "1.5".
void AppendTime(std::string& out, double seconds) {
  char buffer[32];
  // to_chars writes a decimal point whatever the locale, which is what every device reads.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(seconds));
  if (error == std::errc()) out.append(buffer, end);
}

}  // namespace

bool IsStake(std::int64_t coins) { return std::find(kStakes.begin(), kStakes.end(), coins) != kStakes.end(); }

// Mode, table kind and stake stand together with no separator, so they have to be read in this
// order, each step removing its own part. What remains must be the stake and nothing else.
std::optional<MatchName> ParseMatchName(std::string_view text) {
  MatchName match;
  match.mode = IndexOfPrefix(kModes, text);
  match.tableKind = IndexOfPrefix(kTableKinds, text);
  // Table kind 2 is turned away even when its name is recognised.
  if (match.mode < 0 || match.tableKind < 0 || match.tableKind == 2) return std::nullopt;
  const auto stake = Decimal(text);
  // Decimal reads "0100" as 100, so a leading zero is refused to leave one spelling per stake.
  // front() is reached only after Decimal succeeded, so the text is not empty there.
  if (!stake || !IsStake(*stake) || text.front() == '+' || text.front() == '0') return std::nullopt;
  match.stake = *stake;
  return match;
}

// Turns a parsed match back into the same text. at() throws std::out_of_range for an index outside
// the names, including the -1 of a failed prefix search.
std::string MatchNameText(const MatchName& match) {
  return std::string(kModes.at(static_cast<std::size_t>(match.mode))) +
         std::string(kTableKinds.at(static_cast<std::size_t>(match.tableKind))) + std::to_string(match.stake);
}

std::span<const EventRule> EventRules() { return kRules; }

// The result points into kRules, which lives as long as the program, so callers may keep it. An
// unknown code gives nullptr.
const EventRule* FindEventRule(int code) {
  const auto found = std::find_if(kRules.begin(), kRules.end(), [code](const EventRule& rule) { return rule.code == code; });
  return found == kRules.end() ? nullptr : &*found;
}

std::optional<std::string> EventRefusal(int code, const EventPayload& payload, std::string_view senderId, bool isMaster) {
  const EventRule* rule = FindEventRule(code);
  if (!rule) return "unknown event";
  if (rule->sender == Sender::Nobody) return "no player raises this event";
  if (rule->sender == Sender::Master && !isMaster) return "only the room's master raises this event";
  // Compared before the integer or the text is read, so the later checks look at the member that
  // this kind of payload uses.
  if (payload.kind != rule->payload) return "has the wrong kind of payload";
  if (rule->payload == Payload::Integer && (payload.integer < rule->min || payload.integer > rule->max)) {
    return "holds a value out of range";
  }
  if (rule->payload == Payload::Text) return TextRefusal(*rule, payload.text, senderId);
  return std::nullopt;
}

// Draws the dice first and the times after them from the same engine, so changing the number of
// dice also changes the times that follow.
std::string BotScript(std::mt19937_64& random, double playerTimeSeconds) {
  std::uniform_int_distribution<int> die(1, 6);
  std::vector<int> dice;
  for (int i = 0; i < kBotScriptLength; ++i) dice.push_back(die(random));
  return BotScript(random, dice, playerTimeSeconds);
}

std::string BotScript(std::mt19937_64& random, std::span<const int> dice, double playerTimeSeconds) {
  std::string script;
  for (int i = 0; i < kBotScriptLength; ++i) {
    if (i > 0) script += ',';
    // A short list is repeated to fill the script: 6 and 2 give 6,2,6,2 and so on. An empty list
    // gives ones, which also avoids a modulo by zero.
    script += std::to_string(dice.empty() ? 1 : dice[static_cast<std::size_t>(i) % dice.size()]);
  }
  script += ';';
  // A player time of 20 gives times from 2 to 2.5. At 10 the lower bound is raised from 1 to 1.5
  // while the upper would be 1.25, so the second max lifts it to 1.5 as well; the distribution
  // requires its bounds in order.
  const double lowest = std::max(playerTimeSeconds / 10.0, 1.5);
  std::uniform_real_distribution<double> time(lowest, std::max(lowest, playerTimeSeconds * 0.125));
  for (int i = 0; i < kBotScriptLength; ++i) {
    if (i > 0) script += ',';
    AppendTime(script, time(random));
  }
  return script;
}

}  // namespace backend::ludo
