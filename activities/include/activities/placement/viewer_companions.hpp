#pragma once
// Small behaviours beside SimpleObjectHandler in the item scenes: animation-event listeners that
// feed it sounds, a panel guard, a habitat toggle and the rating-prompt trigger.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"

class DinoListener : public engine::Script<DinoListener> {
 public:
  engine::ClipRef dinoWalk, dinoFall, dinoIdle, dinoRoar;

  void HitWalk();
  void HitEntry();
  void HitIdle();
  void HitRoar();

  static void Describe(engine::ClassBuilder<DinoListener>& c) {
    c.Name("DinoListener")
        .Method("HitWalk", &DinoListener::HitWalk)
        .Method("HitEntry", &DinoListener::HitEntry)
        .Method("HitIdle", &DinoListener::HitIdle)
        .Method("HitRoar", &DinoListener::HitRoar);
  }
};

class ElephantListener : public engine::Script<ElephantListener> {
 public:
  void HitIdle();
  static void Describe(engine::ClassBuilder<ElephantListener>& c) {
    c.Name("ElephantListener").Method("HitIdle", &ElephantListener::HitIdle);
  }
};

class WolfListener : public engine::Script<WolfListener> {
 public:
  void HitIdle();
  static void Describe(engine::ClassBuilder<WolfListener>& c) {
    c.Name("WolfListener").Method("HitIdle", &WolfListener::HitIdle);
  }
};

class PythonHabListener : public engine::Script<PythonHabListener> {
 public:
  void HitPyIdle();
  static void Describe(engine::ClassBuilder<PythonHabListener>& c) {
    c.Name("PythonHabListener").Method("HitPyIdle", &PythonHabListener::HitPyIdle);
  }
};

// A panel that, while it shows, takes the model's controls away and silences the given sources.
class UIHandler : public engine::Script<UIHandler> {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttons, enableButtons;
  std::vector<engine::Ref<engine::AudioSource>> sources;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::ClassBuilder<UIHandler>& c) { c.Name("UIHandler"); }
};

// The first press hides the scenery, the second shows it again.
class HabitatControl : public engine::Script<HabitatControl> {
 public:
  std::vector<engine::Ref<engine::GameObject>> habitatObj;
  bool isActive = false;

  void HandleHabitat();

  static void Describe(engine::ClassBuilder<HabitatControl>& c) {
    c.Name("HabitatControl").Method("HandleHabitat", &HabitatControl::HandleHabitat);
  }
};

// Asks the app's rating prompt to show itself when the elephant's scene starts; the prompt
// decides by its own rules. This build has no rating prompt yet, so the request finds none.
class Elephant : public engine::Script<Elephant> {
 public:
  void Start() override;
  static void Describe(engine::ClassBuilder<Elephant>& c) { c.Name("Elephant"); }
};
