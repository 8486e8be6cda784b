/*
 * Referees one table: it tests throws, moves and turn ends against the rules game, takes the
 * stakes and pays the prizes. The constructor charges and seats the players, then Roll and Check
 * feed in one event at a time and Leave takes a player out. Each accepted game event ends in
 * Settle, which lets the bots play and pays new finishers, so a new method that changes the game
 * has to call it too. A returned text is a refusal, and no value means accepted.
 */
#include "backend/ludo_referee.hpp"

#include <algorithm>

#include "ludo/rules/protocol.hpp"

namespace backend::ludo {

namespace {

namespace rules = ludomultiplayer::rules;
namespace event = ludomultiplayer::rules::event;

constexpr int kPrivateTable = 2;

// Seat numbers follow the order SeatOrder gives to members and bots together, not the order in
// which players joined.
std::vector<std::string> Seats(const TableStart& start) {
  std::vector<std::string> ids = start.members;
  ids.insert(ids.end(), start.bots.begin(), start.bots.end());
  return rules::SeatOrder(std::move(ids));
}

const char* PhaseName(rules::Game::Phase phase) {
  switch (phase) {
    case rules::Game::Phase::Roll: return "roll";
    case rules::Game::Phase::Move: return "move";
    case rules::Game::Phase::EndTurn: return "end turn";
    case rules::Game::Phase::Over: return "over";
  }
  return "over";
}

}  // namespace

LudoReferee::LudoReferee(const TableStart& start, RecordAdd records, RecordText packs)
    : game_(start.rules, Seats(start), start.firstSeat, rules::ReadBotScript(start.botScript)),
      records_(std::move(records)),
      packs_(std::move(packs)),
      tableKind_(start.tableKind),
      prizes_(rules::PrizesFor(static_cast<int>(start.members.size() + start.bots.size()), start.stake)) {
  // A stake of 100 is charged as -100 coins. A member whose charge fails, or every member when no
  // record callback was given, goes into unpaid_ and leaves the game before play begins.
  for (const std::string& member : start.members) {
    if (records_ && records_(member, {{"Coins", -start.stake}, {"GamesPlayed", 1}})) continue;
    unpaid_.push_back(member);
    game_.Leave(game_.SeatOf(member));
  }
  // Bots never play from a script that is not whole: their seats leave the table at once.
  if (!game_.Playable()) {
    // Loops over a copy, because Leave changes the game whose seats are being read.
    for (const rules::Seat& seat : std::vector<rules::Seat>(game_.board().seats)) {
      if (seat.isBot) game_.Leave(game_.SeatOf(seat.id));
    }
  }
  // The first turn may belong to a bot, and departures above may have changed the game before any
  // player acts.
  Settle();
}

// Check lets every code outside this list pass without a look, so a newly refereed event must be
// added both here and there.
bool LudoReferee::Referees(int code) {
  return code == event::PawnMoved || code == event::NextPlayerTurn || code == event::FinishedGame || IsTableTalk(code);
}

std::optional<std::string> LudoReferee::Roll(const std::string& playerId, int die) {
  const int seat = game_.SeatOf(playerId);
  if (seat < 0) return "has no seat at the table";
  if (!game_.Roll(seat, die)) return "may not throw now";
  Settle();
  return std::nullopt;
}

std::optional<std::string> LudoReferee::Check(int code, const EventPayload& payload, const std::string& playerId) {
  if (!Referees(code)) return std::nullopt;
  const int seat = game_.SeatOf(playerId);
  if (seat < 0) return "has no seat at the table";
  // Returns before Settle, since talk does not touch the game.
  if (IsTableTalk(code)) return TalkRefusal(code, payload, playerId, packs_);
  std::optional<std::string> refusal;
  if (code == event::PawnMoved) refusal = Move(seat, payload.text);
  if (code == event::NextPlayerTurn) refusal = EndTurn(seat, payload);
  if (code == event::FinishedGame) refusal = Finished(seat);
  if (!refusal) Settle();
  return refusal;
}

// The text is pawn, seat and die, so "2;1;6" moves pawn 2 of seat 1 by 6. The seat must be the
// sender's own, or one player could move another's pawns.
std::optional<std::string> LudoReferee::Move(int seat, const std::string& text) {
  const auto fields = rules::DecimalFields(text, 3);
  if (!fields) return "is not a move";
  if ((*fields)[1] != seat) return "names another seat";
  if (!game_.Move(seat, (*fields)[0], (*fields)[2])) return "is not a move the seat may make";
  return std::nullopt;
}

std::optional<std::string> LudoReferee::EndTurn(int seat, const EventPayload& payload) {
  if (payload.integer != seat) return "names another seat";
  if (!game_.EndTurn(seat)) return "ends a turn that is not its own";
  return std::nullopt;
}

// Only confirms a finish that the game has already recorded. The claim itself pays nothing, as
// prizes are handled in Settle.
std::optional<std::string> LudoReferee::Finished(int seat) {
  const auto& order = game_.finishing().seats();
  if (std::find(order.begin(), order.end(), seat) == order.end()) return "has not finished";
  return std::nullopt;
}

void LudoReferee::Leave(const std::string& playerId) {
  const int seat = game_.SeatOf(playerId);
  if (seat < 0) return;
  game_.Leave(seat);
  Settle();
}

void LudoReferee::Settle() {
  game_.PlayBots();
  const auto& order = game_.finishing().seats();
  // Nothing in this loop remembers who was paid, so it relies on TakeNewFinishes to hand over each
  // finish once.
  for (const int seat : game_.TakeNewFinishes()) {
    const rules::Seat& finished = game_.board().seats[static_cast<std::size_t>(seat)];
    // Places count from 1, so the first seat in the finishing order has index 0 and place 1.
    const int place = static_cast<int>(std::find(order.begin(), order.end(), seat) - order.begin()) + 1;
    const std::int64_t prize = rules::PrizeOfPlace(prizes_, place);
    if (finished.isBot || finished.departed || prize == 0 || !records_) continue;
    std::map<std::string, std::int64_t> additions = {{"Coins", prize}, {"TotalEarnings", prize}};
    // A private table pays its prize but adds no win. Otherwise table kind 0 counts as a
    // two-player win and any other kind as a four-player one.
    if (place == 1 && tableKind_ != kPrivateTable) additions[tableKind_ == 0 ? "TwoPlayerWins" : "FourPlayerWins"] = 1;
    records_(finished.id, additions);
  }
}

// Seats are listed by seat number, so the numbers in "turn" and "places" can be used as indexes
// into "seats".
nlohmann::json LudoReferee::Show() const {
  nlohmann::json seats = nlohmann::json::array();
  for (const rules::Seat& seat : game_.board().seats) {
    nlohmann::json pawns = nlohmann::json::array();
    for (const rules::Pawn& pawn : seat.pawns) pawns.push_back(pawn.position);
    seats.push_back({{"id", seat.id}, {"bot", seat.isBot}, {"active", seat.active}, {"finished", seat.finished},
                     {"departed", seat.departed}, {"home", seat.finishedPawns}, {"pawns", pawns}});
  }
  return {{"seats", seats}, {"turn", game_.current()}, {"phase", PhaseName(game_.phase())}, {"die", game_.rolled()},
          {"places", game_.finishing().seats()}, {"botCounter", game_.botCounter()}};
}

}  // namespace backend::ludo
