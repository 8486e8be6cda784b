#pragma once
// The game scene's in-game menu (sounds, settings, back to the game or the quiz menu, exit) and
// its debug button, which resets the quiz or the current category.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui.hpp"

namespace PictureQuiz {

class MenuPopup : public engine::Script<MenuPopup> {
 public:
  static void Describe(engine::ClassBuilder<MenuPopup>& c) { c.Name("MenuPopup").Method("Hide", &MenuPopup::Hide); }

  engine::Ref<engine::Button> sounds, debug, settings, backToGame, backToMainMenu, exit;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Hide();
};

class DebugButton : public engine::Script<DebugButton> {
 public:
  static void Describe(engine::ClassBuilder<DebugButton>& c);

  // Scene 0 binds the click to ResetScene, scene 1 to ResetDirectory; other values bind nothing.
  void Subscribe(int scene);
  void ResetScene();
  void ResetDirectory();
};

}  // namespace PictureQuiz
