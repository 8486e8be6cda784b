#include <string>
#include <utility>

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "river/level_manager1.hpp"
#include "river/lock_level.hpp"
#include "river/scenes.hpp"

namespace River {

namespace {

using engine::GameObject;

GameObject& Child(GameObject& parent, std::string name) { return parent.scene().CreateObject(std::move(name), parent); }

engine::Button& Button(GameObject& parent, std::string name, engine::Behaviour& target, const char* method) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  button.Bind(&target, method);
  return button;
}

// A cover over a level button that catches its taps while the level is locked.
GameObject& Cover(GameObject& levelButton, std::string name) {
  auto& cover = Child(levelButton, std::move(name));
  cover.AddComponent<engine::Image>().sprite = "Lock";
  return cover;
}

void Camera(engine::Scene& scene) {
  auto& object = scene.CreateObject("Main Camera");
  object.tag = "MainCamera";
  object.transform().SetLocalPosition({0, 0, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographic = true;
}

void Build(engine::Scene& scene, const char* level1) {
  Camera(scene);
  auto& canvas = scene.CreateObject("Canvas");
  auto& menu = canvas.AddComponent<LevelManager1>();
  menu.Level1 = level1;
  menu.Level2 = kLevel2Scene;
  menu.Level3 = kLevel3Scene;
  Button(canvas, "Level1Button", menu, "Scene1");
  auto& level2 = Button(canvas, "Level2Button", menu, "Scene2").gameObject();
  auto& level3 = Button(canvas, "Level3Button", menu, "Scene3").gameObject();
  Button(canvas, "ExitButton", menu, "Exit");
  auto& locks = Child(canvas, "LockLevel");
  auto& lock = locks.AddComponent<LockLevel>();
  lock.lockButton1 = &Cover(level2, "lockButton1");
  lock.lockButton2 = &Cover(level3, "lockButton2");
}

}  // namespace

void BuildMenu(engine::Scene& scene) { Build(scene, kLevel1Scene); }

void BuildMenuWithAR(engine::Scene& scene) {
  Build(scene, engine::prefs().GetInt("ARSupportCheck") == kARSupported ? kLevel1ARScene : kLevel1Scene);
}

void AddScenes(engine::BuildList& build) {
  if (auto at = build.IndexOf(kMenu)) build.Add(*at, kMenu, BuildMenu);
  if (auto at = build.IndexOf(kMenuStage13)) build.Add(*at, kMenuStage13, BuildMenuWithAR);
  build.Add(kMenuStage3Index, kMenuStage3, BuildMenu);
  build.Add(kLevel1Index, kLevel1Scene, BuildLevel1);
  build.Add(kLevel2Index, kLevel2Scene, BuildLevel2);
  build.Add(kLevel3Index, kLevel3Scene, BuildLevel3);
  build.Add(kLevel1ARIndex, kLevel1ARScene, BuildLevel1AR);
}

}  // namespace River
