#include "app/stage_scenes.hpp"

#include <string>
#include <utility>

#include "engine/scene/game_object.hpp"
#include "shell/scene_changer.hpp"
#include "shell/stage_tables.hpp"

namespace app {

namespace {

constexpr int kStageSceneIndex = 19;
constexpr int kFighterJetNonARIndex = 20;
// The exit of the stage scenes that the main menu's shortcuts open: on to the sign-in or the
// monument hub, as the shortcut recorded.
constexpr const char* kShortcutExit = "OpenSceneReg_NonReg";

// The stage's content comes with its own subsystem; until then the root carries the exit that the
// stage's back control calls.
engine::SceneBuilder StageScene(std::string name, std::string exit) {
  return [name = std::move(name), exit = std::move(exit)](engine::Scene& scene) {
    AddSceneExit(scene.CreateObject(name), exit);
  };
}

template <std::size_t N>
void AddBundledStages(engine::BuildList& list, const std::array<StageEntry, N>& stages, const char* exit) {
  for (const auto& stage : stages) list.AddBundled(std::string(stage.name), StageScene(std::string(stage.name), exit));
}

}  // namespace

void AddStageScenes(engine::BuildList& list) {
  AddBundledStages(list, kAnimalStages, "GoToMenu");
  AddBundledStages(list, kMonumentStages, "GoToBrakkoMenu");
  list.Add(kStageSceneIndex, "BrakkoStage", StageScene("BrakkoStage", kShortcutExit));
  list.Add(kFighterJetNonARIndex, "FighterJetNonAR", StageScene("FighterJetNonAR", kShortcutExit));
}

}  // namespace app
