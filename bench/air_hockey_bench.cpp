// A running air hockey match against the computer: the puck, both paddles (the lower one held by a
// finger that sweeps across its half) and the walls, one simulated minute per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "air_hockey/scene.hpp"
#include "engine/scene/camera.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

std::shared_ptr<engine::BuildList> Table() {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, AirHockey::kSceneName, AirHockey::BuildScene);
  return build;
}

void Press(engine::Run& run, const char* path) {
  if (auto* object = run.Find(path)) object->GetComponent<engine::Button>()->Press();
  run.Frame();
}

// Where the finger is at frame `n`: a slow figure across the lower half.
engine::Vector2 Sweep(int n) {
  const float t = static_cast<float>(n) / 60.f;
  return {540 + 380 * std::sin(1.3f * t), 420 + 300 * std::sin(0.7f * t)};
}

void AirHockeyMatchMinute(benchmark::State& state) {
  engine::testing::TestRun t(Table());
  auto& run = t.run();
  run.Frame();
  Press(run, "Canvas/mainUI/PlayButton");
  Press(run, "Canvas/mainUI/secondMenu/OnePlayerButton");
  t.Wait(1.5);
  auto& input = run.input();
  input.BeginTouch(0, {540, 300});  // on the lower paddle
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i, ++frame) {
      input.MoveTouch(0, Sweep(frame));
      run.Frame();
    }
  }
  if (!run.Find("Puck")) state.SkipWithError("the puck is gone");
  state.counters["sim_minutes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(AirHockeyMatchMinute)->Unit(benchmark::kMillisecond);

}  // namespace
