// What a 2-D level costs: a platformer's rays over a level of 600 colliders, with a platform that
// moves between one rider's casts and the next, and a shooter's 200 ships moved by their
// transforms beside 400 pooled, inactive ones, one simulated minute per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/testing/test_run.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

engine::BoxCollider2D& Block(engine::testing::TestRun& t, const std::string& name, engine::Vector2 at) {
  auto& o = t->CreateObject(name);
  o.transform().SetLocalPosition({at.x, at.y, 0});
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize({0.9f, 0.9f});
  return box;
}

// 600 blocks in a 30 × 20 grid, ten of them platforms; ten riders cast ten rays each a frame,
// a platform moving before each rider's casts.
void LevelRaysPerFrame(benchmark::State& state) {
  engine::testing::TestRun t;
  std::vector<engine::Transform*> platforms;
  for (int i = 0; i < 600; ++i) {
    auto& box = Block(t, "Block" + std::to_string(i), {static_cast<float>(i % 30) * 2, static_cast<float>(i / 30) * 2});
    if (i % 60 == 0) platforms.push_back(&box.transform());
  }
  auto& physics = t->physics2d();
  physics.Raycast({0, 0}, {1, 0});
  float phase = 0;
  for (auto _ : state) {
    phase += 0.01f;
    for (int rider = 0; rider < 10; ++rider) {
      engine::Transform& platform = *platforms[static_cast<std::size_t>(rider)];
      platform.SetLocalPosition(platform.localPosition() + engine::Vector3{std::sin(phase) * 0.01f, 0, 0});
      for (int ray = 0; ray < 10; ++ray) {
        const engine::Vector2 origin{static_cast<float>(rider) * 6 + 1, static_cast<float>(ray) * 4 + 1};
        benchmark::DoNotOptimize(physics.Raycast(origin, {0, -1}, 3));
      }
    }
  }
  state.SetLabel("100 rays a frame");
}
BENCHMARK(LevelRaysPerFrame)->Unit(benchmark::kMicrosecond);

// Flies across the screen and wraps, as enemy ships do.
class Ship : public engine::Script<Ship> {
 public:
  static void Describe(engine::ClassBuilder<Ship>& c) { c.Name("BenchShip"); }
  float speed = 3;
  void Update() override {
    engine::Vector3 p = transform().localPosition();
    p.x += speed * static_cast<float>(engine::Run::Current().clock().deltaTime);
    if (p.x > 20) p.x = -20;
    transform().SetLocalPosition(p);
  }
};

engine::GameObject& ShipObject(engine::testing::TestRun& t, int i, bool withPhysics) {
  auto& o = t->CreateObject("Ship" + std::to_string(i));
  // In rows, a row at one speed, so ships meet no other ship; each is a trigger, as enemies are.
  const int row = i / 40;
  o.transform().SetLocalPosition({static_cast<float>(i % 40) - 20, static_cast<float>(row) * 1.5f, 0});
  if (withPhysics) {
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.8f, 0.8f});
    box.SetTrigger(true);
    o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
  }
  o.AddComponent<Ship>().speed = 2 + static_cast<float>(row % 5);
  return o;
}

// Argument 0: the same ships without colliders or bodies, what the engine costs before physics.
void MovingShipsAndPooledOnes(benchmark::State& state) {
  const bool withPhysics = state.range(0) != 0;
  engine::testing::TestRun t;
  for (int i = 0; i < 200; ++i) ShipObject(t, i, withPhysics);
  for (int i = 200; i < 600; ++i) ShipObject(t, i, withPhysics).SetActive(false);
  auto& run = t.run();
  for (auto _ : state)
    for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();
  state.counters["sim_minutes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(MovingShipsAndPooledOnes)->ArgName("physics")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
