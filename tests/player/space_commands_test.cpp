// The player's `screen`, `expect position` and `expect rotation` on a small scene of the test's own.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

#include "engine/core/run.hpp"
#include "platform/device.hpp"
#include "play.hpp"
#include "player.hpp"

namespace {

// Tells the screen's size and turns the screen on its side, as a game scene would.
class ScreenProbe : public engine::Script<ScreenProbe> {
 public:
  // The returned string is what "invoke" prints on its show line, so the tests can read the size
  // as the app sees it.
  std::string Size() {
    const auto& screen = engine::run().screen();
    return std::to_string(screen.width()) + "x" + std::to_string(screen.height());
  }
  void Landscape() { engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft; }
  static void Describe(engine::ClassBuilder<ScreenProbe>& c) {
    c.Name("ScreenProbe").Method("Size", &ScreenProbe::Size).Method("Landscape", &ScreenProbe::Landscape);
  }
};

// Turns its object a quarter about the world's z.
class Spinner : public engine::Script<Spinner> {
 public:
  // Arm has no parent, so a world turn simply adds to its z angle, from 90 to 180 degrees, and
  // carries Hand along.
  void Spin() { transform().Rotate({0, 0, 90}, engine::Space::World); }
  static void Describe(engine::ClassBuilder<Spinner>& c) { c.Name("Spinner").Method("Spin", &Spinner::Spin); }
};

engine::Transform& Place(engine::Scene& s, const std::string& name, engine::Vector3 at, engine::Vector3 euler,
                         engine::Transform* parent = nullptr) {
  auto& t = s.CreateObject(name).transform();
  // The parent is set before the position and angles, so those are plainly local values in the
  // parent's space.
  if (parent) t.SetParent(parent);
  t.SetLocalPosition(at);
  t.SetLocalEulerAngles(euler);
  return t;
}

// The arm stands at (1, 2, 3), turned 90° about z and scaled (2, 3, 1); its hand, at local
// (1, 1, 0) turned 90° about y, stands at (-2, 4, 3) facing world up.
void BuildRig(engine::Scene& s) {
  // Hand's world position follows from scale, turn and shift in that order: (1, 1, 0) scaled is
  // (2, 3, 0), turned 90° about z is (-3, 2, 0), and moved by (1, 2, 3) is (-2, 4, 3). After
  // another quarter turn the scaled offset is (-2, -3, 0), which puts it at (-1, -1, 3).
  auto& arm = Place(s, "Arm", {1, 2, 3}, {0, 0, 90});
  arm.SetLocalScale({2, 3, 1});
  arm.gameObject().AddComponent<Spinner>();
  Place(s, "Hand", {1, 1, 0}, {0, 90, 0}, &arm);
  Place(s, "Lamp", {0, 5, 0}, {0, 360, 0});
  Place(s, "Ghost", {4, 4, 4}, {}).gameObject().SetActive(false);
  // The inactive copy is created first, so a lookup that took the first object of that name would
  // answer (9, 9, 9).
  Place(s, "Bullet", {9, 9, 9}, {}).gameObject().SetActive(false);  // a pool's copy at rest
  Place(s, "Bullet", {1, 1, 1}, {});                                 // and the one in flight
  s.CreateObject("Probe").AddComponent<ScreenProbe>();
}

struct Case {
  std::string script;
  int status;
  std::string printed;
};

// The options are shared but each script gets its own play, so a case cannot see what an earlier
// one moved. The printed text is looked for within the output and need not be a full line.
void RunCases(const std::vector<Case>& cases) {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Rig", BuildRig);
  options.build = build;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = playtest::Play(c.script, options);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(playtest::Has(r, c.printed)) << r.output;
  }
}

// Without a fourth number the tolerance is 0.001, so 4.1 is refused against 4, while 4.05 passes
// once 0.1 is given. Inactive objects can be checked too, unlike in the UI commands. Asking after
// quit is a misuse of the script and gives 2.
TEST(SpaceCommands, ExpectPositionReadsTheWorldPosition) {
  RunCases({
      {"boot\nexpect position Arm/Hand -2 4 3\n", 0, "expect ok position Arm/Hand -2 4 3"},
      {"boot\nexpect position */Hand -2 4.05 3 0.1\n", 0, "expect ok position */Hand -2 4.05 3 0.1"},
      {"boot\nexpect position Arm/Hand -2 4.1 3\n", 1,
       "line 2: expect position Arm/Hand -2 4.1 3: expected 'Arm/Hand' at (-2, 4.1, 3) within 0.001, found (-2, 4, 3)"},
      {"boot\nexpect position Ghost 4 4 4\n", 0, "expect ok position Ghost"},  // hidden, but somewhere
      {"boot\nexpect position Bullet 1 1 1\n", 0, "expect ok position Bullet"},  // the active one first
      {"boot\nexpect position Nowhere 0 0 0\n", 1, "no object at 'Nowhere'"},
      {"boot\nquit\nexpect position Arm 1 2 3\n", 2, "the app is not running"},
  });
}

// The same turn can be written in many ways: 270 and -90 about x are equal, and so are 360 and 0
// about y. The comparison therefore uses the one angle between the two rotations, which is 10
// degrees for 80 against 90.
TEST(SpaceCommands, ExpectRotationComparesTurnsNotNumbers) {
  RunCases({
      {"boot\nexpect rotation Arm/Hand 270 90 0\n", 0, "expect ok rotation Arm/Hand 270 90 0"},
      {"boot\nexpect rotation Arm/Hand -90 90 0\n", 0, "expect ok rotation Arm/Hand -90 90 0"},
      {"boot\nexpect rotation Lamp 0 0 0\n", 0, "expect ok rotation Lamp 0 0 0"},  // kept as (0, 360, 0)
      {"boot\nexpect rotation Arm 0 0 80\n", 1,
       "expected 'Arm' turned to (0, 0, 80) within 0.001 degrees, found (0, 0, 90), 10 degrees apart"},
      {"boot\nexpect rotation Arm 0 0 89.5 1\n", 0, "expect ok rotation Arm 0 0 89.5 1"},
      {"boot\ninvoke Spinner.Spin\nexpect rotation Arm 0 0 180\nexpect position Arm/Hand -1 -1 3\n", 0,
       "expect ok position Arm/Hand -1 -1 3"},
  });
}

// Hand stays at (1, 1, 1) although its parent stretches it by (2, 3, 1) in the world.
TEST(SpaceCommands, ExpectScaleReadsTheLocalScale) {
  RunCases({
      {"boot\nexpect scale Arm 2 3 1\n", 0, "expect ok scale Arm 2 3 1"},
      {"boot\nexpect scale Arm/Hand 1 1 1\n", 0, "expect ok scale Arm/Hand 1 1 1"},  // local: not the arm's
      {"boot\nexpect scale Arm 2 3.05 1 0.1\n", 0, "expect ok scale Arm 2 3.05 1 0.1"},
      {"boot\nexpect scale Arm 2 2 1\n", 1, "expected 'Arm' scaled to (2, 2, 1) within 0.001, found (2, 3, 1)"},
      {"boot\nexpect scale Arm 2 up 1\n", 2, "line 2: expect: 'up' is not a number"},
  });
}

TEST(SpaceCommands, DeviceCamerasSetsTheCameraList) {
  // This local type hides the outer Case, because the result here is a list of cameras and not
  // printed text.
  struct Case {
    std::string which;
    int status;
    std::vector<bool> frontFacing;
  };
  const Case cases[] = {
      {"none", 0, {}},
      {"back", 0, {false}},
      {"front", 0, {true}},
      {"back front", 0, {false, true}},
      {"side", 1, {false}},  // refused: the list stays as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    // Reset per case, because the refused "side" expects the default list of one back camera and
    // would otherwise find the two cameras of the case before it.
    platform::device() = {};
    // The player is not booted: the camera list belongs to the device and can be set before the
    // app starts.
    player::Player p({}, std::cout);
    EXPECT_EQ(p.Execute({"device", "cameras", c.which}).status == player::Status::Ok, c.status == 0);
    std::vector<bool> found;
    for (const auto& camera : platform::device().cameras) found.push_back(camera.isFrontFacing);
    EXPECT_EQ(found, c.frontFacing);
  }
  // Leaves the defaults behind for later tests in the same process.
  platform::device() = {};
}

TEST(SpaceCommands, BadArgumentsStopTheScriptBeforeItRuns) {
  // Missing values, words in place of numbers and values out of range all end with 2. A tolerance
  // of 0 is allowed but a negative one is not, and a screen needs at least one pixel each way.
  RunCases({
      {"boot\nexpect position Arm 1 2\n", 2, "line 2: expect: missing Z"},
      {"boot\nexpect rotation Arm 1 2 up\n", 2, "line 2: expect: 'up' is not a number"},
      {"boot\nexpect position Arm 1 2 3 -1\n", 2, "the tolerance must be a number of 0 or more, not -1"},
      {"screen 720\n", 2, "line 1: screen: missing HEIGHT"},
      {"screen wide 1280\n", 2, "line 1: screen: 'wide' is not a whole number"},
      {"screen 0 1280\n", 2, "the screen needs a width and a height of at least 1 pixel, not 0 x 1280"},
  });
}

TEST(SpaceCommands, ScreenSetsThePortraitSizeThatALandscapeScreenTurns) {
  // The size is given upright, so 720 by 1280 reads as 1280x720 once the app turns to landscape.
  // The command works before boot and while the app runs, and the size outlives a quit and a
  // second boot. Without it the screen is 1080 by 1920.
  RunCases({
      {"boot\ninvoke ScreenProbe.Size\n", 0, "show   1080x1920"},
      {"screen 720 1280\nboot\ninvoke ScreenProbe.Size\n", 0, "show   720x1280"},
      {"screen 720 1280\nboot\ninvoke ScreenProbe.Landscape\ninvoke ScreenProbe.Size\n", 0, "show   1280x720"},
      {"boot\nscreen 600 800\ninvoke ScreenProbe.Size\n", 0, "show   600x800"},
      {"screen 720 1280\nboot\nquit\nboot\ninvoke ScreenProbe.Size\n", 0, "show   720x1280"},
  });
}

}  // namespace
