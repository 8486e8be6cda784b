#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"

using engine::ClassOrder;
using engine::testing::TestRun;

namespace {

// A hero as the platformers move theirs: gravity into the velocity each Update, the move late
// in the frame, the ground at y = 0.
class Jumper : public engine::Script<Jumper> {
 public:
  static void Describe(engine::ClassBuilder<Jumper>& c) { c.Name("Jumper"); }
  static constexpr float kGravity = -37.5f;
  inline static float apex = 0;
  float velocityY = 0;
  void Update() override { velocityY += kGravity * Delta(); }
  void LateUpdate() override {
    float y = transform().localPosition().y + velocityY * Delta();
    if (y <= 0) y = 0, velocityY = 0;
    transform().SetLocalPosition({transform().localPosition().x, y, 0});
    apex = std::max(apex, y);
  }

 private:
  static float Delta() { return static_cast<float>(engine::Run::Current().clock().deltaTime); }
};

// The input that drives the hero: a take-off in its Update of the third frame.
class JumpButton : public engine::Script<JumpButton> {
 public:
  static void Describe(engine::ClassBuilder<JumpButton>& c) { c.Name("JumpButton"); }
  static constexpr float kTakeOff = 15;
  engine::Ref<Jumper> hero;
  void Update() override {
    if (engine::Run::Current().clock().frameCount == 3 && hero) hero->velocityY = kTakeOff;
  }
};

std::shared_ptr<engine::BuildList> HeroThenInput() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Main", [](engine::Scene& s) {
    auto& hero = s.CreateObject("hero").AddComponent<Jumper>();
    s.CreateObject("input").AddComponent<JumpButton>().hero = engine::Ref<Jumper>(hero);
  });
  return list;
}

TEST(ExecutionOrder, TheTableDecidesWhetherInputReachesTheHeroInTheSameFrame) {
  struct Case {
    const char* what;
    std::vector<ClassOrder> table;
    float apex;  // of a take-off at 15 under -37.5 at 60 frames a second
  };
  const Case cases[] = {
      // The hero moves once at the full take-off speed before gravity acts: the order slipped.
      {"no table: creation order puts the hero first", {}, 3.125f},
      {"input listed before the hero", {{"JumpButton", -100}}, 2.875f},
      {"hero listed after the input", {{"Jumper", 50}}, 2.875f},
      {"input listed after the hero", {{"JumpButton", 100}, {"Jumper", 10}}, 3.125f},
  };
  for (const Case& c : cases) {
    engine::SetExecutionOrders(c.table);
    Jumper::apex = 0;
    TestRun t(HeroThenInput());
    t.Frames(90);
    EXPECT_NEAR(Jumper::apex, c.apex, 1e-3) << c.what;
  }
  engine::SetExecutionOrders({});
}

}  // namespace
