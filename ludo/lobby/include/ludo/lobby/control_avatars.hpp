/*
 * Takes a player from choosing a game to a table with opponents in its slots. The configuration
 * script keeps the stake position and the rule sets, SetMyData leads on to matchmaking and holds a
 * reference to ControlAvatars, and the code dialog keeps a reference to the configuration script.
 * Opponents are handled by slot index, in step with the three slots of GameManager. The scripts
 * reach one another through engine references, which must be set before a method that uses them
 * runs.
 */
#pragma once
// The matchmaking screen (players arriving in their slots, the private room's code and start
// button), the configuration screen (rule set and stake) and the dialog that joins a private
// room by its code.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "ludo/game_manager.hpp"

namespace ludomultiplayer {

class ControlAvatars : public engine::Script<ControlAvatars> {
 public:
  engine::Ref<engine::AudioSource> playerJoin, playerLeft;
  engine::Ref<engine::GameObject> FailedToJoinRoomWindow, CancelButton, RoomIDObject, cancelGameButton, matchPlayersCanvas,
      longTimeMessage, messageBubble;
  engine::Ref<engine::Button> startButtonPrivate;
  engine::Ref<engine::Text> RoomIDText;
  // Entry i of these arrays and of OppoAvatarImage stands for one opponent slot, as in
  // GameManager::opponents. The valid indexes are 0 to 2 and operator[] on std::array does not
  // check them. The size is written out here, so another slot means changing these arrays together
  // with kOpponentSlots.
  std::array<engine::Ref<engine::GameObject>, 3> OppoProgressBar, OppoAvatar, InviteToJoinButtons;
  std::array<engine::Ref<engine::Image>, 3> OppoAvatarImage;
  engine::Ref<engine::Text> FailedToJoinText;

  void Awake() override;
  void reset();
  void ShareCode();
  void setCancelButton();
  void updateRoomID(const std::string& id);
  void PlayerJoined(int index, const std::string& id);
  // Gets only the slot, not the id that PlayerJoined receives, so the caller must already know
  // which slot the leaving player held.
  void PlayerDisconnected(int index);
  void ShowJoinFailed(const std::string& error);
  void CancelWaitingForPlayer();
  void StartGamePrivate();
  void cancelMatching();
  void cancelGameInvoke();
  void showLongTimeMessage();
  void hideLongTimeMessage();
  void hideMessageBubble();
  void SetStartUsable(bool usable);

  static void Describe(engine::ClassBuilder<ControlAvatars>& c);

 private:
  // Static, so the answer comes from shared state and not from the fields of this screen.
  static bool OwnPrivateRoom();
};

class SetMyData : public engine::Script<SetMyData> {
 public:
  engine::Ref<engine::Image> avatar;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::GameObject> matchCanvas, backButton;
  engine::Ref<ControlAvatars> controlAvatars;

  void MatchPlayer();
  void setBackButton(bool active);

  static void Describe(engine::ClassBuilder<SetMyData>& c) {
    c.Name("SetMyData").Method("MatchPlayer", &SetMyData::MatchPlayer).Method("setBackButton", &SetMyData::setBackButton);
  }
};

class GameConfigrationController : public engine::Script<GameConfigrationController> {
 public:
  engine::Ref<engine::Text> TitleText, bidText;
  engine::Ref<engine::Button> MinusButton, PlusButton;
  std::array<engine::Ref<engine::Toggle>, 3> Toggles;
  int currentBidIndex = 0;
  // Kept in the same order as Toggles: position 0 is Classic, 1 is Quick and 2 is Master.
  // Reordering one array means reordering the other.
  std::array<MyGameMode, 3> modes = {MyGameMode::Classic, MyGameMode::Quick, MyGameMode::Master};
  engine::Ref<engine::GameObject> privateRoomJoin;

  void OnEnable() override;
  void OnDisable() override;
  void IncreaseBid();
  void DecreaseBid();
  void UpdateBid(bool changeBidInGM);
  // isActive tells a toggle that went on from one that went off, since moving from one toggle to
  // another can report both changes.
  void ChangeGameMode(bool isActive, int mode);
  void startGame();
  void HideThisScreen();

  static void Describe(engine::ClassBuilder<GameConfigrationController>& c);
};

class EnterPrivateCodeDialogController : public engine::Script<EnterPrivateCodeDialogController> {
 public:
  static constexpr int kCodeLength = 8;
  engine::Ref<engine::InputField> field;
  engine::Ref<engine::GameObject> confirmationText, failedDialog;
  engine::Ref<engine::Button> join;
  engine::Ref<GameConfigrationController> GameConfiguration;

  void OnEnable() override;
  void onValueChanged();
  void JoinByRoomID();

  static void Describe(engine::ClassBuilder<EnterPrivateCodeDialogController>& c) {
    c.Name("EnterPrivateCodeDialogController")
        .Method("onValueChanged", &EnterPrivateCodeDialogController::onValueChanged)
        .Method("JoinByRoomID", &EnterPrivateCodeDialogController::JoinByRoomID);
  }
};

}  // namespace ludomultiplayer
