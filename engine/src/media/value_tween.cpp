/*
 * Moves a value from one point to another over time, handing each step to a callback. A coroutine
 * on the owner adds up frame times, and the last update gives the exact target before completion
 * is reported.
 */
#include "engine/media/value_tween.hpp"

#include <algorithm>

#include "engine/core/run.hpp"

namespace engine {

namespace {

void Arrive(const ValueTween& tween) {
  if (tween.onUpdate) tween.onUpdate(tween.to);
  if (tween.onComplete) tween.onComplete();
}

Routine Tweening(ValueTween tween) {
  double elapsed = 0;
  for (;;) {
    // Waits first, so no update is made in the starting frame.
    co_await NextFrame();
    elapsed += time().deltaTime;
    // A float time read against summed frame steps: a millionth of a second is arrival.
    if (elapsed >= tween.seconds - 1e-6) break;
    if (tween.onUpdate) tween.onUpdate(TweenAt(tween, elapsed));
  }
  Arrive(tween);
}

}  // namespace

Vector2 TweenAt(const ValueTween& tween, double elapsed) {
  if (tween.seconds <= 0) return tween.to;
  const float t = static_cast<float>(std::clamp(elapsed / tween.seconds, 0.0, 1.0));
  return tween.from + (tween.to - tween.from) * t;
}

RoutineHandle TweenValue(Behaviour& owner, ValueTween tween) {
  if (tween.seconds <= 0) {
    // Without a duration both callbacks run before this returns, and the handle is empty.
    Arrive(tween);
    return {};
  }
  return owner.StartCoroutine(Tweening(std::move(tween)));
}

}  // namespace engine
