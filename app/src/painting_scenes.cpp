#include "app/painting_scenes.hpp"

#include <string>
#include <type_traits>

#include "activities/colouring_objects.hpp"
#include "activities/photos/activity_take_screenshot.hpp"
#include "activities/photos/photo_scene_parts.hpp"
#include "app/scenes.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/switch_ar.hpp"

namespace app {

namespace {

constexpr int kFirstPaintingIndex = 85;

engine::GameObject& Shown(engine::Scene& scene, const char* name, bool shown) {
  auto& object = scene.CreateObject(name);
  object.SetActive(shown);
  return object;
}

engine::GameObject& AddCamera(engine::Scene& scene, const char* name, bool shown) {
  auto& camera = Shown(scene, name, shown);
  camera.AddComponent<engine::Camera>();
  camera.tag = "MainCamera";
  return camera;
}

void AddSwitchButton(engine::GameObject& panel, const char* name, zones::ARSwitchCore& target, const char* method) {
  auto& button = panel.scene().CreateObject(name, panel);
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>().Bind(target, method);
}

// The scene's objects, each named as the switch field that holds it, except the board: the
// colouring code finds that one by its name "PaintingBoard".
void BindSwitch(engine::Scene& scene, zones::ARSwitchCore& sw, engine::GameObject& touchController) {
  sw.main_camera = AddCamera(scene, "main_camera", true);
  sw.camera_AR = AddCamera(scene, "camera_AR", false);
  sw.ImgTracker = Shown(scene, "ImgTracker", false);
  sw.paintingBoard = Shown(scene, "PaintingBoard", true);
  sw.touchController = touchController;
  auto& uiMesh = Shown(scene, "UIMesh", true);
  AddSwitchButton(uiMesh, "ARButton", sw, "PushButton");
  AddSwitchButton(uiMesh, "ARButtonNonAR", sw, "PushButtonNonAR");
  AddSwitchButton(uiMesh, "HomeButton", sw, "LoadActivityScene");
  sw.UIMesh = uiMesh;
  auto& arUi = Shown(scene, "arUi", false);
  AddSwitchButton(arUi, "CloseButton", sw, "CloseAR");
  AddSwitchButton(arUi, "HomeButton", sw, "LoadActivityScene");
  sw.arUi = arUi;
  sw.loadingScreen = Shown(scene, "loadingScreen", false);
}

// The manager is created first, so it has started when the switch asks it to load; its container
// is touchController, so the loaded object becomes that object's first child.
template <class Manager, class Switch>
void BuildARPainting(engine::Scene& scene, const std::string& name) {
  scene.CreateObject(name);
  auto& touchController = scene.CreateObject("touchController");
  auto& manager = scene.CreateObject(std::string(Manager::kClassName)).AddComponent<Manager>();
  manager.container = touchController;
  if constexpr (requires { manager.isApplicable; }) manager.isApplicable = false;
  auto& paintingSwitch = scene.CreateObject("ARSwitch").AddComponent<Switch>();
  BindSwitch(scene, paintingSwitch, touchController);
  if constexpr (std::is_same_v<Switch, SwitchAR>)
    ProofOfConcept::AddPhotoControl<ProofOfConcept::ActivityTakeScreenshot>(*paintingSwitch.arUi);
}

}  // namespace

void AddPaintingScenes(engine::BuildList& list) {
  int index = kFirstPaintingIndex;
  list.Add(index++, "PaintingSceneUniverse", [](engine::Scene& scene) {
    BuildARPainting<UniverseManager, SwitchARUniverse>(scene, "PaintingSceneUniverse");
  });
  list.Add(index++, "PaintingSceneUniverseNonAR", PlaceholderScene("PaintingSceneUniverseNonAR"));
  list.Add(index++, "PaintingSceneDino", [](engine::Scene& scene) {
    BuildARPainting<JurassicManager, SwitchARDino>(scene, "PaintingSceneDino");
  });
  list.Add(index++, "PaintingSceneDinoNonAR", PlaceholderScene("PaintingSceneDinoNonAR"));
  list.Add(index++, "PaintingSceneExport", [](engine::Scene& scene) {
    BuildARPainting<ActivityUnlockManager, SwitchAR>(scene, "PaintingSceneExport");
  });
  list.Add(index++, "PaintingSceneExportNonAR", PlaceholderScene("PaintingSceneExportNonAR"));
  activities::AddColouringObjects(list);
}

}  // namespace app
