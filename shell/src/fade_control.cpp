#include "shell/fade_control.hpp"

#include "engine/core/run.hpp"

namespace {

constexpr float kOpaque = 1;
constexpr float kClear = 0;
constexpr float kFadeSeconds = 1;
constexpr int kNoScene = 0;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void FadeControl::OnEnable() {
  auto& run = engine::run();
  if (*instance != this && !engine::ClaimFirst(instance, *this)) {
    run.Destroy(*this);
    return;
  }
  // A fade runs on game time, so a scene entered from a paused game would never fade in.
  if (run.clock().timeScale == 0) run.clock().timeScale = 1;
  fade = gameObject().GetComponent<engine::Image>();
  FadeIn();
}

void FadeControl::FadeIn() {
  if (fade) fade->color.a = kOpaque;
  StartCoroutine(FadeTo(kClear, kFadeSeconds, kNoScene));
}

void FadeControl::FadeOut(int scn) {
  if (fade) fade->color.a = kClear;
  StartCoroutine(FadeTo(kOpaque, kFadeSeconds, scn));
}

// Each step moves the fraction t of the distance that is left, so the visible change comes early
// while the routine still takes the full time before it loads.
engine::Routine FadeControl::FadeTo(float aValue, float aTime, int sceneNo) {
  if (fade) {
    fade->raycastTarget = false;
    fade->color.a = Lerp(fade->color.a, aValue, 0);
  }
  float t = 0;
  co_await engine::NextFrame{};
  while (true) {
    t += static_cast<float>(engine::time().deltaTime) / aTime;
    if (t >= 1) {
      if (sceneNo != kNoScene) engine::run().LoadScene(sceneNo);
      co_return;
    }
    if (fade) fade->color.a = Lerp(fade->color.a, aValue, t);
    co_await engine::NextFrame{};
  }
}
