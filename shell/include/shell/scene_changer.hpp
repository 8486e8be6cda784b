#pragma once
// Leaves scenes: the first scene's move on to the main menu, the zone exits back to a zone menu or
// stage hub, the game launchers into the mini-games, and the way out of Ludo. Each also keeps the
// usage timing straight. The exits and launchers are rows of constant tables, bound by name.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

class SceneChanger : public engine::Script<SceneChanger> {
 public:
  engine::Ref<engine::GameObject> loadingScreen;  // shown while a game's first scene loads
  bool isBundle = false;                          // true: exits leave the open scene bundle loaded

  void Start() override;

  void GoToScene(std::string name);
  void OpenSceneReg_NonReg();
  void LoadActivityScene();

  static void Describe(engine::ClassBuilder<SceneChanger>& c);

 private:
  engine::Routine AdvanceFromFirstScene();

  // One bound operation per row of the zone-exit and game-launcher tables.
  template <std::size_t Row>
  void ZoneExitRow();
  template <std::size_t Row>
  void GameLauncherRow();
  template <std::size_t... Rows>
  static void BindZoneExits(engine::ClassBuilder<SceneChanger>& c, std::index_sequence<Rows...>);
  template <std::size_t... Rows>
  static void BindGameLaunchers(engine::ClassBuilder<SceneChanger>& c, std::index_sequence<Rows...>);

  void ExitToZone(std::size_t row);
  void LaunchGame(std::size_t row);
  void ReleaseBundle();
  static void TearDownLudo();
};

// A scene's way back: the button "BackButton" under `holder`, bound to `operation` of the
// SceneChanger on `holder` (added when it carries none).
engine::Button& AddSceneExit(engine::GameObject& holder, std::string operation, std::vector<std::string> args = {});
