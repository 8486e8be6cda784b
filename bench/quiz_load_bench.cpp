// Loading the universe quiz from its content host until it counts as loaded: from a warm mirror
// with the embedded backend (only the three details bundles are fetched), and cold, every picture
// downloaded, from the backend's HTTP server over loopback through libcurl. Wall-clock per load.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app_run.hpp"
#include "backend/http_server.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"

namespace {

constexpr int kUniverse = 1;
constexpr int kMaxFrames = 60 * 60;

void OpenQuiz(engine::Run& run) {
  if (run.LoadedBundles().empty()) {
    std::vector<std::string> scenes;
    for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::MenuSceneOf(d));
    for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::GameSceneOf(d));
    run.AddBundle(std::make_unique<engine::AssetBundle>("quiz", scenes));
  }
  run.prefs().SetInt("lang_chosen", 1);
  run.prefs().SetString("language", PictureQuiz::QuizOfDigit(kUniverse));
  run.LoadScene(quiz::MenuSceneOf(kUniverse));
}

// Frames until the quiz has loaded; false when it failed or took too long.
bool RunUntilLoaded(engine::Run& run) {
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    run.Frame();
    auto* controller = PictureQuiz::GameController::Instance->Get();
    if (controller && controller->IsDataReady()) return true;
    if (controller && controller->loadingManager && controller->loadingManager->IsError()) return false;
  }
  return false;
}

void LeaveQuiz(engine::Run& run) {
  if (auto* controller = PictureQuiz::GameController::Instance->Get()) run.DestroyImmediate(controller->gameObject());
  run.LoadScene(1);
  run.Frames(2);
}

void QuizLoadWarmMirrorEmbedded(benchmark::State& state) {
  const AppSettings saved = AppSettings::Current();
  AppRun app;
  app.Wait(4);
  OpenQuiz(app.run());
  if (!RunUntilLoaded(app.run())) return state.SkipWithError("the first load failed");
  for (auto _ : state) {
    state.PauseTiming();
    LeaveQuiz(app.run());
    state.ResumeTiming();
    OpenQuiz(app.run());
    if (!RunUntilLoaded(app.run())) return state.SkipWithError("a warm load failed");
  }
  AppSettings::Current() = saved;
}
BENCHMARK(QuizLoadWarmMirrorEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuizLoadColdOverLoopback(benchmark::State& state) {
  const AppSettings saved = AppSettings::Current();
  backend::Backend server;
  backend::HttpServer http(server);
  const std::string base = "http://127.0.0.1:" + std::to_string(http.Start(0));
  AppSettings::UseServer(base);
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<AppRun>(false);
    app->Boot();
    app->run().web().UseCurl(base);
    app->Wait(4);
    state.ResumeTiming();
    OpenQuiz(app->run());
    const bool loaded = RunUntilLoaded(app->run());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
    if (!loaded) return state.SkipWithError("a cold load failed");
  }
  http.Stop();
  AppSettings::Current() = saved;
}
BENCHMARK(QuizLoadColdOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
