#pragma once
// A first scene that notes what survives scene loads, then opens "LoginSplash".
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"

class LoadGame : public engine::Script<LoadGame> {
 public:
  std::vector<engine::Ref<engine::GameObject>> rootsFromDontDestroyOnLoad;

  void Start() override;
  void StartGame();

  static void Describe(engine::ClassBuilder<LoadGame>& c) { c.Name("LoadGame").Method("StartGame", &LoadGame::StartGame); }
};
