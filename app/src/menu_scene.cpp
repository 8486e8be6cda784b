/*
 * Builds the main menu's scene and wires its buttons to SceneController by method name.
 * BuildMenuScene creates the shared objects first and then hands them to the builders of the
 * separate panels. The zone, hub and stage buttons are not written out but made from tables, so a
 * new table row brings its own button. The controller must exist before a button can be bound to
 * it, while the quit prompt and the download screen are made before it and stored in its fields.
 */
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/scenes.hpp"
#include "menu_parts.hpp"
#include "parents_zone_scene.hpp"
#include "scene_parts.hpp"
#include "menu_panels.hpp"
#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/fade_control.hpp"
#include "shell/first_launch.hpp"
#include "shell/scene_controller.hpp"
#include "shell/stage_tables.hpp"
#include "zones/percent_faker.hpp"
#include "zones/zone_catalog.hpp"

namespace app {

namespace {

// Reached from the main menu, the stage's exit leads on to the monument hub, not to the sign-in.
constexpr const char* kReachedFromMenu = "2";

// The full-screen overlay that fades the menu in and out before a zone menu opens.
void AddFader(engine::Scene& scene) {
  auto& fader = scene.CreateObject("Fader");
  auto& overlay = fader.AddComponent<engine::Image>();
  // Alpha 1: the screen starts out fully black.
  overlay.color = {0, 0, 0, 1};
  fader.AddComponent<FadeControl>();
}

const zones::ZoneData* ZoneAt(int buildIndex) {
  for (const auto& zone : zones::Zones())
    if (zone.buildIndex == buildIndex) return &zone;
  return nullptr;
}

// A zone's opener is named after the zone's class, a stage hub's after the hub's scene.
void AddZoneMenuButtons(engine::Scene& scene, SceneController& controller) {
  auto& zoneButtons = scene.CreateObject("ZoneButtons");
  auto& hubButtons = scene.CreateObject("StageHubs");
  for (const auto& opener : SceneController::kZoneMenuOpeners) {
    const std::string operation(opener.operation);
    // Zones are tried first, and the build list is asked only if no zone has the index. An opener
    // whose index is in neither gets no button.
    if (const auto* zone = ZoneAt(opener.buildIndex)) {
      ButtonUnder(zoneButtons, zone->className).Bind(controller, operation);
    } else if (const auto* hub = engine::run().build().At(opener.buildIndex)) {
      ButtonUnder(hubButtons, hub->name).Bind(controller, operation);
    }
  }
}

template <std::size_t N>
void AddStageButtons(engine::GameObject& parent, SceneController& controller, const std::array<StageEntry, N>& stages,
                     const char* opener) {
  // The stage's name is passed as the argument, so one opener method serves a whole table.
  for (const auto& stage : stages) ButtonUnder(parent, stage.name).Bind(controller, opener, {std::string(stage.name)});
}

void AddStageOpeners(engine::Scene& scene, SceneController& controller) {
  auto& stages = scene.CreateObject("Stages");
  AddStageButtons(stages, controller, kAnimalStages, "DownloadingScreen");
  AddStageButtons(stages, controller, kMonumentStages, "DownloadingBrakkoScreen");
  auto& shortcuts = scene.CreateObject("Shortcuts");
  auto& taj = ButtonUnder(shortcuts, "Taj");
  // Two methods hang on one press, the one given kReachedFromMenu being bound ahead of the scene
  // load; FighterJet below follows the same pattern with its own pair.
  taj.Bind(controller, "CheckUser", {kReachedFromMenu});
  taj.Bind(controller, "LoadTajScene");
  auto& fighterJet = ButtonUnder(shortcuts, "FighterJet");
  fighterJet.Bind(controller, "CheckUserKV", {kReachedFromMenu});
  fighterJet.Bind(controller, "LoadFighterJetScene");
}

// The quit prompt, its opener and its two answers.
engine::GameObject& AddQuitPrompt(engine::Scene& scene) {
  auto& quitPop = HiddenObject(scene, "quitPop");
  ShowOnPress(AddButton(scene.CreateObject("QuitButton")), quitPop, true);
  // No only hides the prompt. The YesButton is added in AddSceneController, since it is bound to
  // the controller, which does not exist yet at this point.
  ShowOnPress(ButtonUnder(quitPop, "NoButton"), quitPop, false);
  return quitPop;
}

// The stage download's screen counts a percentage up while the loader fetches the stage.
void AddDownloadPercentage(engine::GameObject& localScreen) {
  localScreen.AddComponent<engine::Text>();
  auto& faker = localScreen.AddComponent<PercentFaker>();
  faker.pcent_Txt = &TextUnder(localScreen, "pcent_Txt");
}

void AddSceneController(engine::Scene& scene) {
  auto& quitPop = AddQuitPrompt(scene);
  auto& localScreen = HiddenObject(scene, "localScreen");
  AddDownloadPercentage(localScreen);
  auto& controller = scene.CreateObject("SceneController").AddComponent<SceneController>();
  controller.quitPop = &quitPop;
  controller.localScreen = &localScreen;
  ButtonUnder(quitPop, "YesButton").Bind(controller, "QuitApp");
  AddButton(scene.CreateObject("LoginButton")).Bind(controller, "OpenLogin");
  AddZoneMenuButtons(scene, controller);
  AddStageOpeners(scene, controller);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  auto& note = scene.CreateObject("welcomeNote");
  note.SetActive(false);
  // The script sits on an object of its own, so it does not share the note's inactive state.
  scene.CreateObject("FirstLaunch").AddComponent<FirstLaunch>().welcomeNote = &note;
  AddFader(scene);
  AddSceneController(scene);
  // Has to come before the three calls below, which take it as an argument.
  auto& menuButtons = scene.CreateObject("menuButtons");
  AddSettingsPanel(scene, menuButtons);
  AddParentsZone(scene, menuButtons);
  AddMenuPanels(scene, menuButtons);
  AddHowToVideo(scene);
  AddMenuLabels(scene);
}

}  // namespace app
