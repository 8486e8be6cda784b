// TouchController's per-frame step allocates nothing: every allocation of the program is counted
// while the controllers step, between two probes that run just before and just after them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/testing/test_run.hpp"
#include "zones/touch_controller.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// Switches the count on before every controller's step and off after the last one.
class CountOn : public engine::Script<CountOn> {
 public:
  void Update() override { counting = true; }
  static void Describe(engine::ClassBuilder<CountOn>& c) { c.Name("CountOn").Order(-1000); }
};

class CountOff : public engine::Script<CountOff> {
 public:
  void Update() override { counting = false; }
  static void Describe(engine::ClassBuilder<CountOff>& c) { c.Name("CountOff").Order(1000); }
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TouchControllerAllocations, NoneOverAThousandFramesOfPinchingAndDragging) {
  engine::testing::TestRun t;
  auto& scene = *t->activeScene();
  scene.CreateObject("On").AddComponent<CountOn>();
  for (int i = 0; i < 3; ++i) scene.CreateObject("Model" + std::to_string(i)).AddComponent<TouchController>();
  scene.CreateObject("Off").AddComponent<CountOff>();
  auto& input = t->input();
  t.Frames(1);

  // Fingers go down before the count: a touch that begins asks the UI whether it is over it.
  input.BeginTouch(0, {400, 960});
  input.BeginTouch(1, {680, 960});
  t.Frames(1);
  allocations = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    const float apart = frame % 2 ? 5.f : -5.f;
    input.MoveTouch(0, {400 - apart, 960});
    input.MoveTouch(1, {680 + apart, 960});
    t.Frames(1);
  }
  EXPECT_EQ(allocations.load(), 0) << "pinching";

  input.EndTouch(1);
  t.Frames(2);
  allocations = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    input.MoveTouch(0, {400.f + static_cast<float>(frame % 50) * 6, 960});
    t.Frames(1);
  }
  EXPECT_EQ(allocations.load(), 0) << "dragging";
  counting = false;
}

}  // namespace
