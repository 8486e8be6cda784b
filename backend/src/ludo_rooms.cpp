/*
 * Keeps connected players and their rooms in memory and passes events between the members of a
 * room. Connect hands out a ticket, and the calls made with it begin with Heard, which drops
 * silent members and then refreshes the caller. A member holds the name of its room and the room
 * holds its members' tickets in order of joining, the first being the master; Enter and
 * RemoveFromRoom keep the two sides in step. What a member should learn waits in its stream until
 * Poll reads it. Once a table has started, the room's referee judges moves and rolls before they
 * are passed on.
 */
#include "backend/ludo_rooms.hpp"

#include <algorithm>
#include <cmath>

#include "backend/secret.hpp"
#include "ludo/rules/protocol.hpp"

namespace backend::ludo {

namespace {

namespace event = ludomultiplayer::rules::event;

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::size_t kTicketBytes = 16;

// Rounds to the nearest millisecond instead of cutting: 0.2996 seconds gives 300, not 299.
std::int64_t Milliseconds(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1000.0)); }

}  // namespace

LudoRooms::LudoRooms(RoomsSettings settings) : settings_(std::move(settings)), random_(std::random_device{}()) {}

// Makes first seats, bot scripts and dice repeatable. Tickets, room names and private codes are
// drawn by RandomHex and RandomBytes without random_, so a seed does not fix them.
void LudoRooms::Seed(std::uint64_t seed) { random_.seed(seed); }
// The list is read in a circle from its first die, and it also goes into the bot scripts of rooms
// created afterwards. An empty list brings random dice back.
void LudoRooms::FixDice(std::vector<int> dice) {
  fixedDice_ = std::move(dice);
  nextFixedDie_ = 0;
}
// CreateRandom ignores a fixed seat the table does not have: seat 3 at a table of 2 falls back to
// a random one.
void LudoRooms::FixFirstSeat(std::optional<int> seat) { fixedFirstSeat_ = seat; }

std::size_t LudoRooms::DeliveriesKept() const {
  std::size_t kept = 0;
  for (const auto& [ticket, member] : members_) kept += member.stream.size();
  return kept;
}

// The sweep runs first even if the connection is then refused. A refusal leaves no member behind;
// an accepted player starts in no room and with the default time-out.
Outcome LudoRooms::Connect(const std::string& playerId, const std::string& token, const std::string& version) {
  DropSilent();
  if (auto refusal = ConnectRefusal(playerId, token, version, settings_.packageId, settings_.tokens)) return Outcome::Refused(*refusal);
  std::string ticket = RandomHex(kTicketBytes);
  members_[ticket] = Member{.playerId = playerId, .room = {}, .lastHeard = settings_.clock(),
                            .timeoutMs = Milliseconds(kDefaultBackgroundTimeoutSeconds), .stream = {},
                            .wrongCodes = {}};
  Outcome outcome;
  outcome.detail = {{"ticket", ticket}};
  return outcome;
}

// Returns null for a ticket that is unknown or has just been dropped. The sweep comes before the
// refresh, so a member that calls too late is removed by its own call and must connect again. The
// sweep can erase rooms as well, so a room has to be looked up after this call, not before.
LudoRooms::Member* LudoRooms::Heard(const std::string& ticket) {
  DropSilent();
  const auto found = members_.find(ticket);
  if (found == members_.end()) return nullptr;
  found->second.lastHeard = settings_.clock();
  return &found->second;
}

void LudoRooms::DropSilent() {
  const std::int64_t now = settings_.clock();
  for (auto at = members_.begin(); at != members_.end();) {
    Member& member = at->second;
    // Silence as long as the time-out is still allowed: with 60000 ms a member stays at 60000 and
    // goes at 60001.
    if (now - member.lastHeard <= member.timeoutMs) {
      ++at;
      continue;
    }
    // The room must let go of the ticket before the member is erased: the room's other calls look
    // up its tickets with members_.at, which throws on a missing one. RemoveFromRoom erases no
    // member, so the iterator stays good.
    RemoveFromRoom(at->first, member);
    at = members_.erase(at);
  }
}

void LudoRooms::Deliver(Member& member, nlohmann::json body) {
  member.stream.Deliver(std::move(body));
}

// Each receiver gets its own copy of the body. The excepted ticket need not be in the room any
// more, as when RemoveFromRoom announces a departure.
void LudoRooms::DeliverToOthers(const Room& room, const std::string& except, const nlohmann::json& body) {
  for (const std::string& ticket : room.members) {
    if (ticket != except) Deliver(members_.at(ticket), body);
  }
}

// The order of joining is kept, so the first id is the master's. StartTable hands the same order
// to the referee.
std::vector<std::string> LudoRooms::PlayersOf(const Room& room) const {
  std::vector<std::string> players;
  for (const std::string& ticket : room.members) players.push_back(members_.at(ticket).playerId);
  return players;
}

nlohmann::json LudoRooms::MembersOf(const Room& room) const { return PlayersOf(room); }

// Checks nothing itself: the caller has made sure that the member is in no room, that a seat is
// free and that the stake is affordable.
void LudoRooms::Enter(const std::string& ticket, Member& member, Room& room, const char* kind) {
  // Told before the newcomer is added; the newcomer gets the full list of players below instead,
  // with its own id in it.
  DeliverToOthers(room, ticket, {{"kind", "player_joined"}, {"player", member.playerId}});
  room.members.push_back(ticket);
  member.room = room.name;
  // A public room closes with its last seat: the fourth player at a table of 4 sets open to false.
  // Nothing here sets it back, so a seat that falls free later is not offered again. A private
  // room stays open, and JoinByName counts its seats.
  if (room.isPrivate == false && static_cast<int>(room.members.size()) >= room.maxPlayers) room.open = false;
  // Must follow the push_back: a new room has no members before it, and the master is read from
  // the front of the list.
  Deliver(member, {{"kind", kind}, {"room", room.name}, {"properties", room.properties},
                   {"players", MembersOf(room)}, {"master", members_.at(room.members.front()).playerId},
                   {"maxPlayers", room.maxPlayers}});
}

// Also fits a member in no room, for whom the lookup finds nothing. The member itself stays in
// members_, but the room is destroyed when its last member goes, so a caller must not use a Room
// reference afterwards without knowing that someone is left.
void LudoRooms::RemoveFromRoom(const std::string& ticket, Member& member) {
  const auto found = rooms_.find(member.room);
  member.room.clear();
  if (found == rooms_.end()) return;
  Room& room = found->second;
  // Has to be read before the ticket is erased, for then the next member is already at the front.
  const bool wasMaster = !room.members.empty() && room.members.front() == ticket;
  std::erase(room.members, ticket);
  if (room.referee) room.referee->Leave(member.playerId);
  if (room.members.empty()) {
    rooms_.erase(found);
    return;
  }
  DeliverToOthers(room, ticket, {{"kind", "player_left"}, {"player", member.playerId}});
  // The longest-seated member left takes over: if A leaves a room of A, B and C, then B and C hear
  // that A left and that B is the master.
  if (wasMaster) DeliverToOthers(room, ticket, {{"kind", "master_changed"}, {"master", members_.at(room.members.front()).playerId}});
}

// Only compares and takes nothing. Without a source of coins, or for a player it has no balance
// for, the answer is no even for a stake of 0. A balance equal to the stake is enough.
bool LudoRooms::Affords(const Member& member, std::int64_t stake) const {
  if (!settings_.coins) return false;
  const auto coins = settings_.coins(member.playerId);
  return coins && *coins >= stake;
}

// The code is also the room's key in rooms_, so drawing goes on until no room has it. A byte of
// 137 gives the digit 7; bytes from 250 up are thrown away and drawn again.
std::string LudoRooms::NewPrivateCode() const {
  for (;;) {
    std::string code;
    while (code.size() < kPrivateCodeDigits) {
      unsigned char byte = 0;
      RandomBytes({&byte, 1});
      // 250 is the largest multiple of ten a byte holds: above it a digit would come up more often.
      if (byte < 250) code += static_cast<char>('0' + byte % 10);
    }
    if (!rooms_.contains(code)) return code;
  }
}

// The running number alone keeps these names apart, and the prefix keeps them from meeting a
// private code, which is all digits.
std::string LudoRooms::NewRoomName() { return "room-" + std::to_string(++roomsMade_) + "-" + RandomHex(4); }

Outcome LudoRooms::Lobby(const std::string& ticket) {
  if (!Heard(ticket)) return Outcome::Refused("not connected");
  nlohmann::json rooms = nlohmann::json::array();
  for (const auto& [name, room] : rooms_) {
    // Private rooms have to be skipped before the next line, as they carry no "m" and at() would
    // throw.
    if (room.isPrivate || !room.open) continue;
    rooms.push_back({{"name", name}, {"m", room.properties.at("m")}, {"players", room.members.size()}, {"maxPlayers", room.maxPlayers}});
  }
  Outcome outcome;
  outcome.detail = {{"rooms", rooms}};
  return outcome;
}

Outcome LudoRooms::JoinRandom(const std::string& ticket, const std::string& match) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (!member->room.empty()) return Outcome::Refused("already in a room");
  const auto parsed = ParseMatchName(match);
  if (!parsed) return Outcome::Refused("not a table of the game");
  if (!Affords(*member, parsed->stake)) return Outcome::Refused("not enough coins");
  for (auto& [name, room] : rooms_) {
    // The order of the tests matters here too: "m" is looked up only in public rooms. The first
    // room that fits in the order of rooms_ is taken; the search does not prefer the fullest.
    if (room.isPrivate || !room.open || room.properties.at("m") != match) continue;
    if (static_cast<int>(room.members.size()) >= room.maxPlayers) continue;
    Enter(ticket, *member, room, "joined");
    return {};
  }
  return Outcome::Refused("no room found");
}

Outcome LudoRooms::CreateRandom(const std::string& ticket, const std::string& match, int maxPlayers) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (!member->room.empty()) return Outcome::Refused("already in a room");
  const auto parsed = ParseMatchName(match);
  if (!parsed) return Outcome::Refused("not a table of the game");
  if (maxPlayers != 2 && maxPlayers != kMaxSeats) return Outcome::Refused("a table has 2 or 4 seats");
  if (!Affords(*member, parsed->stake)) return Outcome::Refused("not enough coins");
  // The upper bound of the distribution is included, hence maxPlayers - 1: a table of 4 draws 0 to
  // 3.
  const int firstSeat = fixedFirstSeat_ && *fixedFirstSeat_ >= 0 && *fixedFirstSeat_ < maxPlayers
                            ? *fixedFirstSeat_
                            : std::uniform_int_distribution<int>(0, maxPlayers - 1)(random_);
  const std::string bots = fixedDice_.empty() ? BotScript(random_) : BotScript(random_, fixedDice_);
  // Enter sends the properties to whoever comes in, so all members of the room work from the same
  // bot script and first seat.
  Room room{.name = NewRoomName(), .isPrivate = false, .open = true, .maxPlayers = maxPlayers, .stake = parsed->stake,
            .properties = {{"m", match}, {"bt", bots}, {"fp", firstSeat}}, .members = {}, .bots = {}, .referee = nullptr};
  // The key is copied from the name before the room is moved into the map. After this line only
  // at->second may be used, not room.
  auto [at, inserted] = rooms_.emplace(room.name, std::move(room));
  Enter(ticket, *member, at->second, "created");
  return {};
}

Outcome LudoRooms::CreatePrivate(const std::string& ticket, std::int64_t stake, int mode) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (!member->room.empty()) return Outcome::Refused("already in a room");
  if (!IsStake(stake)) return Outcome::Refused("not a stake of the game");
  // The mode is an index into kModes. StartTable casts it to a rule set without another check, so
  // it must be in range here.
  if (mode < 0 || mode >= static_cast<int>(kModes.size())) return Outcome::Refused("not a rule set of the game");
  if (!Affords(*member, stake)) return Outcome::Refused("not enough coins");
  Room room{.name = NewPrivateCode(), .isPrivate = true, .open = true, .maxPlayers = kPrivateRoomSeats, .stake = stake,
            .properties = {{"pc", stake}, {"rt", mode}}, .members = {}, .bots = {}, .referee = nullptr};
  auto [at, inserted] = rooms_.emplace(room.name, std::move(room));
  Enter(ticket, *member, at->second, "created");
  Outcome outcome;
  // The creator gets the code in the reply, since others need it to join.
  outcome.detail = {{"room", at->first}};
  return outcome;
}

// Takes the name of a public room or the code of a private one, both being keys of rooms_. The
// stake is checked again for each player who joins, but only StartTable has it paid.
Outcome LudoRooms::JoinByName(const std::string& ticket, const std::string& name) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (!member->room.empty()) return Outcome::Refused("already in a room");
  const auto found = rooms_.find(name);
  if (found == rooms_.end() || !found->second.open) return Outcome::Refused("no room found");
  Room& room = found->second;
  if (static_cast<int>(room.members.size()) >= room.maxPlayers) return Outcome::Refused("room is full");
  if (!Affords(*member, room.stake)) return Outcome::Refused("not enough coins");
  Enter(ticket, *member, room, "joined");
  return {};
}

Outcome LudoRooms::FindPrivate(const std::string& ticket, const std::string& code) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  // Each wrong code counts for 60000 ms from its own moment: of two at 0 and 50 seconds, the first
  // is forgotten at 60 and the second at 110. A call refused for too many codes adds none, so
  // asking again does not lengthen the wait.
  const std::int64_t now = settings_.clock();
  while (!member->wrongCodes.empty() && now - member->wrongCodes.front() >= kMinuteMs) member->wrongCodes.pop_front();
  // Eight digits are few: a player guessing codes would soon walk into strangers' rooms.
  if (static_cast<int>(member->wrongCodes.size()) >= kMaxWrongCodesPerMinute) return Outcome::Refused("too many wrong codes");
  nlohmann::json rooms = nlohmann::json::array();
  const auto found = rooms_.find(code);
  // A public or closed room counts as a wrong code just like a missing one, and the caller gets an
  // empty list, not a refusal. A right code does not clear the earlier wrong ones.
  if (found != rooms_.end() && found->second.isPrivate && found->second.open) {
    rooms.push_back({{"name", code}, {"pc", found->second.properties.at("pc")}, {"rt", found->second.properties.at("rt")}});
  } else {
    member->wrongCodes.push_back(now);
  }
  Outcome outcome;
  outcome.detail = {{"rooms", rooms}};
  return outcome;
}

Outcome LudoRooms::Close(const std::string& ticket) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  const auto found = rooms_.find(member->room);
  if (found == rooms_.end()) return Outcome::Refused("not in a room");
  // front() needs no check for an empty list: the caller is in this room, so the list holds at
  // least one ticket.
  if (found->second.members.front() != ticket) return Outcome::Refused("only the room's master closes it");
  found->second.open = false;
  return {};
}

Outcome LudoRooms::Leave(const std::string& ticket) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  if (member->room.empty()) return Outcome::Refused("not in a room");
  // The room may be gone after this, but the stream belongs to the member, so "left" can still be
  // delivered.
  RemoveFromRoom(ticket, *member);
  Deliver(*member, {{"kind", "left"}});
  return {};
}

Outcome LudoRooms::Raise(const std::string& ticket, int code, const EventPayload& payload) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  const auto found = rooms_.find(member->room);
  if (found == rooms_.end()) return Outcome::Refused("not in a room");
  Room& room = found->second;
  // The checks run from general to particular, and the first refusal ends them: the referee is
  // asked only about an event that the others let through.
  std::optional<std::string> refusal = EventRefusal(code, payload, member->playerId, room.members.front() == ticket);
  if (!refusal && code == event::AddFriend) refusal = FriendRequestRefusal(payload, member->playerId, PlayersOf(room));
  if (!refusal && LudoReferee::Referees(code)) {
    // Before StartTable there is no referee, so events that need one are refused.
    refusal = room.referee ? room.referee->Check(code, payload, member->playerId) : std::optional<std::string>("no table is playing");
  }
  if (refusal) {
    // A refusal goes out twice, in the reply and in the sender's stream; the other members hear
    // nothing of it.
    Deliver(*member, {{"kind", ludomultiplayer::rules::kRefusedKind}, {"code", code}, {"reason", *refusal}});
    return Outcome::Refused(*refusal);
  }
  // The sender is left out of the relay. A payload of neither kind leaves the "payload" key out
  // altogether.
  nlohmann::json body = {{"kind", "event"}, {"code", code}, {"sender", member->playerId}};
  if (payload.kind == Payload::Integer) body["payload"] = payload.integer;
  if (payload.kind == Payload::Text) body["payload"] = payload.text;
  DeliverToOthers(room, ticket, body);
  if (code == event::StartWithBots) AddBots(room);
  // Last: a member who cannot pay leaves the room, which may then be gone.
  if ((code == event::StartGame || code == event::BeginPrivateGame) && !room.referee) StartTable(room);
  return {};
}

void LudoRooms::AddBots(Room& room) {
  // The lobby fills the free slots after the members, 0 being the first other seat: "_BOT" + slot.
  if (room.isPrivate || !room.bots.empty() || room.referee) return;
  // One bot for each free seat: with 2 members at a table of 4 the slots run from 1 to 2, giving
  // "_BOT1" and "_BOT2"; a member alone there gets slots 0 to 2.
  for (int slot = static_cast<int>(room.members.size()) - 1; slot <= room.maxPlayers - 2; ++slot) {
    room.bots.push_back("_BOT" + std::to_string(slot));
  }
}

// Raise calls this only while the room has no referee, so a repeated start event does not begin a
// second table. The room may no longer exist on return.
void LudoRooms::StartTable(Room& room) {
  TableStart start;
  if (room.isPrivate) {
    start.rules = static_cast<ludomultiplayer::rules::RuleSet>(room.properties.value("rt", 0));
    start.tableKind = static_cast<int>(kTableKinds.size()) - 1;
  } else {
    const auto match = ParseMatchName(room.properties.value("m", std::string()));
    if (match) {
      start.rules = static_cast<ludomultiplayer::rules::RuleSet>(match->mode);
      start.tableKind = match->tableKind;
    }
    start.firstSeat = room.properties.value("fp", 0);
    start.botScript = room.properties.value("bt", std::string());
    start.bots = room.bots;
  }
  start.stake = room.stake;
  start.members = PlayersOf(room);
  // The list of members who could not pay is read from the new referee at once, so the table
  // exists before they are sent away.
  room.referee = std::make_shared<LudoReferee>(start, settings_.records, settings_.packs);
  // The tickets are gathered first because RemoveFromRoom erases from room.members, which would
  // upset a loop over it. The referee knows player ids, so they are matched back to tickets here.
  std::vector<std::string> unpaid;
  for (const std::string& ticket : room.members) {
    const auto& ids = room.referee->unpaid();
    if (std::find(ids.begin(), ids.end(), members_.at(ticket).playerId) != ids.end()) unpaid.push_back(ticket);
  }
  for (const std::string& ticket : unpaid) {
    Member& member = members_.at(ticket);
    // If nobody could pay, the last pass destroys the room; this loop therefore touches only its
    // own list and members_.
    RemoveFromRoom(ticket, member);
    Deliver(member, {{"kind", "left"}, {"reason", "not enough coins"}});
  }
}

// Shows a fixed die without using it up; Roll moves on only once the referee accepts. With dice 6
// and 1, a refused roll and the next accepted one both see 6, and the third accepted roll starts
// again at 6.
int LudoRooms::PeekDie() {
  if (!fixedDice_.empty()) return fixedDice_[nextFixedDie_ % fixedDice_.size()];
  return std::uniform_int_distribution<int>(1, 6)(random_);
}

Outcome LudoRooms::Roll(const std::string& ticket) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  const auto found = rooms_.find(member->room);
  if (found == rooms_.end()) return Outcome::Refused("not in a room");
  Room& room = found->second;
  const int die = PeekDie();
  const std::optional<std::string> refusal =
      room.referee ? room.referee->Roll(member->playerId, die) : std::optional<std::string>("no table is playing");
  if (refusal) {
    Deliver(*member, {{"kind", ludomultiplayer::rules::kRefusedKind}, {"code", event::DiceThrown}, {"reason", *refusal}});
    return Outcome::Refused(*refusal);
  }
  if (!fixedDice_.empty()) ++nextFixedDie_;
  // The referee exists here, since a room without one was refused above.
  const int seat = room.referee->SeatOf(member->playerId);
  // The others receive die and seat as one text, such as "6;2"; the roller learns the value from
  // the reply.
  DeliverToOthers(room, ticket, {{"kind", "event"}, {"code", event::DiceThrown}, {"sender", member->playerId},
                                 {"payload", std::to_string(die) + ";" + std::to_string(seat)}});
  Outcome outcome;
  outcome.detail = {{"value", die}};
  return outcome;
}

nlohmann::json LudoRooms::Tables() const {
  nlohmann::json tables = nlohmann::json::array();
  for (const auto& [name, room] : rooms_) {
    if (!room.referee) continue;
    nlohmann::json table = room.referee->Show();
    table["room"] = name;
    tables.push_back(std::move(table));
  }
  return tables;
}

// Polling counts as a sign of life, so a client that polls more often than its time-out stays
// connected.
Outcome LudoRooms::Poll(const std::string& ticket, std::int64_t after) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  Outcome outcome;
  outcome.detail = {{"deliveries", member->stream.ReadAfter(after)}};
  return outcome;
}

Outcome LudoRooms::SetBackgroundTimeout(const std::string& ticket, double seconds) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  // Written as a negation so that NaN is refused too: it compares false with everything, and
  // seconds <= 0 would let it through.
  if (!(seconds > 0.0) || seconds > kMaxBackgroundTimeoutSeconds) return Outcome::Refused("time-out out of range");
  member->timeoutMs = Milliseconds(seconds);
  return {};
}

Outcome LudoRooms::Disconnect(const std::string& ticket) {
  Member* member = Heard(ticket);
  if (!member) return Outcome::Refused("not connected");
  // Same order as in DropSilent: out of the room first, then erased. No "left" is delivered, as
  // the stream goes with the member.
  RemoveFromRoom(ticket, *member);
  members_.erase(ticket);
  return {};
}

}  // namespace backend::ludo
