/*
 * Registers the pipe puzzle's home together with the mini-game shell, then a placeholder scene for
 * each name in a table. Placeholder indexes come from the position in that table, so its order is
 * part of the build list.
 */
#include "app/game_scenes.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "pipes/scenes.hpp"
#include "shell/scene_changer.hpp"

namespace app {

namespace {

// The 38 names below take indexes 46 to 83: sceneplay gets 46, PandaGame 47 and SubmarineMenu 83.
// Inserting a name shifts those after it, and one added at the end needs 84 to be free.
constexpr int kFirstFreeIndex = 46;

// Every scene a launcher opens by name, each once.
constexpr const char* kGameSceneNames[] = {
    "sceneplay",          "PandaGame",     "PenguinScene",        "MonkeyHomeScene",   "BearMenu",
    "VultureGame",        "SnakeGame",     "GameSceneReskin",     "DeerGame",          "Ancient",
    "WolfGame",           "SharkGame",     "ZebraGame",           "GiraffeGame",       "BrakkoGame1_Splash1",
    "SlidingTilePuzzle2", "MenuUI",        "GameScene2",          "HawaBearMenu2",     "HawaNonARBearMenu2",
    "SampleScene2",       "SampleScene3",  "OradhinGame",         "JatayuGame",        "MenuUI2",
    "OperaGame",          "SlidingTilePuzzle3", "TreviGame",      "MainScene2",        "PisaGame",
    "sceneplay2",         "KidsRace",      "RocketRunFJ",         "RoadGunnerMT",      "PoliceGameHeli",
    "HumveeSubmarineGame", "Prmenu",       "SubmarineMenu",
};

engine::SceneBuilder GamePlaceholder(std::string name) {
  return [name = std::move(name)](engine::Scene& scene) { scene.CreateObject(name).AddComponent<SceneChanger>(); };
}

}  // namespace

void AddGameScenes(engine::BuildList& build) {
  // The five launchers' build index holds the pipe puzzle's home, beside the mini-game shell.
  build.Add(pipes::kHomeIndex, pipes::kHomeScene, [](engine::Scene& scene) {
    // Both builders fill the same scene, so the shell's objects stand beside the puzzle's own.
    pipes::BuildHomeScene(scene);
    AddMiniGameShell(scene);
  });
  int index = kFirstFreeIndex;
  for (const char* name : kGameSceneNames) build.Add(index++, name, GamePlaceholder(name));
}

}  // namespace app
