// Frame cost of 50 animators among 500 objects: looping states with events that reach a
// behaviour, a bool transition checked every frame, and a trigger fired now and then.
#include <benchmark/benchmark.h>

#include "engine/media/animator.hpp"
#include "engine/testing/test_run.hpp"

namespace {

class Blinker : public engine::Script<Blinker> {
 public:
  int blinks = 0;
  void Blink() { ++blinks; }
  static void Describe(engine::ClassBuilder<Blinker>& c) { c.Name("Blinker").Method("Blink", &Blinker::Blink); }
};

void AddAnimated(engine::GameObject& o) {
  o.AddComponent<Blinker>();
  auto& a = o.AddComponent<engine::Animator>();
  a.AddState({.name = "Idle", .length = 0.5, .loop = true, .events = {{0.1, "Blink"}, {0.3, "Blink"}}});
  a.AddState({.name = "Pop", .length = 0.25, .atEnd = {{"", engine::Vector3{0, 1, 0}}}});
  a.AddParameter({"pop", engine::AnimatorParameterType::Trigger});
  a.AddParameter({"still", engine::AnimatorParameterType::Bool});
  a.AddTransition({.from = "Idle", .to = "Pop", .conditions = {{"pop"}}});
  a.AddTransition({.from = "Pop", .to = "Idle", .exitTime = 1.0});
  a.AddTransition({.to = "Idle", .conditions = {{"still"}}});
}

void AnimatorsFrame(benchmark::State& state) {
  engine::testing::TestRun run;
  std::vector<engine::Ref<engine::Animator>> animators;
  for (int i = 0; i < 500; ++i) {
    auto& o = run->CreateObject("Object" + std::to_string(i));
    if (i % 10 != 0) continue;
    AddAnimated(o);
    animators.emplace_back(o.GetComponent<engine::Animator>());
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
