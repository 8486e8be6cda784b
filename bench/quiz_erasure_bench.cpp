// The erasure mode's frame cost: a 2 s stroke (120 frames at 60 frames/s) across a 960 × 960
// picture with the quiz's 50-pixel pen, each frame a segment of the finger's path. The mask work
// must stay within 1 ms a frame, and memory flat across strokes (the flakes come from a pool).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "memory_probe.hpp"
#include "quiz/game/erasure_manager.hpp"
#include "quiz/reveal_fixture.hpp"

namespace {

constexpr int kStrokeFrames = 120;

void QuizErasureStrokeFrames(benchmark::State& state) {
  engine::testing::TestRun t;
  reveal_fixture::GameScreen screen(t.run());
  screen.host->coins = 1 << 30;
  screen.settings.huskFrequnecy = 10;
  auto& manager = screen.picture->AddComponent<PictureQuiz::ErasureManager>();
  manager.OnStart(screen.host, screen.settings);
  t.Frames(2);
  auto& input = t->input();
  double worstFrame = 0, frames = 0, total = 0;
  long rssAfterFirst = 0;
  int strokes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every stroke uncovers new area: the mask starts covered again.
    auto mask = manager.maskTexture->GetRawTextureData();
    std::fill(mask.begin(), mask.end(), std::uint8_t{0});
    manager.tempPoint = {};
    // A diagonal across the picture, the scratch point one unit above the finger.
    const engine::Vector2 from{-2.4f, -2.4f}, to{2.4f, 1.4f};
    input.BeginTouch(0, screen.ScreenOf(from));
    t.Frames(1);
    state.ResumeTiming();
    for (int i = 1; i <= kStrokeFrames; ++i) {
      const float f = static_cast<float>(i) / kStrokeFrames;
      input.MoveTouch(0, screen.ScreenOf({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}));
      const auto start = std::chrono::steady_clock::now();
      t.Frames(1);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      worstFrame = std::max(worstFrame, seconds);
      total += seconds;
      ++frames;
    }
    state.PauseTiming();
    input.EndTouch(0);
    t.Frames(60);  // the flakes go back to the pool
    if (++strokes == 1) rssAfterFirst = bench::StatusKb("VmRSS");
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = total / frames * 1e3;
  state.counters["worst_frame_ms"] = worstFrame * 1e3;
  state.counters["rss_growth_kB"] = static_cast<double>(bench::StatusKb("VmRSS") - rssAfterFirst);
  state.counters["flakes_made"] = static_cast<double>(PictureQuiz::ErasureManager::huskPool->size());
  state.counters["paid_steps"] = manager.stepsPaid;
}
BENCHMARK(QuizErasureStrokeFrames)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
