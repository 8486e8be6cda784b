#pragma once
// The pawns and squares of the Ludo board. The rules core decides every move; a pawn walks what
// it decided square by square (a linear tween per square, a step sound per square), then shows
// its landing: captures flying home, joints, the home sound, and the turn going on or ending.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "ludo/rules/moves.hpp"

namespace ludomultiplayer {

class LudoGameController;
class GameDiceController;
class LudoPawnController;

class LudoPathObjectController : public engine::Script<LudoPathObjectController> {
 public:
  std::vector<engine::Ref<LudoPawnController>> pawns;  // in arrival order
  bool isProtectedPlace = false;
  int square = -1;  // the board square it anchors

  void Start() override;
  void AddPawn(LudoPawnController& pawn);
  void RemovePawn(LudoPawnController& pawn);

  static void Describe(engine::ClassBuilder<LudoPathObjectController>& c) { c.Name("LudoPathObjectController"); }
};

class HighlightFollowPawn : public engine::Script<HighlightFollowPawn> {
 public:
  static void Describe(engine::ClassBuilder<HighlightFollowPawn>& c) { c.Name("HighlightFollowPawn"); }
};

class LudoPawnController : public engine::Script<LudoPawnController> {
 public:
  static constexpr float kStepScale = 1.2f;
  static constexpr float kLayoutWidth = 20;

  engine::Ref<engine::AudioSource> killedPawnSound, inHomeSound;
  engine::Ref<engine::GameObject> pawnTop, pawnTopMultiple, dice;
  engine::Ref<GameDiceController> diceController;
  engine::Ref<LudoPawnController> pawnInJoint;
  bool mainInJoint = false;
  engine::Ref<engine::GameObject> highlight;
  bool isOnBoard = false;
  engine::Ref<LudoGameController> ludoController;
  std::vector<engine::Ref<LudoPathObjectController>> path;
  int currentPosition = -1;
  float singlePathSpeed = 0.13f;
  float MoveToStartPositionSpeed = 0.25f;
  engine::Vector3 initScale{1, 1, 1};
  bool isMinePawn = false;  // not read
  int index = 0;
  bool myTurn = false;
  int playerIndex = 0;
  std::vector<engine::Ref<engine::AudioSource>> sound;
  engine::Vector2 initPosition;
  bool canMakeJoint = false;
  int currentAudioSource = 0;
  engine::Ref<engine::Button> button;

  void Awake() override;
  bool CheckIfCanMove(int steps);
  int GetMoveScore(int steps);
  void MakeMove();
  void MakeMovePC();
  void Highlight(bool active);
  void resetScale();
  void UpdatePosition(engine::Vector2 pos);
  void setPlayerIndex(int seat) { playerIndex = seat; }
  engine::Routine CheckTurnDelay();

  // Walks one landing of a move the core made; `landing` is its index in the move's outcome.
  void Walk(const rules::Landing& landing, int landingIndex);
  // Back to the yard in one leg, with the sound of a captured pawn.
  void GoToInitPosition(bool callEnd);
  // The pawns standing on the square at path position `position`, laid out side by side.
  void RepositionPawns(int otherCount, int position);
  // Takes the core's word on where this pawn stands, and shows it so (single or joint image).
  void SyncFromBoard();

  rules::PawnRef ref() const { return {playerIndex, index}; }
  engine::Vector2 SquarePosition(int position) const;

  static void Describe(engine::ClassBuilder<LudoPawnController>& c) {
    c.Name("LudoPawnController")
        .Method("MakeMove", &LudoPawnController::MakeMove)
        .Method("MakeMovePC", &LudoPawnController::MakeMovePC)
        .Method("resetScale", &LudoPawnController::resetScale);
  }

 private:
  engine::Routine MoveDelayed(int delay, engine::Vector2 from, engine::Vector2 to, float time, bool last, bool playSound, int landingIndex);
  void MoveFinished(int landingIndex);
  void BringToFront();
  void PlayStepSound();
  LudoGameController* Board() const;
};

}  // namespace ludomultiplayer
