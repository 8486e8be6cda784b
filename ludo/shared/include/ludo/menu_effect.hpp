#pragma once
// One of many glints on a menu: each shows after its own random delay and runs at its own random
// speed, so that together they run out of step.
#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

class MenuEffect : public engine::Script<MenuEffect> {
 public:
  static constexpr float kMaxDelay = 1, kMinSpeed = 0.1f, kMaxSpeed = 0.3f;

  void Start() override;
  void start();

  static void Describe(engine::ClassBuilder<MenuEffect>& c) { c.Name("MenuEffect").Method("start", &MenuEffect::start); }
};

// Three classes the scenes carry without behaviour.
class Enums {};

class MainMenuUpdateCoins : public engine::Script<MainMenuUpdateCoins> {
 public:
  engine::Ref<engine::Text> coins;  // never written

  static void Describe(engine::ClassBuilder<MainMenuUpdateCoins>& c) { c.Name("MainMenuUpdateCoins"); }
};

class Menu_StartScreen : public engine::Script<Menu_StartScreen> {
 public:
  engine::Ref<engine::Text> levelName, lives;  // never written

  static void Describe(engine::ClassBuilder<Menu_StartScreen>& c) { c.Name("Menu_StartScreen"); }
};
