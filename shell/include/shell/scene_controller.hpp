#pragma once
// The main menu's controller, also used by the menus that open stage scenes: the camera
// permission, the quit prompt on the back key, the sign-in choice, the zone menus through the
// fade, the stage openers and the background music. Its operations are bound to its scene's
// controls by name.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/static.hpp"

class SceneController : public engine::Script<SceneController> {
 public:
  struct ZoneMenuOpener {
    std::string_view operation;
    int buildIndex;
  };
  // Each operation fades out and opens the zone menu at its build index.
  static constexpr std::array<ZoneMenuOpener, 19> kZoneMenuOpeners = {{
      {"LoadAnimalScene", 3},           {"LoadBrakkoScene", 18},          {"LoadActivityZoneScene", 22},
      {"LoadKestovarScene", 24},        {"LoadUniverseScene", 29},        {"LoadJurassicScene", 30},
      {"LoadCommunityHeroScene", 33},   {"LoadAirDefenceScene", 34},      {"LoadWaterDefenceScene", 35},
      {"LoadLandDefenceScene", 36},     {"LoadMonumentV1Scene", 37},      {"LoadMonumentV2Scene", 38},
      {"LoadWorldMonumentV1Scene", 39}, {"LoadWorldMonumentV2Scene", 40}, {"LoadBirdsScene", 41},
      {"LoadReptilesScene", 42},        {"LoadWildAnimalV1Scene", 43},    {"LoadWildAnimalV2Scene", 44},
      {"LoadCommonAnimalsScene", 45},
  }};
  static constexpr std::string_view kCameraPermission = "android.permission.CAMERA";

  inline static engine::Static<engine::Ref<SceneController>> ins;  // the controller that started last

  engine::Ref<engine::GameObject> localScreen;  // shown while a stage scene is fetched; may be absent
  engine::Ref<engine::GameObject> quitPop;

  void Start() override;
  void Update() override;

  void QuitApp();
  void PAUSEBG();
  void PLAYBG();

  void OpenLogin();
  void LoadMenuScene();
  void LoadMenuSceneFade();

  // The stage number of `name` (0 when it is not a stage); on a match StageManager's stageNo too.
  int GetAnimal(std::string name);
  int GetBrakko(std::string name);
  void DownloadingScreen(std::string name);
  void DownloadingBrakkoScreen(std::string name);
  void OpenAnimal(int x);
  void LoadAnimalX(int x);
  void LoadTajScene();
  void LoadFighterJetScene();
  void LoadNonAR();
  void CheckUser(int number);
  void CheckUserKV(int number);

  static void Describe(engine::ClassBuilder<SceneController>& c);

 private:
  template <std::size_t Row>
  void ZoneMenuRow();
  template <std::size_t... Rows>
  static void BindZoneMenus(engine::ClassBuilder<SceneController>& c, std::index_sequence<Rows...>);

  void OpenStage(const std::string& name, int stageNumber, int entryEvent);
  void ShowLocalScreen();
  static void FadeTo(int buildIndex);
};
