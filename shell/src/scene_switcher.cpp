/*
 * Fades an image to opaque, shows a loading object and then loads a scene asynchronously,
 * automatically from the first scene or on request elsewhere.
 */
#include "shell/scene_switcher.hpp"

#include "engine/core/run.hpp"

namespace {

constexpr int kFirstSceneIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr double kFirstSceneSeconds = 2;
constexpr float kAlphaStep = 0.024f;

bool InFirstScene() {
  auto* active = engine::run().activeScene();
  return active && active->buildIndex() == kFirstSceneIndex;
}

}  // namespace

void SceneSwitcher::Start() {
  Instance = this;
  Img = gameObject().GetComponent<engine::Image>();
  LoadingAnim = LoadingImg ? LoadingImg->GetComponent<engine::Image>() : nullptr;
  if (InFirstScene()) StartCoroutine(FadeAndLoad(kMainMenuIndex));
}

void SceneSwitcher::ToNextScene(int sceneId) { StartCoroutine(FadeAndLoad(sceneId)); }

engine::Routine SceneSwitcher::FadeAndLoad(int sceneId) {
  if (InFirstScene()) co_await engine::WaitSeconds{kFirstSceneSeconds};
  // One step per frame: from alpha 0 it takes 42 frames, ending near 1.008, so the duration
  // follows the frame rate. Without an image the fade is skipped.
  while (Img && Img->color.a < 1) {
    Img->color.a += kAlphaStep;
    co_await engine::NextFrame{};
  }
  if (LoadingImg) LoadingImg->SetActive(true);
  engine::run().LoadSceneAsync(sceneId);
}
