#include "app/scenes.hpp"
#include "shell/first_launch.hpp"

namespace app {

void BuildMenuScene(engine::Scene& scene) {
  auto& note = scene.CreateObject("welcomeNote");
  note.SetActive(false);
  scene.CreateObject("FirstLaunch").AddComponent<FirstLaunch>().welcomeNote = &note;
}

}  // namespace app
