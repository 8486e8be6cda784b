// Drags from a finger pressed on a UI element: the nearest drag handler of the pressed element
// hears begin once the finger has moved past the threshold, a drag per move, and an end as it
// lifts; a finger that stays near where it went down drags nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/pointer_events.hpp"

namespace {

using Lines = std::vector<std::string>;

class DragLog : public engine::Script<DragLog>,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  static void Describe(engine::ClassBuilder<DragLog>& c) { c.Name("DragLog"); }
  void OnBeginDrag(const engine::PointerEventData& e) override { Write("begin", e); }
  void OnDrag(const engine::PointerEventData& e) override { Write("drag", e); }
  void OnEndDrag(const engine::PointerEventData& e) override { Write("end", e); }

 private:
  void Write(const char* what, const engine::PointerEventData& e) {
    engine::Log(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x - e.pressPosition.x)) + " " +
                std::to_string(static_cast<int>(e.delta.x)));
  }
};

class DragEvents : public ::testing::Test {
 protected:
  engine::testing::TestRun run;
  engine::GameObject& row = run->activeScene()->CreateObject("Row");
  engine::GameObject& field = run->activeScene()->CreateObject("Field", row);
  DragLog& log = row.AddComponent<DragLog>();
};

}  // namespace

TEST_F(DragEvents, BeginPastTheThresholdThenEveryMoveAndAnEnd) {
  auto& events = run->eventSystem();
  ASSERT_EQ(events.Press(0, field, {100, 50}), "");
  events.Move(0, &field, {105, 50});
  EXPECT_TRUE(run.LogLines().empty()) << "5 pixels are no drag yet";
  events.Move(0, &field, {130, 50});
  events.Move(0, nullptr, {250, 50});
  events.Release(0, nullptr, {260, 50});
  EXPECT_EQ(run.LogLines(), (Lines{"begin 30 25", "drag 30 25", "drag 150 120", "end 160 10"}));
}

TEST_F(DragEvents, AFingerThatStaysNearItsPressDragsNothing) {
  auto& events = run->eventSystem();
  events.Press(0, field, {100, 50});
  events.Move(0, &field, {108, 52});
  events.Release(0, &field, {108, 52});
  EXPECT_TRUE(run.LogLines().empty());
}
