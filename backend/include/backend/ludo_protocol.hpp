#pragma once
// What the Ludo room service knows of the game it relays: the stakes, the rule sets and table
// kinds that name a random match, and for every room event who may raise it and what its payload
// must hold. The rows are data so that the service and its tests read the same table.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "ludo/rules/board.hpp"
#include "ludo/rules/chat.hpp"
#include "ludo/rules/prices.hpp"
#include "ludo/rules/turn.hpp"

namespace backend::ludo {

// The only stakes a table may have: the game's own list.
using ludomultiplayer::rules::kStakes;
// Rule sets by their number ("rt"), table kinds by theirs.
inline constexpr std::array<std::string_view, 3> kModes = {"Classic", "Master", "Quick"};
inline constexpr std::array<std::string_view, 3> kTableKinds = {"TwoPlayer", "FourPlayer", "Private"};

// A client of another app never meets this one's players: its version must be this prefix and
// the app's package id.
inline constexpr std::string_view kVersionPrefix = "1.0_";
// The app's package id when its settings keep the default.
inline constexpr std::string_view kDefaultPackageId = "com.corvane.jubble";
// The player-data title and the multiplayer application the app's settings name by default.
inline constexpr std::string_view kDefaultTitleId = "E9C47";
inline constexpr std::string_view kDefaultMultiplayerAppId = "7c5e2a90-b48d-4f16-a3c7-d2e91b06f4a8";
inline constexpr std::size_t kPrivateCodeDigits = 8;
inline constexpr int kPrivateRoomSeats = 4;
// The table's seats and the bot script are the rules core's.
using ludomultiplayer::rules::kMaxSeats;
using ludomultiplayer::rules::kEmojiCount;
// Wrong private codes a player may try in one minute before the lookups are refused.
inline constexpr int kMaxWrongCodesPerMinute = 10;
// How long a member may stay silent before it drops out, unless it asks for another time.
inline constexpr double kDefaultBackgroundTimeoutSeconds = 300.0;
inline constexpr double kMaxBackgroundTimeoutSeconds = 300.0;
using ludomultiplayer::rules::kBotScriptLength;
inline constexpr double kDefaultPlayerTimeSeconds = 20.0;

bool IsStake(std::int64_t coins);

// "m" of a random match: rule set, table kind and stake run together (MasterFourPlayer10000).
struct MatchName {
  int mode = 0;
  int tableKind = 0;  // TwoPlayer or FourPlayer: a private room is never matched at random
  std::int64_t stake = 0;
  bool operator==(const MatchName&) const = default;
};
// None unless the text is exactly a rule set, a random table kind and one of the stakes.
std::optional<MatchName> ParseMatchName(std::string_view text);
std::string MatchNameText(const MatchName& match);

// Who may raise an event and what its payload carries.
enum class Payload { None, Integer, Text };
enum class Sender { Anyone, Master, Nobody };

// A text field's rule: a number within [min, max], the sender's own id, or free text.
enum class FieldKind { Number, SenderId, Free };
struct FieldRule {
  FieldKind kind = FieldKind::Free;
  int min = 0;
  int max = 0;
};

struct EventRule {
  int code = 0;
  Payload payload = Payload::None;
  Sender sender = Sender::Anyone;
  // Integer payloads: the range of the value. Text payloads: the fields in order; a Free field
  // takes every ";" the others leave (a chat phrase may hold some).
  int min = 0;
  int max = 0;
  std::array<FieldRule, 3> fields{};
  int fieldCount = 0;
};

std::span<const EventRule> EventRules();
const EventRule* FindEventRule(int code);

// What a raised event's payload is, as the service received it.
struct EventPayload {
  Payload kind = Payload::None;
  std::int64_t integer = 0;
  std::string text;
};

// Empty when `senderId` may raise `code` with `payload` (being the room's master when
// `isMaster`); else why not.
std::optional<std::string> EventRefusal(int code, const EventPayload& payload, std::string_view senderId, bool isMaster);

// The room property "bt": kBotScriptLength dice 1..6, ";", then as many think times in
// [max(playerTime / 10, 1.5), playerTime * 0.125], always written with a decimal point.
std::string BotScript(std::mt19937_64& random, double playerTimeSeconds = kDefaultPlayerTimeSeconds);
// The same with every die fixed to the dice given, in turn (the service's test control).
std::string BotScript(std::mt19937_64& random, std::span<const int> dice,
                      double playerTimeSeconds = kDefaultPlayerTimeSeconds);

}  // namespace backend::ludo
