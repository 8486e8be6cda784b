#pragma once
// The two result popups of a finished level: `WinPopup` (picture, answer, coin result, fireworks
// or rain) and the plainer `SimpleWinPopup`. Their continue buttons carry the level flow on
// (`Utils.OnLevelComplete`).
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace PictureQuiz {

class WinPopup : public engine::Script<WinPopup> {
 public:
  static void Describe(engine::ClassBuilder<WinPopup>& c) { c.Name("WinPopup"); }

  engine::Ref<engine::Image> image;
  std::string loseman;  // sprite of the character of a lost level
  engine::Ref<engine::Button> continueButton, descriptionButton;
  engine::Ref<engine::Text> answer, cost;
  engine::Ref<engine::GameObject> mainTransform, wincanvas, descriptionPopup, noImageBack, fireworksCanvas;
  std::string firework;

  void Awake() override;
  void Start() override;

 private:
  void Init();
  engine::Routine Fireworks();
};

class SimpleWinPopup : public engine::Script<SimpleWinPopup> {
 public:
  static void Describe(engine::ClassBuilder<SimpleWinPopup>& c) { c.Name("SimpleWinPopup"); }

  engine::Ref<engine::Text> answer, cost;
  engine::Ref<engine::Button> continueButton, description;
  engine::Ref<engine::GameObject> actions, descriptionPopup;
  bool isDescription = false;

  void Awake() override;
};

}  // namespace PictureQuiz
