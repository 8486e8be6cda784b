/*
 * Counts the goals of both sides, writes each new count to its labels and checks for a win after
 * every goal. The result goes to MenuManager once per match, and Restart makes the next one
 * possible.
 */
#include "air_hockey/score_manager.hpp"

#include <string>

#include "air_hockey/menu_manager.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

namespace {
void Show(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void ScoreManager::Start() {
  if (!engine::ClaimFirst(instance, *this)) engine::run().Destroy(*this);
}

void ScoreManager::IncreaseScore(Score score) {
  if (score == Score::PlayerScore) {
    ++playerScore;
    Show(playerTxt, playerScore);
    Show(plyrTxt, playerScore);
  } else {
    ++aiScore;
    Show(aiText, aiScore);
    Show(aiTxt, aiScore);
  }
  CheckWin();
}

void ScoreManager::CheckWin() {
  // Testing for equality is enough because scores rise by one and are checked each time. The flag
  // keeps later goals from reporting the result again.
  if (resultShown_ || (aiScore != kWinningScore && playerScore != kWinningScore)) return;
  resultShown_ = true;
  if (*MenuManager::instance) (*MenuManager::instance)->GameOver(playerScore, aiScore);
}

void ScoreManager::Restart() {
  aiScore = playerScore = 0;
  Show(aiTxt, 0);
  Show(plyrTxt, 0);
  // Without this the next match would never show its result.
  resultShown_ = false;
}

}  // namespace AirHockey
