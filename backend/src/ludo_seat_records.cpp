// What the room service's referee writes of a seat's record: the stake and a game played when a
// table starts, prizes, earnings and wins as seats finish. Clients never write these keys.
#include <charconv>

#include "backend/ludo_player_data.hpp"

namespace backend::ludo {

namespace {

std::int64_t NumberOr0(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

bool LudoPlayerData::AddToRecord(const std::string& playerId, const std::map<std::string, std::int64_t>& additions) {
  if (database_.Query("SELECT 1 FROM ludo_players WHERE id = ?", {playerId}).empty()) return false;
  std::map<std::string, std::int64_t> values;
  for (const auto& [key, add] : additions) {
    const auto rows = database_.Query("SELECT value FROM ludo_data WHERE player = ? AND key = ?", {playerId, key});
    values[key] = (rows.empty() ? 0 : NumberOr0(TextOf(rows.front().front()))) + add;
  }
  if (const auto coins = values.find("Coins"); coins != values.end() && coins->second < 0) return false;
  for (const auto& [key, value] : values) Write(playerId, key, std::to_string(value));
  return true;
}

}  // namespace backend::ludo
