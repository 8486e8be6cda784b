#pragma once
// What the game screen's parts read of the quiz controller: the controller itself (none when the
// scene was opened without the quiz) and the quiz settings (their defaults without it).
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {

inline GameController* Controller() { return GameController::Instance->Get(); }

inline const GameSettings& Settings() {
  static const GameSettings defaults;
  const auto* controller = Controller();
  return controller && controller->gameSettings ? *controller->gameSettings : defaults;
}

}  // namespace PictureQuiz
