// One frame of a busy scene as the app's screens will be: 500 objects, of them 230 sprites (20
// listening for the camera's view), 50 animators, 20 playing audio sources and a canvas of 200
// elements under a canvas group, beside today's main menu frame (main_menu_bench.cpp).
#include <benchmark/benchmark.h>

#include "scene_objects.hpp"
#include "engine/media/audio.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"

namespace {

void AddCanvas(engine::Scene& scene, int elements) {
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::CanvasGroup>();
  for (int i = 0; i < elements; ++i) {
    auto& element = scene.CreateObject("Element" + std::to_string(i), canvas);
    element.AddComponent<engine::RectShape>().sizeDelta = {100, 40};
    element.AddComponent<engine::Image>();
    if (i % 2 == 0) element.AddComponent<engine::Text>().text = "label";
    if (i % 4 == 0) element.AddComponent<engine::Button>();
  }
}

void BusySceneFrame(benchmark::State& state) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  bench::AddOrthographicCamera(scene);
  const auto sprite = bench::PlainSprite();
  std::vector<engine::Ref<engine::Animator>> animators;
  for (int i = 0; i < 298; ++i) {  // with the camera, the canvas root and its 200 elements: 500
    auto& object = scene.CreateObject("Object" + std::to_string(i));
    object.transform().SetLocalPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 0});
    if (i < 230) object.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    if (i % 12 == 0 && i < 230) object.AddComponent<bench::Lookout>();
    if (i % 6 == 1) animators.emplace_back(&bench::AddAnimated(object));
    if (i % 15 == 2) {
      auto& source = object.AddComponent<engine::AudioSource>();
      source.clip = engine::MakeClip("Loop" + std::to_string(i), 2.5);
      source.loop = true;
      source.Play();
    }
  }
  AddCanvas(scene, 200);
  run.Frames(2);
  state.counters["animators"] = static_cast<double>(animators.size());
  std::size_t frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (auto& a : animators) a->SetTrigger("pop");
    run->Frame();
  }
}
BENCHMARK(BusySceneFrame);

}  // namespace
