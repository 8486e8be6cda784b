// The puzzles' hot paths: the pipe trace over a 6 x 6 board (it reruns after every turn), a
// 4 x 4 sliding board built and mixed to its first move, and a pipe level played to its solve
// and on while the loose tiles fall.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/layouts.hpp"
#include "pipes/progress.hpp"
#include "pipes/scenes.hpp"
#include "sliding/scenes.hpp"
#include "sliding/st_puzzle_display.hpp"
#include "sliding/st_ui_handler.hpp"

namespace {

std::shared_ptr<engine::BuildList> PipeLevels() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, pipes::kHomeScene, pipes::BuildHomeScene);
  pipes::AddScenes(*build);
  return build;
}

void Open(engine::testing::TestRun& t, const std::string& scene) {
  t.run().Frame();
  t.run().LoadScene(scene);
  t.Frames(2);
  t.Wait(1);  // the tiles popped in
}

void PipeTrace6x6(benchmark::State& state) {
  engine::testing::TestRun t(PipeLevels());
  Open(t, pipes::LevelKey("LP", 3, 1));
  auto& manager = **pipes::GameManager::instance;
  for (auto _ : state) manager.FinishMove();
  if (manager.graph.size() != 6) state.SkipWithError("not a 6 x 6 board");
  state.counters["traces_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PipeTrace6x6);

// Wall time from enabling the board to the end of its mix (2 s of waiting, then 320 taps 0.02 s
// apart), at a frame step of 20 ms so that each of the mix's waits is one frame.
void SlidingBoard4x4BuiltAndMixed(benchmark::State& state) {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, std::string(PuzzleImage::kStageScene2), [](engine::Scene& s) { PuzzleImage::BuildScene(s, "QuitGame"); });
  engine::testing::TestRun t(build);
  auto& run = t.run();
  run.clock().frameStep = 0.02;
  run.Frame();
  auto& handler = *run.FindObjectOfType<PuzzleImage::ST_UIHandler>();
  auto& entry = *handler.playButtons[3];
  auto* board = entry.transform().Find("PuzzleDisplay")->gameObject().GetComponent<PuzzleImage::ST_PuzzleDisplay>();
  const double mixSeconds = 2 + 16 * PuzzleImage::ST_PuzzleDisplay::kMixPasses * 0.02 + 0.1;
  for (auto _ : state) {
    entry.SetActive(true);
    const double until = run.clock().time + mixSeconds;
    while (run.clock().time < until) run.Frame();
    state.PauseTiming();
    entry.SetActive(false);
    run.Frame();
    state.ResumeTiming();
  }
  if (board->Width != 4) state.SkipWithError("not a 4 x 4 board");
}
BENCHMARK(SlidingBoard4x4BuiltAndMixed)->Unit(benchmark::kMillisecond);

// A 4 x 4 level: its solution tapped, then a simulated minute of play with the loose tiles falling.
void PipeLevelPlayedToItsSolve(benchmark::State& state) {
  engine::testing::TestRun t(PipeLevels());
  const auto layout = pipes::GenerateLayout(1, 1);
  bool solved = true;
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Open(t, "Level1");
    state.ResumeTiming();
    auto& run = t.run();
    const double start = run.clock().time;
    for (const auto& tile : layout.tiles) {
      auto* object = run.Find("Tiles/Tile_" + std::to_string(tile.column) + "_" + std::to_string(tile.row));
      for (int k = 0; k < tile.solvingTaps; ++k) {
        const auto screen = engine::Camera::main()->WorldToScreenPoint(object->transform().position());
        run.input().BeginTouch(0, {screen.x, screen.y});
        run.Frame();
        run.input().EndTouch(0);
        t.Wait(0.2);
      }
    }
    t.Wait(60);
    simulated += run.clock().time - start;
    solved = solved && (*pipes::GameManager::instance)->levelCompleted();
  }
  if (!solved) state.SkipWithError("the level was not solved");
  state.counters["sim_minutes_per_s"] = benchmark::Counter(simulated / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(PipeLevelPlayedToItsSolve)->Unit(benchmark::kMillisecond);

}  // namespace
