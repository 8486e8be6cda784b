// What a transform's world queries and turns cost, eight levels down a turned, scaled hierarchy:
// every query works up through the parents' Euler angles.
#include <benchmark/benchmark.h>

#include "engine/testing/test_run.hpp"

namespace {

constexpr int kDepth = 8;

engine::Transform& Chain(engine::testing::TestRun& run) {
  engine::Transform* parent = nullptr;
  for (int level = 0; level < kDepth; ++level) {
    auto& t = run->CreateObject("Level" + std::to_string(level)).transform();
    if (parent) t.SetParent(parent);
    t.SetLocalPosition({1, 0.5f, 0});
    t.SetLocalEulerAngles({10.f * static_cast<float>(level), 20, 5});
    t.SetLocalScale({1.1f, 0.9f, 1});
    parent = &t;
  }
  return *parent;
}

void WorldPositionAndRotation(benchmark::State& state) {
  engine::testing::TestRun run;
  engine::Transform& leaf = Chain(run);
  for (auto _ : state) {
    benchmark::DoNotOptimize(leaf.position());
    benchmark::DoNotOptimize(leaf.rotation());
  }
}
BENCHMARK(WorldPositionAndRotation);

void TurnAndLook(benchmark::State& state) {
  engine::testing::TestRun run;
  engine::Transform& leaf = Chain(run);
  for (auto _ : state) {
    leaf.Rotate({0, 1, 0}, 3, engine::Space::World);
    leaf.Translate({0, 0, 0.01f});
    leaf.LookAt({5, 5, 5});
  }
}
BENCHMARK(TurnAndLook);

}  // namespace
