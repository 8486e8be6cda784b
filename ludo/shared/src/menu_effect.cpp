/*
 * Hides an image at the start, then after a random delay shows it and plays its animation at a
 * random speed, so that several such objects do not move in step.
 */
#include "ludo/menu_effect.hpp"

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

void ShowImage(engine::GameObject& object, bool shown) {
  if (auto* image = object.GetComponent<engine::Image>()) image->enabled = shown;
}

}  // namespace

void MenuEffect::Start() {
  ShowImage(gameObject(), false);
  // Invoke goes by name, and case matters: this is the lower-case start below.
  Invoke("start", engine::run().random().Range(0.f, kMaxDelay));
}

void MenuEffect::start() {
  ShowImage(gameObject(), true);
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
    animator->speed = engine::run().random().Range(kMinSpeed, kMaxSpeed);
    animator->Play("Menu_Effect");
  }
}
