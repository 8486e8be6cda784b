#pragma once
// The Ludo room service: players connect with their multiplayer token, find or create rooms,
// raise events to the others in their room, and read what happened to them, in order, from their
// own stream. The service, not a client, draws the bot script, the first seat, the private codes
// and every die, checks every event's sender and values before relaying it, and referees each
// started table (see LudoReferee).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ludo_protocol.hpp"
#include "backend/ludo_referee.hpp"
#include "backend/ludo_stream.hpp"

namespace backend::ludo {

// Milliseconds on the service's clock (the simulated clock when embedded).
using MillisecondsClock = std::function<std::int64_t()>;
// The player's coins; none for a player the service does not know.
using CoinsLookup = std::function<std::optional<std::int64_t>(const std::string& playerId)>;

// The kinds of a member's stream: "created", "joined" (with the room's properties and its
// members), "player_joined", "player_left", "master_changed", "left", "event" (code, payload,
// sender), "refused" (an event the service would not relay, and why).

// An operation's answer: accepted, or refused with the reason a client may show or log.
struct Outcome {
  bool accepted = true;
  std::string reason;
  nlohmann::json detail = nlohmann::json::object();
  static Outcome Refused(std::string why) { return {.accepted = false, .reason = std::move(why), .detail = nlohmann::json::object()}; }
};

struct RoomsSettings {
  std::string packageId;  // the app's: clients connect with kVersionPrefix + this
  MillisecondsClock clock;
  TokenCheck tokens;
  CoinsLookup coins;
  RecordAdd records;  // the referee's stakes and prizes; none: nothing is charged or paid
  RecordText packs;   // the packs a seat owns for its talk; none: only the free phrases and emoji
};

class LudoRooms {
 public:
  explicit LudoRooms(RoomsSettings settings);

  // Answers {"ticket": the member's credential for every other call}.
  Outcome Connect(const std::string& playerId, const std::string& token, const std::string& version);
  // Random-match rooms that are open and visible, with "m" and "v"; private rooms never show.
  Outcome Lobby(const std::string& ticket);
  Outcome JoinRandom(const std::string& ticket, const std::string& match);
  Outcome CreateRandom(const std::string& ticket, const std::string& match, int maxPlayers);
  Outcome CreatePrivate(const std::string& ticket, std::int64_t stake, int mode);
  Outcome JoinByName(const std::string& ticket, const std::string& name);
  // {"rooms": [ the private room of that code ]} or an empty list; wrong codes are counted.
  Outcome FindPrivate(const std::string& ticket, const std::string& code);
  // The master closes its room: it no longer shows in the lobby nor takes players.
  Outcome Close(const std::string& ticket);
  Outcome Leave(const std::string& ticket);
  Outcome Raise(const std::string& ticket, int code, const EventPayload& payload);
  // The member's seat throws the die: answers {"value"}, and the others get event 50 "value;seat".
  Outcome Roll(const std::string& ticket);
  // Every started table's seats, turn and pawns.
  nlohmann::json Tables() const;
  // {"deliveries": [...]} after number `after`; what the member has read up to `after` is forgotten.
  Outcome Poll(const std::string& ticket, std::int64_t after);
  Outcome SetBackgroundTimeout(const std::string& ticket, double seconds);
  Outcome Disconnect(const std::string& ticket);

  // Test controls: the generator of bot scripts, first seats and dice; fixed dice (the bot
  // scripts' and, in turn, every throw's); a fixed first seat.
  void Seed(std::uint64_t seed);
  void FixDice(std::vector<int> dice);
  void FixFirstSeat(std::optional<int> seat);

  std::size_t MembersConnected() const { return members_.size(); }
  std::size_t RoomsOpen() const { return rooms_.size(); }
  std::size_t DeliveriesKept() const;

 private:
  struct Member {
    std::string playerId;
    std::string room;  // empty outside a room
    std::int64_t lastHeard = 0;
    std::int64_t timeoutMs = 0;
    MemberStream stream;
    std::deque<std::int64_t> wrongCodes;  // times of the last minute's
  };
  struct Room {
    std::string name;
    bool isPrivate = false;
    bool open = true;
    int maxPlayers = 0;
    std::int64_t stake = 0;
    nlohmann::json properties;
    std::vector<std::string> members;  // tickets, longest present first: the first is the master
    std::vector<std::string> bots;     // ids of the bots the master added
    std::shared_ptr<LudoReferee> referee;  // once the table has started
  };

  Member* Heard(const std::string& ticket);
  void DropSilent();
  void Deliver(Member& member, nlohmann::json body);
  void DeliverToOthers(const Room& room, const std::string& except, const nlohmann::json& body);
  void Enter(const std::string& ticket, Member& member, Room& room, const char* kind);
  void RemoveFromRoom(const std::string& ticket, Member& member);
  std::vector<std::string> PlayersOf(const Room& room) const;
  nlohmann::json MembersOf(const Room& room) const;
  bool Affords(const Member& member, std::int64_t stake) const;
  std::string NewPrivateCode() const;
  std::string NewRoomName();
  void AddBots(Room& room);
  void StartTable(Room& room);
  int PeekDie();  // the next die: the fixed ones in turn, else a fair draw

  RoomsSettings settings_;
  std::map<std::string, Member> members_;
  std::map<std::string, Room> rooms_;
  std::mt19937_64 random_;
  std::vector<int> fixedDice_;
  std::size_t nextFixedDie_ = 0;
  std::optional<int> fixedFirstSeat_;
  std::int64_t roomsMade_ = 0;
};

}  // namespace backend::ludo
