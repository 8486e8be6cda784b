#pragma once
// The board of the Ludo table: it keeps the rules core's game of this table, throws and shows
// the dice, offers the movable pawns or moves the forced one, plays the bots from the room's
// shared script, and replays what the room reports of the other devices.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "ludo/rules/game.hpp"
#include "platform/multiplayer.hpp"

namespace ludomultiplayer {

class GameGUIController;
class GameDiceController;
class LudoPawnController;

// What the table controller asks of the board at each turn.
class IMiniGame {
 public:
  virtual ~IMiniGame() = default;
  virtual void setMyTurn() = 0;
  virtual void setOpponentTurn() = 0;
  virtual void CheckShot() = 0;
  virtual void BotTurn(bool first) = 0;
};

class LudoGameController : public engine::Script<LudoGameController>, public IMiniGame {
 public:
  // Where a tapped die's value comes from: the room service draws it and answers the roller.
  using DieRequest = std::function<void(int seat, std::function<void(int value)> answer)>;

  std::array<engine::Ref<GameDiceController>, 4> dice;  // 0: the local player's corner
  engine::Ref<engine::GameObject> GameGui;
  engine::Ref<GameGUIController> gUIController;
  std::array<std::vector<engine::Ref<LudoPawnController>>, 4> cornerPawns;  // Pawns1 ... Pawns4
  engine::Ref<engine::GameObject> gameBoard, gameBoardScaler;
  int steps = 5;
  bool nextShotPossible = false;
  int SixStepsCount = 0;
  int finishedPawns = 0;  // not read
  int botCounter = 0;
  std::vector<engine::Ref<LudoPawnController>> botPawns;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The table controller starts the game once the seats are known.
  void BeginGame(rules::RuleSet rules, const std::vector<std::string>& seatIds, int firstSeat, rules::BotScript bots);
  rules::Game* game() { return game_ ? game_.get() : nullptr; }
  // Shows every pawn where the game's board has it (a table prepared or resumed from a board).
  void ShowBoard();
  // Each seat's pawn positions as the pawns show them, the local seat first and then the seats
  // after it in order, apart by "|": "-1,3,-1,-1|0,0,-1,-1".
  std::string PawnPositions();
  // Each seat's four pawns, set by the table controller from the corners.
  std::vector<std::vector<engine::Ref<LudoPawnController>>> seatPawns;
  engine::Ref<GameDiceController> SeatDie(int seat) const;
  LudoPawnController* PawnOf(rules::PawnRef pawn) const;

  void HighlightPawnsToMove(int player, int value);
  void setMyTurn() override;
  void setOpponentTurn() override;
  void CheckShot() override {}
  void BotTurn(bool first) override;
  void Unhighlight();
  void sendFinishTurnWithDelay();
  void RollDiceWithDelay();
  engine::Routine movePawn(engine::Ref<LudoPawnController> pawn, bool delay);
  void OnEvent(int code, const platform::RoomPayload& content, const std::string& sender);
  engine::Routine scaleBoard();

  // The local tap asks for a die; without a room service nothing answers.
  void RequestDie(int seat, std::function<void(int)> answer);
  void SetDieRequest(DieRequest request) { dieRequest_ = std::move(request); }

  // A move the core made for this pawn, walked on the board; `local` when this device chose it.
  bool PlayMove(LudoPawnController& pawn, bool local);
  // The end of one landing's walk: what the core's outcome says happened there.
  void LandingFinished(LudoPawnController& pawn, int landingIndex);
  bool IsBotTurn() const;

  static void Describe(engine::ClassBuilder<LudoGameController>& c);

 private:
  void ContinueTurn(bool ownMove);
  void Listen();

  std::unique_ptr<rules::Game> game_;
  rules::BotCounter counter_;
  std::optional<rules::MoveOutcome> move_;  // the move being walked
  bool ownMove_ = false;
  DieRequest dieRequest_;
  platform::ListenerSet<platform::MultiplayerListener>::Handle hearRoom_;
};

}  // namespace ludomultiplayer
