#include "app/painting_scenes.hpp"

#include <string>

#include "app/scenes.hpp"
#include "engine/scene/game_object.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/switch_ar.hpp"

namespace app {

namespace {

constexpr int kFirstPaintingIndex = 85;

// The manager starts before the switch (created first), so the switch finds its `ins` live. The
// manager's container is the switch's touchController: the loaded object becomes its first child.
template <class Manager, class Switch>
void BuildARPainting(engine::Scene& scene, const std::string& name) {
  scene.CreateObject(name);
  auto& touchController = scene.CreateObject("touchController");
  auto& manager = scene.CreateObject(std::string(Manager::kClassName)).AddComponent<Manager>();
  manager.container = touchController;
  auto& paintingSwitch = scene.CreateObject("ARSwitch").AddComponent<Switch>();
  paintingSwitch.touchController = touchController;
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
  // The activity hub's object load comes with the hub; these hold no switch yet.
  list.Add(index++, "PaintingSceneExport", PlaceholderScene("PaintingSceneExport"));
  list.Add(index++, "PaintingSceneExportNonAR", PlaceholderScene("PaintingSceneExportNonAR"));
}

}  // namespace app
