#pragma once
// What the level state shares with the quiz controller: the current price of each hint and the
// event that hands a category's progress over for saving. The game scene's level state fills the
// prices and raises the event; the controller takes coins by those prices and stores the progress.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/static.hpp"
#include "quiz/content/enums.hpp"
#include "quiz/content/records.hpp"

namespace PictureQuiz {

class LevelStateController {
 public:
  using SaveHandler = std::function<void(const LevelInfo&)>;

  // Entries are overwritten, never removed; a hint never priced costs 0.
  inline static engine::Static<std::map<Hint, int>> hintsCost;
  inline static engine::Static<LevelInfo> infoTosave;

  static int GetHintPrice(Hint hint);

  // `OnDataSave`: handlers by subscription id, called in subscription order.
  static int SubscribeDataSave(SaveHandler handler);
  static void UnsubscribeDataSave(int id);
  // Raises `OnDataSave` with a copy of `infoTosave`.
  static void SaveCurrentGameState();

 private:
  struct Subscriber {
    int id;
    SaveHandler handler;
  };
  inline static engine::Static<std::vector<Subscriber>> onDataSave_;
  inline static engine::Static<int> lastId_;
};

}  // namespace PictureQuiz
