// Fingers on many placed objects and a long video: 50 touched objects under a two-finger pinch
// (one simulated minute an iteration), and the how-to video screen playing a 10-minute clip with
// its soundtrack to its end (ten simulated minutes an iteration).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/media/audio.hpp"
#include "engine/media/video_player.hpp"
#include "engine/testing/test_run.hpp"
#include "shell/video_canvas.hpp"
#include "zones/touch_controller.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr double kClipSeconds = 600;

void FiftyTouchedObjectsUnderAPinch(benchmark::State& state) {
  engine::testing::TestRun t;
  for (int i = 0; i < 50; ++i) {
    auto& object = t->activeScene()->CreateObject("Model" + std::to_string(i));
    object.transform().SetLocalPosition({static_cast<float>(i % 10) - 5.f, static_cast<float>(i / 10), 0});
    object.AddComponent<TouchController>();
  }
  auto& input = t->input();
  input.BeginTouch(0, {400, 960});
  input.BeginTouch(1, {680, 960});
  t.Frames(1);
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i, ++frame) {
      const float apart = static_cast<float>(frame % 60) - 30.f;  // out and in again, a second each way
      input.MoveTouch(0, {400 - apart, 960});
      input.MoveTouch(1, {680 + apart, 960});
      t.Frames(1);
    }
  }
  state.counters["sim_minutes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FiftyTouchedObjectsUnderAPinch)->Unit(benchmark::kMillisecond);

void ATenMinuteClipToItsEnd(benchmark::State& state) {
  engine::testing::TestRun t;
  auto& object = t->activeScene()->CreateObject("VideoCanvas");
  object.SetActive(false);
  auto& player = object.AddComponent<engine::VideoPlayer>();
  player.clip = engine::MakeVideoClip("Long", kClipSeconds, 0.5);
  object.AddComponent<engine::AudioSource>().clip = engine::MakeClip("LongSound", kClipSeconds);
  auto& canvas = object.AddComponent<VideoCanvas>();
  canvas.videoPlayer = &player;
  int ends = 0;
  player.AddLoopPointReached([&ends](engine::VideoPlayer&) { ++ends; });
  object.SetActive(true);
  t.Wait(1);
  for (auto _ : state) {
    const int before = ends;
    canvas.Replay();
    while (ends == before) t.Frames(1);
  }
  state.counters["sim_minutes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kClipSeconds / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(ATenMinuteClipToItsEnd)->Unit(benchmark::kMillisecond);

}  // namespace
