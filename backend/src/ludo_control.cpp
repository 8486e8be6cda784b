/*
 * Registers endpoints under /_control/ludo that steer the game from outside: the seed, the coming
 * dice, the first seat, a player's coins and the coin trick, with one more that shows the current
 * counts and tables. Each handler checks its input before it calls the rooms or the player data,
 * so a refused request changes nothing. Both objects are held by reference and must outlive the
 * router.
 */
#include "backend/ludo_control.hpp"

#include <charconv>
#include <string>
#include <vector>

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

Response Done() { return JsonReply(200, {{"ok", true}}); }
Response Bad(std::string_view why) { return JsonReply(400, {{"ok", false}, {"error", why}}); }

// "6,1,3" -> 6 1 3; none when a value is not a die.
std::optional<std::vector<int>> Dice(std::string_view text) {
  // Empty text gives an empty list, which is not the same as nullopt.
  std::vector<int> dice;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The number must fill its item, so "6x", " 6" and the gap in "6,,1" are refused. A comma at
    // the end passes: after "6," no text is left and the loop stops.
    if (error != std::errc() || end != item.data() + item.size() || value < 1 || value > 6) return std::nullopt;
    dice.push_back(value);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return dice;
}

}  // namespace

void AddLudoControlEndpoints(Router& router, ludo::LudoRooms& rooms, ludo::LudoPlayerData& players) {
  router.Add("/_control/ludo/seed", Methods::Post, [&rooms](const Request& request) {
    FormReader form(request.fields);
    const std::int64_t seed = form.Integer("n");
    if (!form.ok()) return Bad(form.error());
    // A negative number wraps around, -1 becoming the largest 64-bit value, so different numbers
    // stay different seeds.
    rooms.Seed(static_cast<std::uint64_t>(seed));
    return Done();
  });
  router.Add("/_control/ludo/dice", Methods::Post, [&rooms](const Request& request) {
    // A missing field counts as empty text and so reaches FixDice as an empty list.
    const auto dice = Dice(FindField(request.fields, "values").value_or(""));
    if (!dice) return Bad("values are dice 1 to 6 separated by commas");
    rooms.FixDice(*dice);
    return Done();
  });
  router.Add("/_control/ludo/first", Methods::Post, [&rooms](const Request& request) {
    FormReader form(request.fields);
    const std::int64_t seat = form.Integer("seat");
    // Checked while still 64 bits wide, so the cast to int below can't change the number.
    if (!form.ok() || seat < -1 || seat >= ludo::kMaxSeats) return Bad("seat is -1 or 0 to 3");
    // -1 is handed on as "no seat", and 0 and up as that seat.
    rooms.FixFirstSeat(seat < 0 ? std::nullopt : std::optional<int>(static_cast<int>(seat)));
    return Done();
  });
  router.Add("/_control/ludo/coins", Methods::Post, [&players](const Request& request) {
    FormReader form(request.fields);
    const std::string player = form.Text("player");
    const std::int64_t coins = form.Integer("coins");
    if (!form.ok()) return Bad(form.error());
    if (!players.SetCoins(player, coins)) return Bad("no such player");
    return Done();
  });
  router.Add("/_control/ludo/trick", Methods::Post, [&players](const Request& request) {
    FormReader form(request.fields);
    const std::int64_t on = form.Integer("on");
    if (!form.ok()) return Bad(form.error());
    players.SetCoinTrick(on != 0);
    return Done();
  });
  router.Add("/_control/ludo/show", Methods::Read, [&rooms](const Request&) {
    return JsonReply(200, {{"members", rooms.MembersConnected()}, {"rooms", rooms.RoomsOpen()}, {"deliveries", rooms.DeliveriesKept()},
                            {"tables", rooms.Tables()}});
  });
}

}  // namespace backend
