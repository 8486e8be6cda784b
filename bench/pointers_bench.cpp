// What fingers and sound cost a frame: a finger sliding over 200 colliders (a pick through the main
// camera each frame), a held finger on a canvas of 200 elements, a grid of 200 children laid out,
// and 20 audio sources read.
#include <benchmark/benchmark.h>

#include "engine/physics2d/physics2d.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/ui.hpp"

namespace {

// Each benchmark builds its scene once, in a run of its own, and then repeats a single step: the
// first two time a whole frame, the last only the grid's Apply. The camera serves the sliding
// finger alone; it stands at z = -10, clear of the tiles at z 0 to 2.
void AddCamera(engine::Run& run) {
  auto& camera = run.activeScene()->CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographic = true;
}

void FrameWithAFingerSlidingOverColliders(benchmark::State& state) {
  engine::testing::TestRun run;
  AddCamera(run.run());
  for (int i = 0; i < 200; ++i) {
    auto& tile = run->activeScene()->CreateObject("Tile" + std::to_string(i));
    // Twenty columns by ten rows, with depth cycling through three values: tile 47 is in column 7,
    // row 2, at (-0.75, -3, 2).
    tile.transform().SetLocalPosition({static_cast<float>(i % 20) * 0.25f - 2.5f, static_cast<float>(i / 20) - 5.f,
                                      static_cast<float>(i % 3)});
    tile.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.8f});
    tile.AddComponent<engine::EventTrigger>();
  }
  // The touch begins in an untimed frame, so the loop measures only a finger already down.
  run->input().BeginTouch(0, {540, 960});
  run.Frames(1);
  float x = 0;
  for (auto _ : state) {
    // The finger steps 7 pixels a frame up to 1001 and then restarts at 0, a cycle of 144
    // positions.
    x = x > 1000 ? 0 : x + 7;
    run->input().MoveTouch(0, {x, 960});
    run->Frame();
  }
}
BENCHMARK(FrameWithAFingerSlidingOverColliders);

void FrameWithAFingerHeldOnACanvas(benchmark::State& state) {
  engine::testing::TestRun run;
  auto& canvas = run->activeScene()->CreateObject("Canvas");
  engine::GameObject* element = nullptr;
  for (int i = 0; i < 200; ++i) {
    element = &run->activeScene()->CreateObject("Element" + std::to_string(i), canvas);
    element->AddComponent<engine::Button>();
  }
  for (int i = 0; i < 20; ++i) {
    auto& source = run->activeScene()->CreateObject("Source" + std::to_string(i)).AddComponent<engine::AudioSource>();
    source.clip = engine::MakeClip("clip", 2);
    source.loop = i % 2 == 0;
    source.Play();
  }
  // The last element made is pressed directly through the event system and not released, so every
  // timed frame has a held finger.
  run->eventSystem().Press(0, *element);
  for (auto _ : state) run->Frame();
}
BENCHMARK(FrameWithAFingerHeldOnACanvas);

void GridOf200LaidOut(benchmark::State& state) {
  engine::testing::TestRun run;
  auto& board = run->activeScene()->CreateObject("Board");
  board.AddComponent<engine::RectShape>().sizeDelta = {1000, 2000};
  auto& grid = board.AddComponent<engine::GridLayoutGroup>();
  for (int i = 0; i < 200; ++i) run->activeScene()->CreateObject("Cell" + std::to_string(i), board);
  // The children do not change between calls, so this is the cost of repeating the same layout.
  for (auto _ : state) grid.Apply();
}
BENCHMARK(GridOf200LaidOut);

}  // namespace
