#include "app/stage_scenes.hpp"

#include <string>
#include <utility>

#include "engine/scene/game_object.hpp"
#include "shell/scene_changer.hpp"
#include "shell/stage_tables.hpp"

namespace app {

namespace {

constexpr int kStageSceneIndex = 19;

// The stage's content comes with its own subsystem; until then the root carries the exits that
// the stage's controls call.
engine::SceneBuilder StageScene(std::string name) {
  return [name = std::move(name)](engine::Scene& scene) { scene.CreateObject(name).AddComponent<SceneChanger>(); };
}

template <std::size_t N>
void AddBundledStages(engine::BuildList& list, const std::array<StageEntry, N>& stages) {
  for (const auto& stage : stages) list.AddBundled(std::string(stage.name), StageScene(std::string(stage.name)));
}

}  // namespace

void AddStageScenes(engine::BuildList& list) {
  AddBundledStages(list, kAnimalStages);
  AddBundledStages(list, kMonumentStages);
  list.Add(kStageSceneIndex, "BrakkoStage", StageScene("BrakkoStage"));
}

}  // namespace app
