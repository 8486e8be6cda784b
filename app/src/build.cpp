/*
 * Assembles the build list that ties each scene's index and name to its builder. The scenes added
 * directly only hand over a function and build nothing yet; the other modules add their own
 * entries to the same list.
 */
#include "app/build.hpp"

#include <string>
#include <utility>

#include "air_hockey/scene.hpp"
#include "app/game_scenes.hpp"
#include "app/painting_scenes.hpp"
#include "app/scenes.hpp"
#include "app/stage_scenes.hpp"
#include "engine/scene/game_object.hpp"
#include "quiz/content/quiz_scenes.hpp"
#include "pipes/scenes.hpp"
#include "river/scenes.hpp"
#include "sliding/scenes.hpp"
#include "shell/scene_changer.hpp"
#include "zones/stage_hub_scene.hpp"
#include "zones/zone_menu_scene.hpp"

namespace app {

// Declared here because scenes.hpp does not list it; the signature must match the definition.
void BuildLoginScene(engine::Scene& scene);  // login_scene.cpp

engine::SceneBuilder PlaceholderScene(std::string name) {
  // The builder owns its copy of the name, so it can run after the caller's string is gone, and
  // more than once.
  return [name = std::move(name)](engine::Scene& scene) { scene.CreateObject(name); };
}

std::shared_ptr<const engine::BuildList> Build() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Intro", BuildFirstScene);
  list->Add(1, "Menu", BuildMenuScene);
  list->Add(2, "Login", BuildLoginScene);
  list->Add(5, "LoginSplash", BuildLoginSplashScene);
  zones::AddStageHubScenes(*list);
  AddGameScenes(*list);
  list->Add(kARSceneIndex, "AR", BuildARScene);
  River::AddScenes(*list);
  PuzzleImage::AddScenes(*list);
  pipes::AddScenes(*list);
  list->Add(AirHockey::kBuildIndex, AirHockey::kSceneName, AirHockey::BuildScene);
  AddStageScenes(*list);
  AddPaintingScenes(*list);
  zones::AddZoneMenuScenes(*list);
  zones::AddZoneItemScenes(*list);
  zones::AddHubBundleScenes(*list);
  // This also fills in the Ludo game's app services, not just its scenes.
  AddLudoGame(*list);
  PictureQuiz::AddQuizScenes(*list);
  return list;
}

}  // namespace app
