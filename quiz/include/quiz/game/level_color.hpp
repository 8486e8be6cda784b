#pragma once
// Tints an image with the colour drawn for the current level, and blends it toward a theme
// colour (or back to its own) while an animation drives the transition fields.
#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui_image.hpp"

namespace PictureQuiz {

class LevelColor : public engine::Script<LevelColor> {
 public:
  static void Describe(engine::ClassBuilder<LevelColor>& c) { c.Name("LevelColor"); }

  float applyTransparency = -1;
  float applyLight = -1;
  int transitionTarget = -1;  // a theme key, or negative for the remembered colour
  float transitionProgress = 0;
  engine::Ref<engine::Image> Image;
  engine::Color memoColor;

  void Start() override;
  void Update() override;
};

}  // namespace PictureQuiz
