/*
 * Runs a match from the menu buttons: it starts, pauses, restarts and ends one by setting the
 * game's time scale and showing or hiding panels. OnePlayer and TwoPlayer store the mode before
 * BeginMatch, because PlayersController reads it to choose who drives the upper paddle. The other
 * managers are reached through their shared instances, and a missing one is skipped.
 */
#include "air_hockey/menu_manager.hpp"

#include <string>

#include "air_hockey/audio_manager.hpp"
#include "air_hockey/game_values.hpp"
#include "air_hockey/menu_controller.hpp"
#include "air_hockey/players_controller.hpp"
#include "air_hockey/puck_script.hpp"
#include "air_hockey/score_manager.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
void SetTimeScale(double scale) { engine::time().timeScale = scale; }
}  // namespace

void MenuManager::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  engine::run().screen().orientation = engine::ScreenOrientation::Portrait;
}

void MenuManager::OnePlayer() {
  GameValues::IsMultiplayer = false;
  BeginMatch();
}

void MenuManager::TwoPlayer() {
  GameValues::IsMultiplayer = true;
  BeginMatch();
}

void MenuManager::BeginMatch() {
  // Puts the first page back inside the main UI before that is hidden, so a later return home
  // opens on it and not on the players page.
  if (*MenuController::instance) (*MenuController::instance)->MainMenu();
  if (*PlayersController::instance) (*PlayersController::instance)->MultiPlayerClicked();
  if (*AudioManager::instance) (*AudioManager::instance)->playStart();
  StartGame();
}

void MenuManager::SetMultiplayer(bool isOn) { GameValues::IsMultiplayer = isOn; }

void MenuManager::StartGame() {
  SetTimeScale(1);
  // The routine runs on the puck and waits in real time, so its delay does not depend on the time
  // scale.
  if (auto puck = *PuckScript::instance) puck->StartCoroutine(puck->PuckOutOfBounds());
  if (*ScoreManager::instance) (*ScoreManager::instance)->Restart();
  SetShown(mainUI, false);
  SetShown(gameMenu, true);
}

void MenuManager::PauseGame() {
  SetTimeScale(0);
  SetShown(pauseMenu, true);
}

void MenuManager::ResumeGame() {
  SetTimeScale(1);
  SetShown(pauseMenu, false);
}

void MenuManager::ResetMatch() {
  // Time stays stopped when this returns: Home leaves the table still, while Retry starts it again
  // through StartGame.
  SetTimeScale(0);
  if (auto puck = *PuckScript::instance) puck->StartCoroutine(puck->ResetPuck(true));
  if (*ScoreManager::instance) (*ScoreManager::instance)->Restart();
  SetShown(gameOverMenu, false);
}

void MenuManager::Retry() {
  // The reset must come first, since it sets the time scale to 0 and StartGame sets it back to 1.
  ResetMatch();
  StartGame();
}

void MenuManager::Home() { ResetMatch(); }

void MenuManager::GameOver(int score1, int score2) {
  if (player1Score) player1Score->text = std::to_string(score1);
  if (player2Score) player2Score->text = std::to_string(score2);
  // Each side has a winning and a plain image, and one of each pair is shown. A 5 to 3 result
  // shows p1Win and p2 and hides p1 and p2Win.
  const bool firstWins = score1 > score2;
  SetShown(p1, !firstWins);
  SetShown(p1Win, firstWins);
  SetShown(p2, firstWins);
  SetShown(p2Win, !firstWins);
  if (gameOverText) {
    gameOverText->text = firstWins            ? "PLAYER 1 WINS !!!"
                         : *GameValues::IsMultiplayer ? "PLAYER 2 WINS !!!"
                                                      : "COMPUTER WINS !!!";
  }
  SetShown(gameOverMenu, true);
  SetShown(gameMenu, false);
}

void MenuManager::GOOOOAAAAL() { SetShown(scored, true); }

}  // namespace AirHockey
