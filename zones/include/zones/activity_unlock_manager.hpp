#pragma once
// The activity hub's manager as the painting scene "PaintingSceneExport" holds it: the scene carries
// one (with its `container`, the parent of the placed object) that has started before the scene's
// switch, whose start asks it to load the coloured object named by "ActivityNameKey".
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"

class ActivityUnlockManager : public engine::Script<ActivityUnlockManager> {
 public:
  static constexpr std::string_view kClassName = "ActivityUnlockManager";
  inline static engine::Static<engine::Ref<ActivityUnlockManager>> ins;  // the one that started last

  engine::Ref<engine::GameObject> container;
  bool isApplicable = false;  // the download buttons are refreshed at start only when on
  std::string activityNameKey = "ActivityNameKey";

  void Start() override;
  void LoadObj();

  static void Describe(engine::ClassBuilder<ActivityUnlockManager>& c) {
    c.Name("ActivityUnlockManager").Method("LoadObj", &ActivityUnlockManager::LoadObj);
  }

 private:
  engine::Routine LoadObject(std::string path, std::string name);
};
