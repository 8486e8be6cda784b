/*
 * Wraps a player's record of text keys and values, gives the starting record of a new player and
 * passes changes on to be saved. Building the wrapper for the local player also copies the avatar
 * and name into the session. A change goes first into the session's own copy and then to
 * PlayFabHttp, which sends it.
 */
#include "ludo/my_player_data.hpp"

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/room_codecs.hpp"
#include "ludo/static_game_variables_controller.hpp"

namespace ludomultiplayer {

namespace {
// 100-nanosecond ticks since year 1 of the local time, as the fortune wheel keeps it.
long long LocalTicks() {
  constexpr long long kTicksAt1970 = 621355968000000000LL;
  const auto& clock = engine::run().wallClock();
  // Seconds are shifted to local time before scaling: an offset of 60 minutes adds 3600 seconds,
  // or 36,000,000,000 ticks. The LL factor keeps the product in 64 bits.
  return kTicksAt1970 + (clock.UtcSeconds() + clock.OffsetMinutes() * 60LL) * 10000000LL;
}
}  // namespace

MyPlayerData::MyPlayerData(PlayerRecord record, bool myData) : data(std::move(record)) {
  // Other players' records are only held; they must not overwrite the local player's name and
  // avatar in the session.
  if (!myData) return;
  auto& session = GameManager::Instance();
  session.avatarMy = GetAvatarIndex() == "fb" ? session.facebookAvatar : StaticGameVariablesController::Avatar(GetAvatarIndex());
  session.nameMy = GetPlayerName();
  engine::Log("MY DATA LOADED");
}

int MyPlayerData::Int(const char* key) const {
  const auto found = data.find(key);
  // A missing key and a value that is not a whole number both read as 0, so callers cannot tell
  // them apart from a stored 0.
  return found == data.end() ? 0 : ParseIntOrZero(found->second);
}

std::string MyPlayerData::Text(const char* key, const char* missing) const {
  const auto found = data.find(key);
  return found == data.end() ? missing : found->second;
}

std::vector<std::pair<std::string, std::string>> MyPlayerData::InitialUserData(bool fb) {
  const long long ticks = LocalTicks();
  // The `fb` flag changes just two entries, the starting coins and the avatar index; the values
  // are all text, numbers included.
  return {{TotalEarningsKey, "0"},
          {ChatsKey, ""},
          {EmojiKey, ""},
          {CoinsKey, std::to_string(fb ? StaticStrings::initCoinsCountFacebook : StaticStrings::initCoinsCountGuest)},
          {AvatarIndexKey, fb ? "fb" : "0"},
          {GamesPlayedKey, "0"},
          {TwoPlayerWinsKey, "0"},
          {FourPlayerWinsKey, "0"},
          {TitleFirstLoginKey, "1"},
          {FortuneWheelLastFreeKey, std::to_string(ticks)}};
}

void MyPlayerData::UpdateUserData(const PlayerRecord& changes) {
  auto& own = GameManager::Instance().myPlayerData.data;
  for (const auto& [key, value] : changes) {
    // Keys the local copy lacks reach it with the next full fetch.
    if (auto found = own.find(key); found != own.end()) {
      found->second = value;
      engine::Log("Data contains key: " + key);
    }
  }
  PlayFabHttp::Instance().Write(changes);
}

}  // namespace ludomultiplayer
