// The quiz menu's drawing costs: a list of twelve categories each showing its last solved level
// as four pictures combined into one icon, and combining four pictures on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app_run.hpp"
#include "quiz_open.hpp"
#include "engine/media/texture_scale.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/menus/category_selection.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"

namespace {

// Times two levels of the same drawing work: a category list redrawn in a running app, and the
// combining of four pictures without the app around it. The first borrows a loaded category and
// shows twelve copies of it; the second makes plain coloured squares, so it needs no quiz content.
constexpr int kUniverse = 1;
constexpr int kCategories = 12;

std::shared_ptr<PictureQuiz::Picture> Solid(engine::Color color, int side) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  texture->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(side * side), color));
  return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(side), static_cast<float>(side)}, {0.5f, 0.5f});
}

void QuizMenuDrawTwelveCategories(benchmark::State& state) {
  const AppSettings saved = AppSettings::Current();
  // Changed before the app is built. The settings are shared by the whole process, so the saved
  // copy goes back at the end for the benchmarks that follow.
  AppSettings::Current().quizContentOnHost = "false";
  AppRun app;
  app.Wait(4);
  OpenQuizMenu(app, kUniverse);
  app.Wait(3);
  auto* controller = PictureQuiz::GameController::Instance->Get();
  auto* panel = app->Find("Canvas/categories");
  if (!controller || !controller->IsDataReady() || !panel) return state.SkipWithError("the quiz did not load");
  auto& list = *panel->GetComponent<PictureQuiz::CategorySelection>();
  // Twelve four-pictures categories, each with its first level solved.
  PictureQuiz::Category four = controller->GetCategoryByName("universe_four");
  four.isUnlocked = true;
  // front() needs the category to have at least one level.
  four.previousLevel = four.Levels.front();
  std::vector<PictureQuiz::CategorySelector> nodes;
  for (int i = 0; i < kCategories; ++i) {
    // Each entry owns a separate copy, so the folder names four_0 to four_11 stay distinct.
    auto copy = std::make_shared<PictureQuiz::Category>(four);
    copy->folderName = "four_" + std::to_string(i);
    nodes.push_back({copy, 0});
  }
  for (auto _ : state) {
    list.DrawSelectors(nodes, 0);
    state.PauseTiming();
    // Without a frame between draws the old buttons would pile up; it runs with the timer paused
    // to keep its cost out of the figure.
    app->Frames(1);  // the previous buttons go
    state.ResumeTiming();
  }
  AppSettings::Current() = saved;
}
BENCHMARK(QuizMenuDrawTwelveCategories)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuizCombineFourPictures(benchmark::State& state) {
  engine::testing::TestRun t;
  // The third picture is larger than the others, so unequal sizes are part of the work measured.
  const std::vector<std::shared_ptr<PictureQuiz::Picture>> sprites = {
      Solid({1, 0, 0, 1}, 180), Solid({0, 1, 0, 1}, 180), Solid({0, 0, 1, 1}, 240), Solid({1, 1, 1, 1}, 180)};
  for (auto _ : state) benchmark::DoNotOptimize(PictureQuiz::Utils::CombineFourPictures(sprites));
  // One item is one combined icon, not one source picture.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(QuizCombineFourPictures)->Unit(benchmark::kMillisecond);

}  // namespace
