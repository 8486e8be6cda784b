// What the headless screen adds to a frame: 300 sprites, 50 of them on objects whose behaviour
// listens for entering and leaving the view, moving across one orthographic camera's view.
#include <benchmark/benchmark.h>

#include "engine/media/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"

namespace {

class Lookout : public engine::Script<Lookout> {
 public:
  static void Describe(engine::ClassBuilder<Lookout>& c) { c.Name("Lookout"); }
  int seen = 0;
  void Update() override { transform().localPosition.x += 0.05f; }
  void OnBecameVisible() override { ++seen; }
  void OnBecameInvisible() override { --seen; }
};

void SpritesInView(benchmark::State& state) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  auto& camera = scene.CreateObject("Camera");
  camera.transform().localPosition = {0, 0, -10};
  camera.AddComponent<engine::Camera>().orthographic = true;
  const auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(64, 64), {0, 0, 64, 64}, {0.5f, 0.5f});
  auto& layer = scene.CreateObject("Layer");
  for (int i = 0; i < state.range(0); ++i) {
    auto& object = scene.CreateObject("Sprite" + std::to_string(i), layer);
    object.transform().localPosition = {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 0};
    object.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    if (i % 6 == 0) object.AddComponent<Lookout>();
  }
  run.Frames(2);
  for (auto _ : state) run->Frame();
}
BENCHMARK(SpritesInView)->Arg(0)->Arg(300);

}  // namespace
