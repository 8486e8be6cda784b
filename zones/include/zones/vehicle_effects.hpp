/*
 * The handlers here switch scene objects on or off with SetActive and keep no state of their own.
 * DustController routes its calls through Show, the one place that tests for an empty reference,
 * while DeactivateTorpedo and SlideMenu switch off the object they sit on. Describe registers the
 * handlers under string names, so renaming a method means keeping its string in step with whatever
 * is bound to it.
 */
#pragma once
// Small vehicle-scene switches bound to buttons and animation events: the effects of a vehicle,
// objects that hide themselves (a torpedo, a slide menu), and the fighter jet's landscape screen.
#include "engine/core/behaviour.hpp"

class DustController : public engine::Script<DustController> {
 public:
  // Each of these may stay empty: Show skips an empty reference, so a vehicle without water or a
  // second dust object still works.
  engine::Ref<engine::GameObject> dust1, dust2, waterSpray, fire, smoke;

  void EnableDust() { ShowDust(true); }
  void DisableDust() { ShowDust(false); }
  void SprayWaterOn() { Show(waterSpray, true); }
  void SprayWaterOff() { Show(waterSpray, false); }
  void FireOn() { ShowFire(true); }
  void FireOff() { ShowFire(false); }

  static void Describe(engine::ClassBuilder<DustController>& c) {
    c.Name("DustController")
        .Method("EnableDust", &DustController::EnableDust)
        .Method("DisableDust", &DustController::DisableDust)
        .Method("SprayWaterOn", &DustController::SprayWaterOn)
        .Method("SprayWaterOff", &DustController::SprayWaterOff)
        .Method("FireOn", &DustController::FireOn)
        .Method("FireOff", &DustController::FireOff);
  }

 private:
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  }
  void ShowDust(bool shown) {
    Show(dust1, shown);
    Show(dust2, shown);
  }
  void ShowFire(bool shown) {
    Show(fire, shown);
    Show(smoke, shown);
  }
};

class DeactivateTorpedo : public engine::Script<DeactivateTorpedo> {
 public:
  // This class has no way back: another script must activate the object again.
  void DisableTorpedo() { gameObject().SetActive(false); }

  static void Describe(engine::ClassBuilder<DeactivateTorpedo>& c) {
    c.Name("DeactivateTorpedo").Method("DisableTorpedo", &DeactivateTorpedo::DisableTorpedo);
  }
};

class SlideMenu : public engine::Script<SlideMenu> {
 public:
  void OnHit() { gameObject().SetActive(false); }

  static void Describe(engine::ClassBuilder<SlideMenu>& c) { c.Name("SlideMenu").Method("OnHit", &SlideMenu::OnHit); }
};

class FighterJetOrentation : public engine::Script<FighterJetOrentation> {
 public:
  void Start() override;

  static void Describe(engine::ClassBuilder<FighterJetOrentation>& c) { c.Name("FighterJetOrentation"); }
};
