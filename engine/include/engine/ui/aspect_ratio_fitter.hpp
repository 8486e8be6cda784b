#pragma once
// Keeps a UI element at a width-to-height ratio, so that a picture of another shape (a camera's,
// a video's) is shown undistorted: one side follows the other, or the element fits inside or
// covers its parent.
#include "engine/core/vector.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public Component {
 public:
  AspectMode aspectMode = AspectMode::None;

  float aspectRatio() const { return aspectRatio_; }
  // Width over height; resizes the element's RectShape as the mode says. A ratio of 0 or less,
  // or one that is not a number, is refused and the ratio stays.
  void SetAspectRatio(float ratio);

  // The size the mode gives an element of `size` in a parent of `parent` at `ratio`.
  static Vector2 Fitted(AspectMode mode, float ratio, Vector2 size, Vector2 parent);

 private:
  float aspectRatio_ = 1;
};

}  // namespace engine
