#include "app/build.hpp"

#include <string>
#include <utility>

#include "app/game_scenes.hpp"
#include "app/scenes.hpp"
#include "app/stage_scenes.hpp"
#include "engine/game_object.hpp"

namespace app {

void BuildLoginScene(engine::Scene& scene);  // login_scene.cpp

namespace {

// Scenes whose content their own subsystems bring later; until then each holds one root named
// after it, so that a load of it can be seen.
const std::pair<int, const char*> kPlaceholderScenes[] = {
    {3, "AnimalMenu"},
    {7, "MiniGame"},
    {18, "BrakkoMenu"},
    {19, "BrakkoStage"},
    {22, "ActivityZoneMenu"},
    {24, "KestovarMenu"},
    {29, "UniverseMenu"},
    {30, "JurassicMenu"},
    {33, "CommunityHerosMenu"},
    {34, "AirDefenceMenu"},
    {35, "WaterDefenceMenu"},
    {36, "LandDefenceMenu"},
    {37, "MonumentMenu1"},
    {38, "MonumentMenu2"},
    {39, "WorldMonumentMenu1"},
    {40, "WorldMonumentMenu2"},
    {41, "BirdsMenu"},
    {42, "WaterAnimalsMenu"},
    {43, "WildAnimalsMenu1"},
    {44, "WildAnimalsMenu2"},
    {45, "CommonAnimalsMenu"},
};

engine::SceneBuilder Placeholder(std::string name) {
  return [name = std::move(name)](engine::Scene& scene) { scene.CreateObject(name); };
}

}  // namespace

std::shared_ptr<const engine::BuildList> Build() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Intro", BuildFirstScene);
  list->Add(1, "Menu", BuildMenuScene);
  list->Add(2, "Login", BuildLoginScene);
  list->Add(5, "LoginSplash", BuildLoginSplashScene);
  for (const auto& [index, name] : kPlaceholderScenes) list->Add(index, name, Placeholder(name));
  AddGameScenes(*list);
  AddStageScenes(*list);
  return list;
}

}  // namespace app
