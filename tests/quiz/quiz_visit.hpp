#pragma once
// A quiz visit as the zone menu starts it: the quiz chosen, its bundle loaded, its menu opened;
// the settings this test changes put back after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"

class QuizVisit : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = AppSettings::Current(); }
  void TearDown() override { AppSettings::Current() = saved_; }

  void Open(AppRun& app, int digit) {
    std::vector<std::string> scenes;
    for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::MenuSceneOf(d));
    for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::GameSceneOf(d));
    if (app->LoadedBundles().empty()) app->AddBundle(std::make_unique<engine::AssetBundle>("quiz", scenes));
    app->prefs().SetInt("lang_chosen", 1);
    app->prefs().SetString("language", PictureQuiz::QuizOfDigit(digit));
    app->LoadScene(quiz::MenuSceneOf(digit));
    app->Frames(1);
  }

  static PictureQuiz::GameController& Controller() { return *PictureQuiz::GameController::Instance->Get(); }
  static PictureQuiz::LoadingManager& Loading() { return *Controller().loadingManager.Get(); }

  void WaitLoaded(AppRun& app, double within = 20) {
    for (double waited = 0; waited < within && !Controller().IsDataReady(); waited += 0.1) app.Wait(0.1);
  }

  using Adjust = std::function<void(PictureQuiz::GameSettings&, PictureQuiz::Category&)>;
  // The universe quiz's built-in content, `category` chosen (and adjusted), its game scene two
  // seconds in.
  void Play(AppRun& app, const std::string& category, const Adjust& adjust = {}) {
    AppSettings::Current().quizContentOnHost = "false";
    Open(app, 1);
    WaitLoaded(app);
    app.Wait(1);
    auto& controller = Controller();
    controller.CurrentCategory = controller.GetCategoryByName(category);
    if (adjust) adjust(*controller.gameSettings, controller.CurrentCategory);
    app->LoadScene(quiz::GameSceneOf(1));
    app.Wait(2);
  }

  AppSettings saved_;
};
