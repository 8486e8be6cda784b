#pragma once
// The pipe puzzle's one persistent object: the level being played (its graph, taps, turns and
// the flow's trace), the shared progress statics, the menus' navigation, dialogs, rate and share.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/camera.hpp"
#include "pipes/node.hpp"
#include "pipes/progress.hpp"

namespace pipes {

class GenericDialog;

class GameManager : public engine::Script<GameManager> {
 public:
  static constexpr int NO_MOVE = 0, ROTATE = 1;
  // The stage whose exit sends duration event 34 (17 from any other).
  static constexpr int kOwnStageNo = 11;
  static constexpr double kCompletedDialogSeconds = 1.5;

  inline static engine::Static<engine::Ref<GameManager>> instance;
  inline static engine::Static<int> currentMode_maxLevels{kStandardMaxLevels};
  inline static engine::Static<int> currentMode_maxPacks{kStandardMaxPacks};
  inline static engine::Static<std::string> levelMode{std::string(kStandardMode)};
  inline static engine::Static<int> currentPack, currentLevel;
  inline static engine::Static<bool> soundEnabled;
  inline static engine::Static<float> tileSize;

  std::string packageName;

  // The level being played.
  std::vector<engine::Ref<engine::GameObject>> tiles;
  std::vector<std::vector<engine::Ref<Node>>> graph;  // [column][row]; empty cells hold none
  engine::Ref<Node> startNode;
  std::vector<engine::Ref<Node>> goalNodes;
  int boardState = NO_MOVE;
  engine::Ref<engine::GameObject> targetTile;
  engine::Ref<engine::Camera> camera;
  float boardInitX = 0, boardInitY = 0;
  // Templates of the dialogs (scene data) and the dialogs made from them.
  std::string levelCompletedDialogTemplate, levelCompletedGameOver, genericDialogTemplate;
  engine::Ref<engine::GameObject> levelCompletedDialog;
  engine::Ref<GenericDialog> genericDialog;

  bool levelCompleted() const { return levelCompleted_; }
  void SetLevelCompleted(bool value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  // Level (called by the level scene's LevelLoader).
  void LoadLevel();
  void UpdateLevel();
  void FinishMove();
  void CheckPathCompleted();
  Node* getNextNode(Node& node, int direction) const;
  bool CheckNextNodeConnected(Node& node, int direction);
  void CheckNext(Node& first);
  void FinishLevel();

  // Menus and dialogs (control-bound).
  void LoadHomeScene();
  void LoadSelectLevelScene();
  void LoadStandartModePacks();
  void LoadSelectLevelPackScene();
  void RestartLevelW() { RestartLevel(); }
  void RestartLevel();
  void PlayNextLevelW() {}
  void PlayNextLevel() {}
  void ShowExitDialog();
  void ExitDialog();
  void CancelDialog();
  void Exit();
  void RateUs();
  void ShareIt() { ShareLink(); }
  void ShareLink();
  void Pause();
  void Resume();

  static void Describe(engine::ClassBuilder<GameManager>& c);

 private:
  engine::GameObject* TileUnderPointer() const;
  void BuildGraph();
  void CreateDialogs(engine::GameObject& canvas);
  void ResetFlow();
  bool AnyTileTurning() const;
  void LeaveTo(std::string scene);
  engine::Routine ShowLevelCompletedDialog(int stars);
  bool levelCompleted_ = false;
  engine::RoutineHandle completedDialog_{};
};

}  // namespace pipes
