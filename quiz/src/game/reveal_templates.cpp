/*
 * Builds in code the small objects used for uncovering a picture, and registers each builder under
 * its template name. Other code then loads and instantiates them by that name, as PlanksManager
 * does for the puff, the plank and the aim, so registration must come before the load.
 */
#include "quiz/game/reveal_templates.hpp"

#include <string>

#include "engine/render/particle_system.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/content/quiz_templates.hpp"
#include "quiz/game/aim.hpp"
#include "quiz/game/husk_handler.hpp"

namespace PictureQuiz {
namespace {

constexpr float kPuffSeconds = 0.4f;
constexpr float kPuffLifetime = 0.8f;
constexpr float kHuskLifetime = 0.6f;

// A single burst, not a loop: 60 particles a second for 0.4 seconds make about 24. Colour and
// start are left to the user of the template, as in HitPlank.
void BuildPuff(engine::GameObject& root) {
  auto& effect = root.AddComponent<engine::ParticleSystem>();
  effect.loop = false;
  effect.duration = kPuffSeconds;
  effect.emissionRate = 60;
  effect.startLifetime = kPuffLifetime;
}

// Only the bare parts. PlanksManager adds the collider, whose size depends on the grid, and
// decides whether the button reacts.
void BuildPlank(engine::GameObject& root) {
  root.AddComponent<engine::RectShape>();
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
}

void BuildAim(engine::GameObject& root) {
  // The image ignores the pointer, so it does not block presses on what lies beneath it.
  root.AddComponent<engine::Image>().raycastTarget = false;
  root.AddComponent<Aim>();
}

void BuildHusk(engine::GameObject& root) {
  auto& effect = root.AddComponent<engine::ParticleSystem>();
  effect.loop = false;
  // Much shorter than the puff: about three particles, the last gone after roughly 0.7 seconds.
  effect.duration = 0.1f;
  effect.emissionRate = 30;
  effect.startLifetime = kHuskLifetime;
  root.AddComponent<HuskHandler>();
}

void BuildSpatula(engine::GameObject& root) {
  root.AddComponent<engine::Image>().raycastTarget = false;
  // Starts inactive, so it stays hidden until it is switched on.
  root.SetActive(false);
}

}  // namespace

// PlanksManager calls this on every start, so registering the same names again has to stay
// possible.
void RegisterRevealTemplates() {
  RegisterQuizTemplate(std::string(kPuffTemplate), BuildPuff);
  RegisterQuizTemplate(std::string(kPlankTemplate), BuildPlank);
  RegisterQuizTemplate(std::string(kAimTemplate), BuildAim);
  RegisterQuizTemplate(std::string(kHuskTemplate), BuildHusk);
  RegisterQuizTemplate(std::string(kSpatulaTemplate), BuildSpatula);
}

// Unlike the templates above, this is built straight into the given parent, and the caller gets a
// reference to the new child.
engine::GameObject& AddErasureCanvas(engine::GameObject& parent) {
  auto& canvas = engine::parts::Child(parent, "erasureCanvas", false);
  canvas.AddComponent<engine::RectShape>();
  canvas.AddComponent<engine::Image>().raycastTarget = false;
  return canvas;
}

}  // namespace PictureQuiz
