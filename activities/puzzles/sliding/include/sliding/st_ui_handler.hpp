#pragma once
// The sliding puzzle's level carousel: which level is selected, which are open ("Locks", the
// highest open index, shared by every copy of the puzzle), pause, and the ways out.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace PuzzleImage {

inline constexpr const char* kLocksKey = "Locks";

class ST_UIHandler : public engine::Script<ST_UIHandler> {
 public:
  // The stage whose exit sends duration event 34 (17 from any other).
  static constexpr int kOwnStageNo = 12;
  static constexpr int kAllOpen = 4;  // the highest index the overlays know

  inline static engine::Static<engine::Ref<ST_UIHandler>> instance;

  int counter = 0;
  std::vector<engine::Ref<engine::GameObject>> playButtons;  // entry i holds level i's board
  std::vector<engine::Ref<engine::GameObject>> Images;       // hint pictures
  std::vector<engine::Ref<engine::GameObject>> Locks;        // overlays of levels 2 to 5
  engine::Ref<engine::Button> left, right, selectButton;
  int locksValues = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Left();
  void Right();
  void ImageHint();
  void LevelLoad();
  void Pause();
  void Resume();
  void CurrentLevel();
  void Next();
  void CompleteHome();
  void SetLocks();
  void QuitGame();
  void QuitGameDino();
  void QuitGameUni();
  void QuitGameMon1();
  void QuitGameMon2();
  void QuitGameWorldMon1();
  void QuitGameWorldMon2();

  static void Describe(engine::ClassBuilder<ST_UIHandler>& c);

 private:
  int LevelCount() const { return static_cast<int>(playButtons.size()); }
  // Opened levels only rise: a replay of an earlier level keeps what the child had opened.
  void OpenUpTo(int value);
  void ShowEntry(int index);
  void QuitToZone(std::string_view exit);  // a row of kZoneCopies
};

}  // namespace PuzzleImage
