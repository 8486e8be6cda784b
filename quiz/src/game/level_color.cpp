/*
 * Tints an image with the level colour on start, then moves it towards a target colour while
 * transitionProgress is above zero. A transitionTarget of zero or more selects a theme colour from
 * the controller; a negative one leads back to the colour remembered in Start.
 */
#include "quiz/game/level_color.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/run.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"

namespace PictureQuiz {
namespace {

engine::Color Blend(engine::Color from, engine::Color to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void LevelColor::Start() {
  // Negative means that the theme colour keeps its own alpha. A value set before Start is lost
  // here.
  applyTransparency = -1;
  Image = gameObject().GetComponent<engine::Image>();
  auto* image = Image.Get();
  if (!image) return;
  engine::Color colour = *LevelFrontendController::levelColor;
  if (applyLight > 0) {
    colour.r += applyLight;
    colour.g += applyLight;
    colour.b += applyLight;
  }
  image->color = colour;
  memoColor = colour;
}

void LevelColor::Update() {
  auto* image = Image.Get();
  if (!image || transitionProgress <= 0) return;
  engine::Color target = memoColor;
  if (transitionTarget >= 0) {
    auto* controller = Controller();
    try {
      if (!controller) throw std::runtime_error("no quiz controller");
      target = controller->GetColor(static_cast<ThemeColorEnum>(transitionTarget));
    } catch (const std::exception&) {
      engine::LogWarning("There is no such theme color: transitionTarget");
      return;
    }
    if (applyTransparency >= 0) target.a = applyTransparency;
  }
  // Blends from the current colour, so updates compound: at progress 0.5 a channel going from 0 to
  // 1 reads 0.5, then 0.75.
  if (image->color != target) image->color = Blend(image->color, target, transitionProgress);
}

}  // namespace PictureQuiz
