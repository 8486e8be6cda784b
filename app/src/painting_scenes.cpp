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
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "painting_board.hpp"
#include "shell/scene_switcher.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/switch_ar.hpp"
#include "zones/touch_controller.hpp"

namespace app {

namespace {

constexpr int kFirstPaintingIndex = 85;
// Home's scene, after the river crossing's and before the pipe packs' levels.
constexpr int kMainSceneIndex = 98;
constexpr int kMainMenuIndex = 1;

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

// A corner of the screen, as a fraction of it.
using Corner = engine::Vector2;
constexpr Corner kLowerLeft{0, 0}, kLowerRight{1, 0}, kUpperLeft{0, 1};
constexpr engine::Vector2 kButtonPixels{200, 200};
// The same square as a fraction of the scenes' 1920 x 1080 landscape screen, for the box in front
// of the board that keeps a finger on the button from painting.
constexpr engine::Vector2 kButtonShare{200.0f / 1920, 200.0f / 1080};

engine::Rect CornerRect(Corner corner) {
  return {corner.x * (1 - kButtonShare.x), corner.y * (1 - kButtonShare.y), kButtonShare.x, kButtonShare.y};
}

// A button in its own corner of the screen, so that a finger that goes down on it is over the UI
// (and turns no object) while one elsewhere reaches the object.
void AddSwitchButton(engine::GameObject& panel, const char* name, zones::ARSwitchCore& target, const char* method,
                     Corner corner) {
  auto& button = panel.scene().CreateObject(name, panel);
  auto& rect = button.AddComponent<engine::RectShape>();
  rect.anchorMin = rect.anchorMax = rect.pivot = corner;
  rect.sizeDelta = kButtonPixels;
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>().Bind(target, method);
}

engine::GameObject& AsButtonPanel(engine::GameObject& panel) {
  if (!panel.GetComponent<engine::Canvas>()) panel.AddComponent<engine::Canvas>();
  return panel;
}

// A switch button on the board's panel, with its box in front of the board.
void AddBoardButton(engine::GameObject& uiMesh, const char* name, zones::ARSwitchCore& target, const char* method,
                    Corner corner) {
  AddSwitchButton(uiMesh, name, target, method, corner);
  AddControlCollider(uiMesh, name, CornerRect(corner));
}

// The scene's objects, each named as the switch field that holds it, except the board: the
// colouring code finds that one by its name "PaintingBoard".
void BindSwitch(engine::Scene& scene, zones::ARSwitchCore& sw, const PaintingBoard& painting, engine::GameObject& touchController) {
  sw.main_camera = painting.camera;
  sw.camera_AR = AddCamera(scene, "camera_AR", false);
  sw.ImgTracker = Shown(scene, "ImgTracker", false);
  sw.paintingBoard = painting.board;
  sw.touchController = touchController;
  auto& uiMesh = AsButtonPanel(painting.uiMesh);
  AddBoardButton(uiMesh, "ARButton", sw, "PushButton", kLowerLeft);
  AddBoardButton(uiMesh, "ARButtonNonAR", sw, "PushButtonNonAR", kLowerRight);
  AddBoardButton(uiMesh, "HomeButton", sw, "LoadActivityScene", kUpperLeft);
  sw.UIMesh = uiMesh;
  auto& arUi = AsButtonPanel(Shown(scene, "arUi", false));
  AddSwitchButton(arUi, "CloseButton", sw, "CloseAR", kLowerLeft);
  AddSwitchButton(arUi, "HomeButton", sw, "LoadActivityScene", kUpperLeft);
  sw.arUi = arUi;
  sw.loadingScreen = Shown(scene, "loadingScreen", false);
}

// The manager is created first, so it has started when the switch asks it to load; its container
// is touchController, so the loaded object becomes that object's first child and turns and scales
// with the fingers on it.
template <class Manager, class Switch>
void BuildARPainting(engine::Scene& scene, const std::string& name) {
  scene.CreateObject(name);
  auto& touchController = scene.CreateObject("touchController");
  touchController.AddComponent<TouchController>();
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
