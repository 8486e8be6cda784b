#pragma once
// The quiz's menu scene: each time it starts it throws away the stored progress and the quiz's
// preferences, so every visit begins from the start coins; it waits for the quiz to load, wires
// the menu buttons, and once the loading screen has gone shows the category list in place of the
// main buttons (after the consent popup, when the settings ask for it at start).
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"

namespace PictureQuiz {

class MainMenuManager : public engine::Script<MainMenuManager> {
 public:
  static void Describe(engine::ClassBuilder<MainMenuManager>& c);

  engine::Ref<engine::GameObject> categories;
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<engine::Button> play, about, exit, sounds, settings, moregames;
  bool langNotChosen = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayHandler();
  void ClearSavedData();
  // The data folder's progress file and the quiz's preferences, in this order.
  static void Wipe();

 private:
  engine::Routine Initialize();
  void ShowButtons();
  int rootSubscription_ = -1;
};

}  // namespace PictureQuiz
