#include "app/scenes.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/fade_control.hpp"
#include "shell/first_launch.hpp"
#include "shell/scene_controller.hpp"

namespace app {

namespace {

engine::GameObject& HiddenObject(engine::Scene& scene, const char* name) {
  auto& object = scene.CreateObject(name);
  object.SetActive(false);
  return object;
}

// The full-screen overlay that fades the menu in and out before a zone menu opens.
void AddFader(engine::Scene& scene) {
  auto& fader = scene.CreateObject("Fader");
  auto& overlay = fader.AddComponent<engine::Image>();
  overlay.color = {0, 0, 0, 1};
  fader.AddComponent<FadeControl>();
}

void AddSceneController(engine::Scene& scene) {
  auto& quitPop = HiddenObject(scene, "quitPop");
  auto& localScreen = HiddenObject(scene, "localScreen");
  auto& controller = scene.CreateObject("SceneController").AddComponent<SceneController>();
  controller.quitPop = &quitPop;
  controller.localScreen = &localScreen;
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  auto& note = scene.CreateObject("welcomeNote");
  note.SetActive(false);
  scene.CreateObject("FirstLaunch").AddComponent<FirstLaunch>().welcomeNote = &note;
  AddFader(scene);
  AddSceneController(scene);
}

}  // namespace app
