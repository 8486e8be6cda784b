#include "app/build.hpp"

#include <string>
#include <utility>

#include "air_hockey/scene.hpp"
#include "app/game_scenes.hpp"
#include "app/painting_scenes.hpp"
#include "app/scenes.hpp"
#include "app/stage_scenes.hpp"
#include "engine/scene/game_object.hpp"
#include "shell/scene_changer.hpp"
#include "zones/zone_menu_scene.hpp"

namespace app {

void BuildLoginScene(engine::Scene& scene);  // login_scene.cpp

namespace {

// The stage hubs, whose content their own subsystems bring later; until then each holds one root
// named after it, with the way back to the main menu.
const std::pair<int, const char*> kStageHubs[] = {
    {3, "AnimalMenu"},
    {18, "BrakkoMenu"},
    {22, "ActivityZoneMenu"},
    {24, "KestovarMenu"},
};

engine::SceneBuilder StageHubPlaceholder(std::string name) {
  return [name = std::move(name)](engine::Scene& scene) {
    AddSceneExit(scene.CreateObject(name), "GoToScene", {"Menu"});
  };
}

}  // namespace

engine::SceneBuilder PlaceholderScene(std::string name) {
  return [name = std::move(name)](engine::Scene& scene) { scene.CreateObject(name); };
}

std::shared_ptr<const engine::BuildList> Build() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Intro", BuildFirstScene);
  list->Add(1, "Menu", BuildMenuScene);
  list->Add(2, "Login", BuildLoginScene);
  list->Add(5, "LoginSplash", BuildLoginSplashScene);
  for (const auto& [index, name] : kStageHubs) list->Add(index, name, StageHubPlaceholder(name));
  AddGameScenes(*list);
  list->Add(kARSceneIndex, "AR", BuildARScene);
  list->Add(AirHockey::kBuildIndex, AirHockey::kSceneName, AirHockey::BuildScene);
  AddStageScenes(*list);
  AddPaintingScenes(*list);
  zones::AddZoneMenuScenes(*list);
  zones::AddZoneItemScenes(*list);
  return list;
}

}  // namespace app
