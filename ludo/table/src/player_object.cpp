/*
 * Creates the record of one seated player and gets its statistics. Make tells bots by their id and
 * draws random figures for them at once; for other players it sends a request whose answer fills
 * the data later, so a new seat may still lack its figures.
 */
#include "ludo/table/player_object.hpp"

#include "engine/core/run.hpp"
#include "ludo/play_fab_http.hpp"

namespace ludomultiplayer {

PlayerRecord DrawBotStatistics() {
  auto& random = engine::run().random();
  // Range excludes its upper bound, hence the added one. Wins reach at most 249 + 249 = 498, below
  // the least 500 games, so a bot's win rate stays under 100%.
  const auto draw = [&random](int min, int maxIncluded) { return std::to_string(random.Range(min, maxIncluded + 1)); };
  PlayerRecord record;
  record[MyPlayerData::GamesPlayedKey] = draw(500, 999);
  record[MyPlayerData::TwoPlayerWinsKey] = draw(1, 249);
  record[MyPlayerData::FourPlayerWinsKey] = draw(1, 249);
  // Amounts are whole hundreds, and the LL factor makes the product 64-bit.
  record[MyPlayerData::TotalEarningsKey] = std::to_string(random.Range(10000, 50000) * 100LL);
  record[MyPlayerData::CoinsKey] = std::to_string(random.Range(1, 10000) * 100LL);
  return record;
}

std::shared_ptr<PlayerObject> PlayerObject::Make(std::string name, std::string id, std::string avatar) {
  // The seat must be owned by a shared_ptr before the request below, which calls weak_from_this.
  auto seat = std::make_shared<PlayerObject>();
  seat->name = std::move(name);
  seat->id = std::move(id);
  seat->avatar = std::move(avatar);
  seat->isBot = IsBotId(seat->id);
  if (seat->isBot) seat->data.data = DrawBotStatistics();
  else seat->getPlayerDataRequest(seat->id);
  return seat;
}

void PlayerObject::getPlayerDataRequest(const std::string& playerId) {
  engine::Log("Get player data request: " + playerId);
  // A weak reference lets the seat go while the request is pending; a late answer then finds
  // nothing and returns.
  std::weak_ptr<PlayerObject> self = weak_from_this();
  PlayFabHttp::Instance().client().GetUserData(playerId, [self](const platform::UserDataAnswer& answer) {
    auto seat = self.lock();
    if (!seat) return;
    if (!answer.ok) {
      engine::Log("Data updated error " + answer.error);
      return;
    }
    seat->data = MyPlayerData(answer.data, false);
  });
}

}  // namespace ludomultiplayer
