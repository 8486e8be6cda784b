/*
 * Declares the script that holds the match's panels, win markers and score texts, with calls to
 * choose the mode, start, pause, resume, retry and leave. Other code can reach it through the
 * shared instance, or by the method names that Describe registers.
 */
#pragma once
// The match's panels: start, pause, result, retry and home.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

namespace AirHockey {

class MenuManager : public engine::Script<MenuManager> {
 public:
  inline static engine::Static<engine::Ref<MenuManager>> instance;

  engine::Ref<engine::GameObject> pauseMenu, gameMenu, gameOverMenu, mainUI;
  engine::Ref<engine::GameObject> scored;  // the goal banner
  engine::Ref<engine::GameObject> p1, p1Win, p2, p2Win;
  engine::Ref<engine::Text> player1Score, player2Score, gameOverText;

  void Start() override;

  void OnePlayer();
  void TwoPlayer();
  void SetMultiplayer(bool isOn);
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void Retry();
  void Home();

  void GameOver(int score1, int score2);
  void GOOOOAAAAL();

  // Start is left out because it is an override. A renamed method needs its string here kept in
  // step with whatever looks it up by name.
  static void Describe(engine::ClassBuilder<MenuManager>& c) {
    c.Name("MenuManager")
        .Method("OnePlayer", &MenuManager::OnePlayer)
        .Method("TwoPlayer", &MenuManager::TwoPlayer)
        .Method("SetMultiplayer", &MenuManager::SetMultiplayer)
        .Method("StartGame", &MenuManager::StartGame)
        .Method("PauseGame", &MenuManager::PauseGame)
        .Method("ResumeGame", &MenuManager::ResumeGame)
        .Method("Retry", &MenuManager::Retry)
        .Method("Home", &MenuManager::Home)
        .Method("GameOver", &MenuManager::GameOver)
        .Method("GOOOOAAAAL", &MenuManager::GOOOOAAAAL);
  }

 private:
  // These two are neither public nor registered, so outside code begins or resets a match through
  // the calls above.
  void BeginMatch();
  void ResetMatch();
};

}  // namespace AirHockey
