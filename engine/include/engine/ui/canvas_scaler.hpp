#pragma once
// Sizes a canvas by a reference resolution: the interface is laid out once, for that screen, and
// a canvas scaler stretches it to the real screen, following its width, its height or a blend.
#include "engine/core/vector.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0: the width counts, 1: the height, between: a blend of both

  // Screen pixels per canvas unit on the run's screen.
  float scaleFactor() const;
  // Blended on a logarithmic scale, so that a match of 0.5 treats a screen twice as wide and half
  // as high as the reference as the reference itself. A reference without area gives 1.
  static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
  // The canvas's size in its own units.
  Vector2 canvasSize() const;
};

// Pixels per canvas unit for `object`: those of the nearest CanvasScaler on it or above it, 1 with none.
float CanvasScaleFactor(const GameObject& object);

}  // namespace engine
