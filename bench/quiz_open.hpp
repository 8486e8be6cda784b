#pragma once
// A quiz visit for the benchmarks: the quiz's bundle loaded (its eight scenes), quiz `digit`
// chosen and its menu scene opened, as the zone menu opens it.
#include <memory>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/quiz_language.hpp"

inline void OpenQuizMenu(AppRun& app, int digit) {
  std::vector<std::string> scenes;
  for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::MenuSceneOf(d));
  for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::GameSceneOf(d));
  app->AddBundle(std::make_unique<engine::AssetBundle>("quiz", scenes));
  app->prefs().SetInt("lang_chosen", 1);
  app->prefs().SetString("language", PictureQuiz::QuizOfDigit(digit));
  app->LoadScene(quiz::MenuSceneOf(digit));
}
