// The elephant's AR item scene as a child meets it: searching for the floor among eight detected
// planes, then placed, spinning and narrating, with the fingers, fading controls and help the
// zones add. The counter is simulated minutes per wall-clock second; the scene must run at least
// 30 of them.
#include <benchmark/benchmark.h>

#include "activities/placement/item_content.hpp"
#include "activities/placement/item_scene.hpp"
#include "activities/placement/simple_object_handler.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/ar_planes.hpp"
#include "zones/item_scene_ui.hpp"

namespace {

void AddRoom() {
  platform::ARWorld::Reset();
  platform::ARWorld::SetCameraPose({{0, 1.5f, 0}, {30, 20, 0}});
  for (int i = 0; i < 8; ++i) {
    const float x = static_cast<float>(i % 4) * 3 - 4.5f, z = static_cast<float>(i / 4) * 3 + 1;
    platform::ARWorld::SetPlane({.name = "plane" + std::to_string(i), .center = {x, -0.02f * i, z},
                                 .width = 2.5f, .depth = 2.5f, .estimated = i == 7});
  }
}

void Report(benchmark::State& state, engine::testing::TestRun& run) {
  const double simulatedMinutes = static_cast<double>(state.iterations()) * run->clock().frameStep / 60;
  state.counters["simulated_min_per_s"] = benchmark::Counter(simulatedMinutes, benchmark::Counter::kIsRate);
}

engine::testing::TestRun& ElephantScene(std::unique_ptr<engine::testing::TestRun>& holder) {
  AddRoom();
  holder = std::make_unique<engine::testing::TestRun>();
  auto& run = *holder;
  auto& root = run->CreateObject("WildAnimalsV1_elephant");
  placement::BuildItemScene(root, *placement::FindItem("elephant"), true);
  zones::AddItemSceneControls(root, true);
  run.Frames(2);
  return run;
}

void ItemSceneSearching(benchmark::State& state) {
  std::unique_ptr<engine::testing::TestRun> holder;
  auto& run = ElephantScene(holder);
  for (auto _ : state) run->Frame();
  Report(state, run);
  platform::ARWorld::Reset();
}
BENCHMARK(ItemSceneSearching);

// Placed, the model spins every frame and the narration plays again each time it ends.
void ItemScenePlacedSpinningNarrating(benchmark::State& state) {
  std::unique_ptr<engine::testing::TestRun> holder;
  auto& run = ElephantScene(holder);
  run->input().BeginTouch(0, {100, 100});
  run.Frames(1);
  run->input().EndTouch(0);
  run.Frames(1);
  auto* viewer = SimpleObjectHandler::instance->Get();
  viewer->RotateObject();
  viewer->ShowInfoKV();
  for (auto _ : state) {
    run->Frame();
    if (!viewer->audioSource[SimpleObjectHandler::kNarration]->isPlaying()) viewer->PlayInfoKV();
  }
  Report(state, run);
  platform::ARWorld::Reset();
}
BENCHMARK(ItemScenePlacedSpinningNarrating);

}  // namespace
