// Frame cost of 50 animators among 500 objects: looping states with events that reach a
// behaviour, a bool transition checked every frame, and a trigger fired now and then.
#include <benchmark/benchmark.h>

#include "scene_objects.hpp"
#include "engine/media/animator.hpp"
#include "engine/testing/test_run.hpp"

namespace {

void AnimatorsFrame(benchmark::State& state) {
  engine::testing::TestRun run;
  std::vector<engine::Ref<engine::Animator>> animators;
  for (int i = 0; i < 500; ++i) {
    auto& o = run->CreateObject("Object" + std::to_string(i));
    if (i % 10 != 0) continue;
    animators.emplace_back(&bench::AddAnimated(o));
  }
  run.Frames(2);
  std::size_t frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (auto& a : animators) a->SetTrigger("pop");
    run->Frame();
  }
}
BENCHMARK(AnimatorsFrame);

}  // namespace
