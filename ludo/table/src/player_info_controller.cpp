/*
 * Fills the player information window with a name, a picture and game statistics. Both
 * ShowPlayerInfo forms first open the window with the right buttons and then pass their data to
 * FillData, which writes the labels. One form takes a seat and reads the session, the other takes
 * the data directly. WinRateText turns wins and games into a whole percentage.
 */
#include "ludo/table/player_info_controller.hpp"

#include <cfenv>
#include <cmath>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/table/player_object.hpp"

namespace ludomultiplayer {

std::string WinRateText(int won, int played) {
  // No games played would divide by zero, so this case returns early.
  if (won == 0 || played == 0) return "0%";
  // Rounding to the nearest, halves to even, whatever mode the process runs in.
  const int mode = std::fegetround();
  // The mode belongs to the floating-point environment, so it is saved, set and put back. One win
  // in 8 games is 12.5 and gives "12%", while 3 in 8 is 37.5 and gives "38%".
  std::fesetround(FE_TONEAREST);
  const double rate = std::nearbyint(static_cast<double>(won) / played * 100);
  std::fesetround(mode);
  return std::to_string(static_cast<long long>(rate)) + "%";
}

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void Put(const engine::Ref<engine::Text>& label, long long value) {
  if (auto* text = label.Get()) text->text = std::to_string(value);
}

}  // namespace

void PlayerInfoController::Start() {
  // The picture set in the scene is kept as the fallback that FillData uses for players without
  // one.
  if (auto* image = avatar.Get()) defaultAvatar = image->sprite;
  if (!StaticStrings::isFourPlayerModeEnabled) {
    if (auto* value = FourPlayerWinsValue.Get()) value->gameObject().SetActive(false);
    if (auto* label = FourPlayerWinsText.Get()) label->gameObject().SetActive(false);
  }
}

void PlayerInfoController::ShowWindow(bool other) {
  Show(window, true);
  Show(addFriendButton, other);
  Show(editProfileButton, !other);
}

void PlayerInfoController::ShowPlayerInfo(int seat) {
  index = seat;
  auto& session = GameManager::Instance();
  // Seat 0 is the local player, whose data lies in the session itself and whose window offers
  // editing instead of adding a friend.
  if (seat == 0) {
    ShowWindow(false);
    FillData(session.avatarMy, session.nameMy, session.myPlayerData);
    return;
  }
  engine::Log("Player info " + std::to_string(seat));
  ShowWindow(true);
  if (seat < 0 || seat >= static_cast<int>(session.playerObjects.size())) return;
  const auto& player = *session.playerObjects[static_cast<std::size_t>(seat)];
  FillData(player.avatar, player.name, player.data);
}

// Opens the window as for another player and leaves index unchanged.
void PlayerInfoController::ShowPlayerInfo(const std::string& sprite, const std::string& name, const MyPlayerData& data) {
  ShowWindow(true);
  FillData(sprite, name, data);
}

void PlayerInfoController::FillData(const std::string& image, const std::string& name, const MyPlayerData& data) {
  if (auto* picture = avatar.Get()) picture->sprite = image.empty() ? defaultAvatar : image;
  if (auto* label = playername.Get()) label->text = name;
  Put(TotalEarningsValue, data.GetTotalEarnings());
  Put(GamesPlayedValue, data.GetPlayedGamesCount());
  Put(CurrentMoneyValue, data.GetCoins());
  // Wins are summed over both table sizes but divided by all games played: 3 and 2 wins in 10
  // games show 5 won and "50%".
  const int won = data.GetTwoPlayerWins() + data.GetFourPlayerWins();
  const int played = data.GetPlayedGamesCount();
  Put(GamesWonValue, won);
  engine::Log("WON: " + std::to_string(won));
  engine::Log("played: " + std::to_string(played));
  if (auto* rate = WinRateValue.Get()) rate->text = WinRateText(won, played);
  Put(TwoPlayerWinsValue, data.GetTwoPlayerWins());
  Put(FourPlayerWinsValue, data.GetFourPlayerWins());
}

}  // namespace ludomultiplayer
