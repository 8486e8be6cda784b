#include "shell/scene_changer.hpp"

#include "engine/run.hpp"

namespace {
constexpr int kFirstSceneIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr double kFirstSceneSeconds = 3;
}  // namespace

void SceneChanger::Start() {
  auto* active = engine::run().activeScene();
  if (active && active->buildIndex() == kFirstSceneIndex) StartCoroutine(AdvanceFromFirstScene());
}

engine::Routine SceneChanger::AdvanceFromFirstScene() {
  co_await engine::WaitSeconds{kFirstSceneSeconds};
  engine::run().LoadScene(kMainMenuIndex);
}
