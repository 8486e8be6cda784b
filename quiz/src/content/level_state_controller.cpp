/*
 * Looks up hint prices and hands the current level's progress to the subscribers of the save
 * event.
 */
#include "quiz/content/level_state_controller.hpp"

#include <algorithm>

namespace PictureQuiz {

int LevelStateController::GetHintPrice(Hint hint) {
  const auto found = hintsCost->find(hint);
  return found == hintsCost->end() ? 0 : found->second;
}

int LevelStateController::SubscribeDataSave(SaveHandler handler) {
  // Ids count up and are not reused, so an old id can't remove a later subscriber.
  const int id = ++*lastId_;
  onDataSave_->push_back({id, std::move(handler)});
  return id;
}

void LevelStateController::UnsubscribeDataSave(int id) {
  std::erase_if(*onDataSave_, [id](const Subscriber& s) { return s.id == id; });
}

void LevelStateController::SaveCurrentGameState() {
  const LevelInfo copy = *infoTosave;
  // A handler may unsubscribe while the event runs: call a snapshot.
  const auto subscribers = *onDataSave_;
  for (const Subscriber& s : subscribers) s.handler(copy);
}

}  // namespace PictureQuiz
