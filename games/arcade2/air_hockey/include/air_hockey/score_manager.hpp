#pragma once
// Goals of both sides, on the screen and on the table, and the end of a match at five.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace AirHockey {

class ScoreManager : public engine::Script<ScoreManager> {
 public:
  enum class Score { AiScore = 0, PlayerScore = 1 };
  static constexpr int kWinningScore = 5;

  inline static engine::Static<engine::Ref<ScoreManager>> instance;

  engine::Ref<engine::Text> aiText, playerTxt;  // on the screen
  engine::Ref<engine::Text> aiTxt, plyrTxt;     // on the table
  int aiScore = 0, playerScore = 0;

  void Start() override;

  void IncreaseScore(Score score);
  void CheckWin();
  void Restart();

  static void Describe(engine::ClassBuilder<ScoreManager>& c) {
    c.Name("ScoreManager").Method("CheckWin", &ScoreManager::CheckWin).Method("Restart", &ScoreManager::Restart);
  }

 private:
  // A match shows one result: goals after it (the table keeps running) change no result.
  bool resultShown_ = false;
};

}  // namespace AirHockey
