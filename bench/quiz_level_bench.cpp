// One letter level of the universe quiz played on the simulated clock: the game scene loads, the
// board is dealt, the answer is typed tile by tile with a pause between taps, and the result popup
// opens. The figure is simulated seconds per wall-clock second (the level must run at 20 or more).
#include <benchmark/benchmark.h>

#include <cctype>
#include <memory>
#include <string>

#include "app_run.hpp"
#include "quiz_open.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"

namespace {

constexpr int kUniverse = 1;
constexpr double kTapPause = 0.3;

bool OpenQuiz(AppRun& app) {
  OpenQuizMenu(app, kUniverse);
  for (int waited = 0; waited < 200; ++waited) {
    app.Wait(0.1);
    auto* controller = PictureQuiz::GameController::Instance->Get();
    if (controller && controller->IsDataReady()) return true;
  }
  return false;
}

// Plays level 1 of the default category; the simulated seconds it took, or -1 when it did not end.
double PlayLevel(AppRun& app) {
  using State = PictureQuiz::LevelStateController;
  auto& controller = *PictureQuiz::GameController::Instance->Get();
  controller.CurrentCategory = controller.GetCategoryByName("universe_default");
  controller.ReloadDirectory();  // level 1 again at each play
  controller.CurrentCategory = controller.GetCategoryByName("universe_default");
  const double start = app->clock().time;
  app->LoadScene(quiz::GameSceneOf(kUniverse));
  app.Wait(0.1);
  while (*State::isPaused && app->clock().time - start < 10) app.Wait(0.1);
  auto* screen = PictureQuiz::LevelFrontendController::Instance->Get();
  if (!screen) return -1;
  for (char c : *State::rightAnswerNoSpaces) {
    const std::string wanted(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    for (auto& ref : screen->letterList) {
      auto* tile = ref.Get();
      const auto* button = tile ? tile->gameObject().GetComponent<engine::Button>() : nullptr;
      if (!button || !button->interactable || tile->letter() != wanted) continue;
      tile->OnClick();
      break;
    }
    app.Wait(kTapPause);
  }
  app.Wait(1);
  return *PictureQuiz::LevelFrontendController::levelCompleted ? app->clock().time - start : -1;
}

void QuizLetterLevel(benchmark::State& state) {
  const AppSettings saved = AppSettings::Current();
  AppSettings::Current().quizContentOnHost = "false";
  {
    AppRun app;
    app.Wait(4);
    if (!OpenQuiz(app)) return state.SkipWithError("the quiz did not load");
    double simulated = 0;
    for (auto _ : state) {
      const double seconds = PlayLevel(app);
      if (seconds < 0) return state.SkipWithError("the level did not end");
      simulated += seconds;
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  }
  AppSettings::Current() = saved;
}
BENCHMARK(QuizLetterLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
