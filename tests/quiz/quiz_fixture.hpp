#pragma once
// A quiz controller that is there without loading anything: its texts, category and settings set
// by the test, for the rules that read them.
#include <memory>

#include "engine/testing/test_run.hpp"
#include "quiz/content/game_controller.hpp"

class QuizControllerFixture {
 public:
  QuizControllerFixture() {
    auto& object = t->CreateObject("GameController");
    object.SetActive(false);  // never wakes, so nothing loads
    controller = &object.AddComponent<PictureQuiz::GameController>();
    *PictureQuiz::GameController::Instance = engine::Ref<PictureQuiz::GameController>(*controller);
    controller->LocalizedText.emplace();
  }

  void SetText(PictureQuiz::LocalizationItemType key, std::string text) { (*controller->LocalizedText)[key] = std::move(text); }

  engine::testing::TestRun t;
  PictureQuiz::GameController* controller = nullptr;  // valid for the test's life
};
