#pragma once
// App-wide holder of the item the child is on and of the first-run flag. Every subsystem reads
// and writes the fields in place through `instance`.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

// Execution order of the app-wide managers (lower runs first in every phase, default 0). A
// manager whose first-frame set-up others read at their own first frame runs before them:
//   -200 UserManager    reads the stored user id
//   -150 DataTracking   its session post reads UserManager's user id at once
//   -100 StageManager   FirstLaunch (0) reads StageManager::firstLaunch
//    -50 StageBoxManager reads firstLaunch before FirstLaunch (0) sets it at the first visit
// Creation order decides only among equal numbers, so a reader created first still runs later.
class StageManager : public engine::Script<StageManager> {
 public:
  static constexpr int kExecutionOrder = -100;

  inline static engine::Static<engine::Ref<StageManager>> instance;

  int stageNo = 0;
  std::string currentStage;
  bool firstLaunch = false;
  std::string Key2 = "firstLaunch";

  void Start() override;

  static void Describe(engine::ClassBuilder<StageManager>& c) { c.Name("StageManager").Order(kExecutionOrder); }
};
