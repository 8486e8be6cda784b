#pragma once
// The window with a player's statistics at the Ludo table: one's own (with the profile editor)
// or another seat's (with the add-friend button).
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "ludo/my_player_data.hpp"

namespace ludomultiplayer {

// Games won of games played as a whole percentage, halves to even: "50%", "12%"; "0%" when
// either count is 0.
std::string WinRateText(int won, int played);

class PlayerInfoController : public engine::Script<PlayerInfoController> {
 public:
  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Image> avatar;
  engine::Ref<engine::Text> playername;
  std::string avatarSprite;
  engine::Ref<engine::Text> TotalEarningsValue, CurrentMoneyValue, GamesWonValue, WinRateValue, TwoPlayerWinsValue,
      FourPlayerWinsValue, FourPlayerWinsText, GamesPlayedValue;
  int index = 0;
  std::string defaultAvatar;
  engine::Ref<engine::GameObject> addFriendButton, editProfileButton, EditButton;

  void Start() override;
  void ShowPlayerInfo(int seat);
  void ShowPlayerInfo(const std::string& avatarSprite, const std::string& name, const MyPlayerData& data);
  void FillData(const std::string& image, const std::string& name, const MyPlayerData& data);

  static void Describe(engine::ClassBuilder<PlayerInfoController>& c) {
    c.Name("PlayerInfoController").Method("ShowPlayerInfo", static_cast<void (PlayerInfoController::*)(int)>(&PlayerInfoController::ShowPlayerInfo));
  }

 private:
  void ShowWindow(bool other);
};

}  // namespace ludomultiplayer
