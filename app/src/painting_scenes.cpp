#include "app/painting_scenes.hpp"

#include <string>
#include <type_traits>

#include "activities/colouring/page_painters.hpp"
#include "activities/colouring_objects.hpp"
#include "activities/photos/activity_take_screenshot.hpp"
#include "activities/photos/photo_scene_parts.hpp"
#include "app/scenes.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "painting_board.hpp"
#include "shell/scene_switcher.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/switch_ar.hpp"

namespace app {

namespace {

constexpr int kFirstPaintingIndex = 85;
constexpr int kMainSceneIndex = kFirstPaintingIndex + 6;
constexpr int kMainMenuIndex = 1;
// The AR switch's buttons along the top of the screen.
constexpr engine::Rect kSwitchButtons{0.4f, 0.9f, 0.5f, 0.1f};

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
void BindSwitch(engine::Scene& scene, zones::ARSwitchCore& sw, const PaintingBoard& painting, engine::GameObject& touchController) {
  sw.main_camera = painting.camera;
  sw.camera_AR = AddCamera(scene, "camera_AR", false);
  sw.ImgTracker = Shown(scene, "ImgTracker", false);
  sw.paintingBoard = painting.board;
  sw.touchController = touchController;
  AddSwitchButton(painting.uiMesh, "ARButton", sw, "PushButton");
  AddSwitchButton(painting.uiMesh, "ARButtonNonAR", sw, "PushButtonNonAR");
  AddSwitchButton(painting.uiMesh, "HomeButton", sw, "LoadActivityScene");
  AddControlCollider(painting.uiMesh, "Switch", kSwitchButtons);
  sw.UIMesh = painting.uiMesh;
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
  const PaintingBoard painting = AddPaintingBoard(scene);
  auto& paintingSwitch = scene.CreateObject("ARSwitch").AddComponent<Switch>();
  BindSwitch(scene, paintingSwitch, painting, touchController);
  if constexpr (std::is_same_v<Switch, SwitchAR>)
    ProofOfConcept::AddPhotoControl<ProofOfConcept::ActivityTakeScreenshot>(*paintingSwitch.arUi);
}

// A painting scene for a device without AR: the board alone.
engine::SceneBuilder NonARPainting(std::string name) {
  return [name](engine::Scene& scene) {
    scene.CreateObject(name);
    AddPaintingBoard(scene);
  };
}

// Where the board's Home button leads: a fade on to the main menu.
class MainSceneDoor : public engine::Script<MainSceneDoor> {
 public:
  engine::Ref<SceneSwitcher> switcher;
  void Start() override {
    if (switcher) switcher->ToNextScene(kMainMenuIndex);
  }
  static void Describe(engine::ClassBuilder<MainSceneDoor>& c) { c.Name("MainSceneDoor"); }
};

void BuildMainScene(engine::Scene& scene) {
  auto& fade = scene.CreateObject("SceneSwitcher");
  auto& switcher = fade.AddComponent<SceneSwitcher>();
  auto& image = fade.AddComponent<engine::Image>();
  image.color.a = 0;
  switcher.Img = image;
  auto& loading = scene.CreateObject("LoadingImg", fade);
  loading.SetActive(false);
  switcher.LoadingImg = loading;
  switcher.LoadingAnim = loading.AddComponent<engine::Image>();
  scene.CreateObject("MainScene").AddComponent<MainSceneDoor>().switcher = switcher;
}

}  // namespace

void AddPaintingScenes(engine::BuildList& list) {
  int index = kFirstPaintingIndex;
  list.Add(index++, "PaintingSceneUniverse", [](engine::Scene& scene) {
    BuildARPainting<UniverseManager, SwitchARUniverse>(scene, "PaintingSceneUniverse");
  });
  list.Add(index++, "PaintingSceneUniverseNonAR", NonARPainting("PaintingSceneUniverseNonAR"));
  list.Add(index++, "PaintingSceneDino", [](engine::Scene& scene) {
    BuildARPainting<JurassicManager, SwitchARDino>(scene, "PaintingSceneDino");
  });
  list.Add(index++, "PaintingSceneDinoNonAR", NonARPainting("PaintingSceneDinoNonAR"));
  list.Add(index++, "PaintingSceneExport", [](engine::Scene& scene) {
    BuildARPainting<ActivityUnlockManager, SwitchAR>(scene, "PaintingSceneExport");
  });
  list.Add(index++, "PaintingSceneExportNonAR", NonARPainting("PaintingSceneExportNonAR"));
  list.Add(kMainSceneIndex, "MainScene", BuildMainScene);
  activities::AddColouringObjects(list);
}

}  // namespace app
