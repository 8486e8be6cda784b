// A 3-D scene at play: 300 boxes standing in a field, 50 bodies moving among them (half falling
// under drag, half kinematic and moved by their behaviours) and 100 rays cast each frame, one
// simulated minute per iteration.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics3d/physics.hpp"
#include "engine/testing/test_run.hpp"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kBoxes = 300;
constexpr int kBodies = 50;
constexpr int kRays = 100;

// Sweeps a kinematic body back and forth across the field.
class Sweeper : public engine::Script<Sweeper> {
 public:
  static void Describe(engine::ClassBuilder<Sweeper>& c) { c.Name("Sweeper"); }
  float phase = 0;
  void Update() override {
    const float t = static_cast<float>(engine::time().time) + phase;
    transform().SetLocalPosition({20 * std::sin(0.5f * t), 1, 20 * std::cos(0.3f * t)});
  }
};

// Starts a falling body over from above once it has fallen through the field.
class Dropper : public engine::Script<Dropper> {
 public:
  static void Describe(engine::ClassBuilder<Dropper>& c) { c.Name("Dropper"); }
  void FixedUpdate() override {
    if (transform().localPosition().y > -3) return;
    transform().SetLocalPosition({transform().localPosition().x, 5, transform().localPosition().z});
    gameObject().GetComponent<engine::Rigidbody>()->velocity = {};
  }
};

// Casts the frame's rays down onto the field from a moving line.
class Caster : public engine::Script<Caster> {
 public:
  static void Describe(engine::ClassBuilder<Caster>& c) { c.Name("Caster"); }
  int hits = 0;
  void Update() override {
    const float t = static_cast<float>(engine::time().time);
    for (int i = 0; i < kRays; ++i) {
      const float x = -25 + 0.5f * static_cast<float>(i);
      if (engine::Physics::Raycast({x, 10, 25 * std::sin(0.2f * t)}, {0.1f, -1, 0.05f}, 20)) ++hits;
    }
  }
};

void Field(engine::Run& run) {
  for (int i = 0; i < kBoxes; ++i) {
    auto& o = run.CreateObject("Box");
    o.transform().SetLocalPosition({static_cast<float>(i % 20) * 2.5f - 25, 0, static_cast<float>(i / 20) * 3.3f - 25});
    o.transform().SetLocalEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
    o.AddComponent<engine::BoxCollider>();
  }
  for (int i = 0; i < kBodies; ++i) {
    auto& o = run.CreateObject("Body");
    auto& body = o.AddComponent<engine::Rigidbody>();
    if (i % 2 == 0) {
      o.transform().SetLocalPosition({static_cast<float>(i) - 25, 5, 0});
      body.drag = 2;
      o.AddComponent<engine::SphereCollider>();
      o.AddComponent<Dropper>();
    } else {
      body.isKinematic = true;
      o.AddComponent<engine::BoxCollider>().isTrigger = true;
      o.AddComponent<Sweeper>().phase = static_cast<float>(i);
    }
  }
  run.CreateObject("Caster").AddComponent<Caster>();
}

void Physics3DFieldMinute(benchmark::State& state) {
  engine::testing::TestRun t;
  auto& run = t.run();
  run.clock().fixedDeltaTime = 1.0 / 60.0;
  Field(run);
  run.Frame();
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();
  }
  if (run.FindObjectOfType<Caster>()->hits == 0) state.SkipWithError("no ray met the field");
  state.counters["sim_minutes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(Physics3DFieldMinute)->Unit(benchmark::kMillisecond);

}  // namespace
