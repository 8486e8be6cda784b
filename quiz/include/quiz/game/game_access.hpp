#pragma once
// What the game screen's parts read of the quiz controller: the controller itself (none when the
// scene was opened without the quiz) and the quiz settings (their defaults without it).
#include <memory>
#include <string>

#include "quiz/content/game_controller.hpp"
#include "quiz/menus/sounds_controller.hpp"

namespace PictureQuiz {

inline GameController* Controller() { return GameController::Instance->Get(); }

inline const GameSettings& Settings() {
  static const GameSettings defaults;
  const auto* controller = Controller();
  return controller && controller->gameSettings ? *controller->gameSettings : defaults;
}

// A quiz sound at `volume` (Utils::PlaySound plays at full volume).
inline void PlayAt(const std::string& name, float volume) {
  if (auto* sounds = SoundsController::instance->Get()) sounds->PlaySound(name, volume);
}

// The name an image shows for picture `part` (0 the first) of `level`: the picture's own, or, for
// a picture decoded without one, its place in the content ("universe_four/1_2"), given to it.
inline std::string PictureName(const std::shared_ptr<Picture>& picture, const Level& level, std::size_t part = 0) {
  if (!picture) return "";
  if (picture->name.empty()) {
    std::string place;
    for (const auto& parent : level.parents) place += parent + "/";
    picture->name = place + std::to_string(level.index) + (part > 0 ? "_" + std::to_string(part + 1) : "");
  }
  return picture->name;
}

}  // namespace PictureQuiz
