#pragma once
// The referee of a started Ludo table. The room service keeps the table's board by the same rules
// as the devices: it throws the dice, plays the bots from the room's script, and relays a move,
// the end of a turn or a finish only from the seat that may send it, so no device can forge
// another's move or reorder the places. It charges the stake when the table starts and pays the
// prizes in its own finishing order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ludo_protocol.hpp"
#include "backend/ludo_table_talk.hpp"
#include "ludo/rules/game.hpp"

namespace backend::ludo {

// Adds to numeric keys of a player's record; false when the player is unknown or coins would
// fall below 0 (nothing is written then).
using RecordAdd = std::function<bool(const std::string& playerId, const std::map<std::string, std::int64_t>& additions)>;

struct TableStart {
  ludomultiplayer::rules::RuleSet rules = ludomultiplayer::rules::RuleSet::Classic;
  int tableKind = 0;  // TwoPlayer, FourPlayer, Private (kTableKinds)
  std::int64_t stake = 0;
  int firstSeat = 0;
  std::string botScript;             // "bt"; empty at a private table
  std::vector<std::string> members;  // the room's players when the table starts
  std::vector<std::string> bots;     // the bot ids the room's master added
};

class LudoReferee {
 public:
  // `packs` tells which phrase and emoji packs a seat owns (none: only the free ones).
  LudoReferee(const TableStart& start, RecordAdd records, RecordText packs = nullptr);

  // Members who could not pay the stake: their seats are departed, the room removes them.
  const std::vector<std::string>& unpaid() const { return unpaid_; }
  // The seat of `playerId` throws `die`; why not, when it may not.
  std::optional<std::string> Roll(const std::string& playerId, int die);
  // Whether the referee relays this event of `playerId` (51, 172, 178, and the seats' talk 175
  // and 176; others are not its business and pass); a relayed move or hand-over is applied to
  // its board.
  std::optional<std::string> Check(int code, const EventPayload& payload, const std::string& playerId);
  // A member left the room: its seat departs.
  void Leave(const std::string& playerId);

  static bool Referees(int code);
  int SeatOf(const std::string& playerId) const { return game_.SeatOf(playerId); }
  const ludomultiplayer::rules::Game& game() const { return game_; }
  // Seats, turn and pawns, for `backend ludo show`.
  nlohmann::json Show() const;

 private:
  void Settle();
  std::optional<std::string> Move(int seat, const std::string& text);
  std::optional<std::string> EndTurn(int seat, const EventPayload& payload);
  std::optional<std::string> Finished(int seat);

  ludomultiplayer::rules::Game game_;
  RecordAdd records_;
  RecordText packs_;
  int tableKind_ = 0;
  ludomultiplayer::rules::Prizes prizes_;
  std::vector<std::string> unpaid_;
};

}  // namespace backend::ludo
