#include "app/stage_scenes.hpp"

#include <string>
#include <utility>

#include "activities/placement/item_scene.hpp"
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

using StageContent = void (*)(engine::GameObject& root, std::string_view stage);

// The root carries the exit that the stage's back control calls, then the stage's content.
engine::SceneBuilder StageScene(std::string name, std::string exit, StageContent content = nullptr) {
  return [name = std::move(name), exit = std::move(exit), content](engine::Scene& scene) {
    auto& root = scene.CreateObject(name);
    AddSceneExit(root, exit);
    if (content) content(root, name);
  };
}

template <std::size_t N>
void AddBundledStages(engine::BuildList& list, const std::array<StageEntry, N>& stages, const char* exit,
                      StageContent content) {
  for (const auto& stage : stages)
    list.AddBundled(std::string(stage.name), StageScene(std::string(stage.name), exit, content));
}

}  // namespace

void AddStageScenes(engine::BuildList& list) {
  AddBundledStages(list, kAnimalStages, "GoToMenu", placement::BuildAnimalStage);
  AddBundledStages(list, kMonumentStages, "GoToBrakkoMenu", placement::BuildMonumentStage);
  list.Add(kStageSceneIndex, "BrakkoStage", StageScene("BrakkoStage", kShortcutExit));
  list.Add(kFighterJetNonARIndex, "FighterJetNonAR", StageScene("FighterJetNonAR", kShortcutExit));
}

}  // namespace app
