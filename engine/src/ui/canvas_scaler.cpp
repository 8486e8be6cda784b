/*
 * Measures the current run's screen in pixels and derives from it the canvas scale, in pixels per
 * canvas unit, and the canvas size in those units.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <cmath>

#include "engine/core/run.hpp"
#include "engine/math/mathf.hpp"

namespace engine {

namespace {
Vector2 ScreenPixels() {
  const Screen& screen = run().screen();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}
}  // namespace

float CanvasScaler::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
  if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
  // Blending logarithms lets opposite ratios cancel: a screen twice as wide and half as high as
  // the reference gives 1 and -1, so a match of 0.5 gives exp2(0) = 1, where averaging the plain
  // ratios would give 1.25.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

float CanvasScaler::scaleFactor() const { return ScaleFactor(ScreenPixels(), referenceResolution, matchWidthOrHeight); }

Vector2 CanvasScaler::canvasSize() const { return ScreenPixels() / scaleFactor(); }

float CanvasScaleFactor(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* scaler = t->gameObject().GetComponent<CanvasScaler>()) return scaler->scaleFactor();
  return 1;
}

}  // namespace engine
