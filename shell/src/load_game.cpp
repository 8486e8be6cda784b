/*
 * Collects the persistent root objects and then loads "LoginSplash". A missing accessor is logged
 * as an error but does not hold up the load.
 */
#include "shell/load_game.hpp"

#include "engine/core/run.hpp"
#include "shell/dontdestroy_on_load_accessor.hpp"

void LoadGame::Start() {
  engine::Log("First Scene Loaded");
  if (auto accessor = DontdestroyOnLoadAccessor::Instance())
    rootsFromDontDestroyOnLoad = accessor->GetAllRootsOfDontDestroyOnLoad();
  else
    engine::LogError("LoadGame found no DontdestroyOnLoadAccessor; no surviving roots listed");
  StartGame();
}

void LoadGame::StartGame() { engine::run().LoadScene("LoginSplash"); }
