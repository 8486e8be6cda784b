/*
 * Builds the river's menu and puts its scenes into the build list. The buttons load whatever scene
 * names Build stores in LevelManager1, so the menus differ only in the name given for level 1. The
 * covers lie on the buttons of levels 2 and 3, and LockLevel shows each while its stored flag is
 * 0.
 */
#include <string>
#include <utility>

#include "engine/core/run.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "river/level_manager1.hpp"
#include "river/lock_level.hpp"
#include "river/scenes.hpp"
#include "scene_parts.hpp"

namespace River {

namespace {

using engine::GameObject;
using engine::parts::Child;
using parts::Bind;

constexpr float kViewSize = 5;  // the menu is buttons only: the engine's own view size

// A cover over a level button that catches its taps while the level is locked.
GameObject& Cover(GameObject& levelButton, std::string name) {
  auto& cover = Child(levelButton, std::move(name));
  cover.AddComponent<engine::Image>().sprite = "Lock";
  return cover;
}

void Build(engine::Scene& scene, const char* level1) {
  engine::parts::OrthographicCamera(scene, kViewSize);
  auto& canvas = scene.CreateObject("Canvas");
  auto& menu = canvas.AddComponent<LevelManager1>();
  menu.Level1 = level1;
  menu.Level2 = kLevel2Scene;
  menu.Level3 = kLevel3Scene;
  Bind(canvas, "Level1Button", menu, "Scene1");
  auto& level2 = Bind(canvas, "Level2Button", menu, "Scene2").gameObject();
  auto& level3 = Bind(canvas, "Level3Button", menu, "Scene3").gameObject();
  Bind(canvas, "ExitButton", menu, "Exit");
  auto& locks = Child(canvas, "LockLevel");
  auto& lock = locks.AddComponent<LockLevel>();
  // The numbers are one behind: lockButton1 covers level 2 and lockButton2 level 3, as level 1 has
  // no lock.
  lock.lockButton1 = &Cover(level2, "lockButton1");
  lock.lockButton2 = &Cover(level3, "lockButton2");
}

}  // namespace

void BuildMenu(engine::Scene& scene) { Build(scene, kLevel1Scene); }

// The setting is read while the scene is built; any value but kARSupported gives the screen
// version of level 1.
void BuildMenuWithAR(engine::Scene& scene) {
  Build(scene, engine::prefs().GetInt("ARSupportCheck") == kARSupported ? kLevel1ARScene : kLevel1Scene);
}

void AddScenes(engine::BuildList& build) {
  // These two menus go in only where the list already has their names; the scenes below take fixed
  // indices.
  if (auto at = build.IndexOf(kMenu)) build.Add(*at, kMenu, BuildMenu);
  if (auto at = build.IndexOf(kMenuStage13)) build.Add(*at, kMenuStage13, BuildMenuWithAR);
  build.Add(kMenuStage3Index, kMenuStage3, BuildMenu);
  build.Add(kLevel1Index, kLevel1Scene, BuildLevel1);
  build.Add(kLevel2Index, kLevel2Scene, BuildLevel2);
  build.Add(kLevel3Index, kLevel3Scene, BuildLevel3);
  build.Add(kLevel1ARIndex, kLevel1ARScene, BuildLevel1AR);
}

}  // namespace River
