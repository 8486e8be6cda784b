#pragma once
// The Ludo table's controller: it opens the table (seats in the order every device agrees on,
// corners, colours, prizes, the wait for ready players), hands the turn from seat to seat with
// the seat clocks, reacts to departures and finishes, shows the results and leaves the table.
// Fee and prizes are the room service's: the table reloads the player's record to show them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "platform/multiplayer.hpp"

namespace ludomultiplayer {

class PlayerObject;
class PlayerAvatarController;
class UpdatePlayerTimer;
class GameFinishWindowController;
class PlayerInfoController;
class LudoGameController;
class NativeShareLudo;

// The corners' colours after the colour draw: draw d gives corner k the colour kColourOrder[d][k].
enum class PawnColour { Yellow, Green, Red, Blue };
inline constexpr std::array<std::array<PawnColour, 4>, 4> kColourOrder = {{
    {PawnColour::Yellow, PawnColour::Green, PawnColour::Red, PawnColour::Blue},
    {PawnColour::Blue, PawnColour::Yellow, PawnColour::Green, PawnColour::Red},
    {PawnColour::Red, PawnColour::Blue, PawnColour::Yellow, PawnColour::Green},
    {PawnColour::Green, PawnColour::Red, PawnColour::Blue, PawnColour::Yellow},
}};

class GameGUIController : public engine::Script<GameGUIController> {
 public:
  static constexpr double kReadyCheckSeconds = 0.1;

  engine::Ref<engine::GameObject> TIPButtonObject, TIPObject;
  engine::Ref<engine::GameObject> firstPrizeObject, SecondPrizeObject;
  engine::Ref<engine::Text> firstPrizeText, secondPrizeText;
  engine::Ref<engine::AudioSource> WinSound, myTurnSource, oppoTurnSource;
  bool AllPlayersReady = false;
  std::array<std::vector<engine::Ref<engine::GameObject>>, 4> PlayersPawns;
  std::array<engine::Ref<engine::GameObject>, 4> PlayersDices, HomeLockObjects;
  engine::Ref<engine::GameObject> ludoBoard;
  std::array<engine::Ref<engine::Image>, 4> diceBackgrounds;
  std::array<std::vector<engine::Ref<engine::Image>>, 4> playersPawnsColors, playersPawnsMultiple;
  engine::Color colorRed{250 / 255.f, 12 / 255.f, 12 / 255.f, 1}, colorBlue{0, 86 / 255.f, 1, 1},
      colorYellow{1, 163 / 255.f, 0, 1}, colorGreen{8 / 255.f, 174 / 255.f, 30 / 255.f, 1};
  engine::Ref<engine::GameObject> GameFinishWindow, ScreenShotController, invitiationDialog, addedFriendWindow, PlayerInfoWindow,
      ChatWindow, ChatButton;
  bool SecondPlayerOnDiagonal = true;
  std::vector<std::string> PlayersIDs;
  std::array<engine::Ref<PlayerAvatarController>, 4> Players;
  std::array<engine::Ref<UpdatePlayerTimer>, 4> PlayersTimers;
  std::array<engine::Ref<engine::GameObject>, 4> PlayersChatBubbles, PlayersChatBubblesText, PlayersChatBubblesImage;
  std::vector<engine::Ref<PlayerAvatarController>> ActivePlayers;
  std::array<engine::Ref<engine::Button>, 4> PlayersAvatarsButton;
  std::vector<std::string> avatars, names;
  std::vector<std::shared_ptr<PlayerObject>> playerObjects;
  int myIndex = 0;
  std::string myId;
  std::array<engine::Color, 4> borderColors{};
  int currentPlayerIndex = 0;
  int ActivePlayersInRoom = 0;
  std::vector<std::string> emojiSprites;
  std::string CurrentPlayerID;
  std::vector<std::shared_ptr<PlayerObject>> playersFinished;
  bool iFinished = false, FinishWindowActive = false;
  int firstPlacePrize = 0, secondPlacePrize = 0;
  int requiredToStart = 0;
  engine::Ref<LudoGameController> board;
  engine::Ref<PlayerInfoController> playerInfo;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Turns.
  void SetTurn();
  void SetMyTurn();
  void SetOpponentTurn();
  void BotTurn();
  void setCurrentPlayerIndex(int current);
  void SendFinishTurn();
  void BotDelay();
  int GetCurrentPlayerIndex() { return currentPlayerIndex; }
  // Clocks.
  void StartTimer();
  void PauseTimers();
  void restartTimer();
  void StopTimers();
  // Departures, finishing, results and leaving.
  void setPlayerDisconnected(int seat);
  void FinishedGame();
  void SetFinishGame(const std::string& id, bool me);
  int GetPlayerPosition(const std::string& id) const;
  void CheckPlayersIfShouldFinishGame();
  bool CheckIfOtherPlayerIsBot();
  void AddBotToListOfWinners();
  void StopAndFinishGame();
  void ShowGameFinishWindow();
  void LeaveGame(bool finishWindow);
  void TIPButton();
  void ShareScreenShot();
  // Players.
  void ButtonClick(const std::string& id);
  void AddFriendButtonClick();
  // Chat and friend requests (game_gui_controller_talk.cpp).
  void ShowHideChatWindow();
  // The room's events, as the multiplayer client hands them on.
  void OnEvent(const platform::RoomEvent& event);

  static void Describe(engine::ClassBuilder<GameGUIController>& c);

 private:
  void OpenTable();
  void DrawColours();
  void BuildSeats();
  void AssignCorners();
  void ShowPrizes();
  void CountReadyAndDeparted();
  engine::Routine WaitForPlayers();
  void Listen();
  void OnPlayerLeft(const std::string& id);
  void OnTalk(const platform::RoomEvent& event);
  void OnFriendRequest(const platform::RoomEvent& event);
  void Raise(int code, const platform::RoomPayload& payload);
  void ReloadMyRecord();
  PlayerAvatarController* Panel(int seat) const;
  UpdatePlayerTimer* Clock(int seat) const;
  engine::Color ColourOf(PawnColour colour) const;
  int PlaceOf(int seat) const;

  std::vector<engine::Ref<PlayerAvatarController>> seatPanels_;  // per seat
  std::vector<engine::Ref<UpdatePlayerTimer>> seatClocks_;
  platform::ListenerSet<platform::MultiplayerListener>::Handle hearRoom_;
};

// The room's player names: the ids of the players in the room now (empty without a room).
std::vector<std::string> RoomPlayers();

// Table scene objects other classes reach by name.
inline constexpr const char* kBoardControllerObject = "GameSpecific";

}  // namespace ludomultiplayer
