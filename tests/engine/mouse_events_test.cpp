// Fingers on 2-D colliders through the main camera: the tap callbacks and the pointer events
// reach the collider nearest the camera under the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/physics2d.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "pointer_probes.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

// Half the screen in pixels: 1080 / 2 = 540 and 1920 / 2 = 960.
constexpr Vector2 kCentre{540, 960};

// A 2-D view: the main camera 10 units in front of the plane z = 0, 5 units up and down from the
// centre of the 1080 x 1920 screen, so the screen's centre sees (0, 0).
void AddCamera(engine::Run& run) {
  auto& camera = run.activeScene()->CreateObject("Main Camera");
  // The tag makes this the main camera: the last test changes it to Untagged and expects a touch
  // at the centre to reach nothing.
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographic = true;
}

GameObject& MakeBox(engine::Run& run, const std::string& name, Vector3 at) {
  auto& object = run.activeScene()->CreateObject(name);
  object.transform().SetLocalPosition(at);
  object.AddComponent<engine::BoxCollider2D>();
  object.AddComponent<probe::TapLog>();
  object.AddComponent<probe::PointerLog>();
  return object;
}

class MouseEvents : public ::testing::Test {
 protected:
  void SetUp() override { AddCamera(run.run()); }
  Lines Heard() const { return run.LogLines(); }
  GameObject& Box(const std::string& name, Vector3 at) { return MakeBox(run.run(), name, at); }

  // The frame run here delivers the touch, so its lines are in the log on return. Lift works the
  // same way, and both use finger 0, so one finger at a time is down.
  void Touch(Vector2 at) {
    run->input().BeginTouch(0, at);
    run.Frames(1);
  }
  void Lift() {
    run->input().EndTouch(0);
    run.Frames(1);
  }

  engine::testing::TestRun run;
};

// Builds its own run for each case, not the fixture's, so boxes and log lines of one case cannot
// reach the next.
TEST(MouseEventsOverlapping, TheColliderNearestTheCameraCatchesTheFinger) {
  struct Case {
    const char* name;
    float frontZ, backZ;
    bool frontIsTrigger;
    bool queriesHitTriggers;
    std::string caught;
  };
  const Case cases[] = {
      {"nearer by z", -1, 0, false, true, "Front"},
      {"the other nearer", 1, 0, false, true, "Back"},
      {"same plane: the one made last", 0, 0, false, true, "Front"},
      {"a trigger counts when queries hit triggers", -1, 0, true, true, "Front"},
      {"a trigger is passed over when they do not", -1, 0, true, false, "Back"},
      {"behind the camera", -20, 0, false, true, "Back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestRun run;
    AddCamera(run.run());
    // Back must be made before Front: with both at z = 0 the expected winner is the later one.
    // Otherwise distance from the camera at z = -10 decides: z = -1 is 9 units away, z = 0 is 10,
    // z = 1 is 11, and z = -20 lies behind it.
    MakeBox(run.run(), "Back", {0, 0, c.backZ});
    MakeBox(run.run(), "Front", {0, 0, c.frontZ}).GetComponent<engine::BoxCollider2D>()->SetTrigger(c.frontIsTrigger);
    run->physics2d().queriesHitTriggers = c.queriesHitTriggers;
    run->input().BeginTouch(0, kCentre);
    run.Frames(1);
    EXPECT_EQ(run.LogLines(), (Lines{c.caught + " OnMouseDown", c.caught + " enter", c.caught + " down"}));
  }
}

TEST_F(MouseEvents, AFingerHeldAndLiftedOverItsColliderDragsThenLiftsAsAButton) {
  Box("Tile", {0, 0, 0});
  Touch(kCentre);
  // The finger stays put for these two frames, which give the two OnMouseDrag lines; the frames of
  // Touch and Lift add none.
  run.Frames(2);
  Lift();
  EXPECT_EQ(Heard(), (Lines{"Tile OnMouseDown", "Tile enter", "Tile down", "Tile OnMouseDrag", "Tile OnMouseDrag",
                            "Tile OnMouseUpAsButton", "Tile OnMouseUp", "Tile up", "Tile click", "Tile exit"}));
}

TEST_F(MouseEvents, AFingerThatSlidesToAnotherColliderOnlyLifts) {
  Box("Tile", {0, 0, 0});
  Box("Other", {2, 0, 0});
  // Ten units fill 1920 pixels, so two units are 384 pixels and the finger goes to x = 924.
  const Vector2 overOther{540 + 2 * 1920 / 10.f, 960};  // 2 units right: 192 pixels to a unit
  Touch(kCentre);
  run->input().MoveTouch(0, overOther);
  run.Frames(1);
  Lift();
  EXPECT_EQ(Heard(), (Lines{"Tile OnMouseDown", "Tile enter", "Tile down", "Tile OnMouseDrag", "Tile exit", "Other enter",
                            "Tile OnMouseUp", "Tile up", "Other exit"}))
      << "the press stays with the first collider; no click, no tap as a button over another";
}

TEST_F(MouseEvents, NothingIsCaughtWithoutAMainCameraOrAwayFromTheColliders) {
  Box("Tile", {0, 0, 0});
  Touch({10, 10});
  Lift();
  // Tile is still under the centre, so the second touch can miss it just for want of a main
  // camera. The first touch, with the camera in place, lands about 2.8 units to the side of Tile.
  run->FindWithTag("MainCamera")->tag = "Untagged";
  Touch(kCentre);
  Lift();
  EXPECT_EQ(Heard(), Lines{});
}

}  // namespace
