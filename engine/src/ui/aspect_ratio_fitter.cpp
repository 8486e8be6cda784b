/*
 * Works out a size of a given width to height ratio and applies it to the object's RectShape
 * through sizeDelta when the ratio is set.
 */
#include "engine/ui/aspect_ratio_fitter.hpp"

#include <cmath>

#include "engine/ui/rect_shape.hpp"

namespace engine {

Vector2 AspectRatioFitter::Fitted(AspectMode mode, float ratio, Vector2 size, Vector2 parent) {
  switch (mode) {
    case AspectMode::None: return size;
    case AspectMode::WidthControlsHeight: return {size.x, size.x / ratio};
    case AspectMode::HeightControlsWidth: return {size.y * ratio, size.y};
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      if (parent.y <= 0) return size;
      const bool wider = ratio > parent.x / parent.y;
      // Ratio 2 in a parent of 100 by 100 gives 100 by 50 to fit inside and 200 by 100 to
      // envelope.
      const bool byWidth = mode == AspectMode::FitInParent ? wider : !wider;
      return byWidth ? Vector2{parent.x, parent.x / ratio} : Vector2{parent.y * ratio, parent.y};
    }
  }
  return size;
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // Fitted divides by the ratio, so zero, negative and non-finite values leave the old one in
  // place.
  if (!(ratio > 0) || !std::isfinite(ratio)) return;
  aspectRatio_ = ratio;
  auto* shape = gameObject().GetComponent<RectShape>();
  if (!shape || aspectMode == AspectMode::None) return;
  // The anchors' span counts as the parent: a fitted element's size is all in sizeDelta.
  const Rect own = shape->rect();
  const Rect placed = shape->InParent();
  const Vector2 parent = placed.size() - shape->sizeDelta;
  const Vector2 fitted = Fitted(aspectMode, ratio, own.size(), parent);
  shape->sizeDelta = shape->sizeDelta + (fitted - own.size());
}

}  // namespace engine
