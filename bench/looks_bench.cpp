// What the headless screen adds to a frame: 300 sprites, 50 of them on objects whose behaviour
// listens for entering and leaving the view, moving across one orthographic camera's view.
#include <benchmark/benchmark.h>

#include "scene_objects.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_run.hpp"

namespace {

void SpritesInView(benchmark::State& state) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  bench::AddOrthographicCamera(scene);
  const auto sprite = bench::PlainSprite();
  auto& layer = scene.CreateObject("Layer");
  for (int i = 0; i < state.range(0); ++i) {
    auto& object = scene.CreateObject("Sprite" + std::to_string(i), layer);
    object.transform().SetLocalPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 0});
    object.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    if (i % 6 == 0) object.AddComponent<bench::Lookout>();
  }
  run.Frames(2);
  for (auto _ : state) run->Frame();
}
BENCHMARK(SpritesInView)->Arg(0)->Arg(300);

}  // namespace
