// The player's finger commands, seen by a behaviour that writes down every touch of every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

// The scene builder creates the recorder, so the tests have no handle on it and share this list
// instead. It lives as long as the process, so Play has to empty it before each set of commands.
std::vector<std::string>& seen() {
  static std::vector<std::string> frames;
  return frames;
}

// One line per frame: "id Phase x,y" for each touch, ";"-separated; "-" for a frame without any.
class TouchRecorder : public engine::Script<TouchRecorder> {
 public:
  // Adds exactly one entry per frame, even when nothing touches the screen, so a position in the
  // list is a frame number.
  void Update() override {
    // Indexed by the numeric value of the touch phase, so the order must stay that of the enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    const auto& input = engine::run().input();
    std::string line;
    for (int i = 0; i < input.touchCount(); ++i) {
      const auto& t = input.GetTouch(i);
      if (!line.empty()) line += "; ";
      // lround takes halves away from zero, so a position of 12.5 is written as 13 and 37.5 as 38.
      line += std::to_string(t.fingerId) + " " + names[static_cast<int>(t.phase)] + " " +
              std::to_string(std::lround(t.position.x)) + "," + std::to_string(std::lround(t.position.y));
    }
    seen().push_back(line.empty() ? "-" : line);
  }
  static void Describe(engine::ClassBuilder<TouchRecorder>& c) { c.Name("TouchRecorder"); }
};

struct Result {
  int status;
  std::string output;
};

// Boots a one-scene build with a recorder at 10 ms a frame, runs `commands` and returns what the
// player printed; seen() holds the frames after boot's first one.
Result Play(const std::string& commands) {
  platform::device() = {};
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Pad", [](engine::Scene& s) { s.CreateObject("Recorder").AddComponent<TouchRecorder>(); });
  options.build = build;
  // At 10 ms a frame, a gesture's duration divided by ten is its number of moving frames.
  options.frameMs = 10;
  std::ostringstream out;
  player::Player p(options, out);
  // Boots in a script of its own and runs a frame, so the recorder is already updating when the
  // commands start.
  int status = p.RunScript(player::ParseScript("boot\nframes 1\n"));
  // Drops the frames of the boot; what is left belongs to the commands alone.
  seen().clear();
  // The same player carries on with the app still running. If the boot failed, its status is
  // returned and the commands are skipped.
  if (status == 0) status = p.RunScript(player::ParseScript(commands));
  return {status, out.str()};
}

using Frames = std::vector<std::string>;

TEST(PlayerTouch, TouchIsADownFrameThenAnUpFrame) {
  // The command runs the down and up frames itself; the extra frame shows that the finger is
  // really gone.
  auto r = Play("touch 100 200\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 100,200", "0 Ended 100,200", "-"}));
}

TEST(PlayerTouch, DragMovesOnePositionPerFrameOverItsDurationThenLifts) {
  // 40 ms gives four moves, each a quarter of the way: y goes 12.5, 25, 37.5, 50, written as 13,
  // 25, 38, 50. Lifting takes one more frame at the end point.
  auto r = Play("drag 0 0 100 50 40ms\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 0,0", "0 Moved 25,13", "0 Moved 50,25", "0 Moved 75,38", "0 Moved 100,50",
                            "0 Ended 100,50"}));
}

TEST(PlayerTouch, PinchSpreadsTwoFingersOnAHorizontalLine) {
  // The last two lengths are distances between the fingers, each finger standing half of it from x
  // 500. Going from 100 to 300 in two steps, the halves are 50, 100 and 150.
  auto r = Play("pinch 500 600 100 300 20ms\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 450,600; 1 Began 550,600", "0 Moved 400,600; 1 Moved 600,600",
                            "0 Moved 350,600; 1 Moved 650,600", "0 Ended 350,600; 1 Ended 650,600"}));
}

TEST(PlayerTouch, Touch2MovesBothFingersOrHoldsTheSecondAtTheCentre) {
  auto r = Play("touch2 10 20 30 40 20ms 200 300 100 300\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 10,20; 1 Began 200,300", "0 Moved 20,30; 1 Moved 150,300",
                            "0 Moved 30,40; 1 Moved 100,300", "0 Ended 30,40; 1 Ended 100,300"}));

  // Without coordinates for the second finger it rests at the middle of the 1080x1920 screen,
  // 540,960, and is reported as Stationary while the first one moves.
  r = Play("touch2 10 20 30 40 20ms\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 10,20; 1 Began 540,960", "0 Moved 20,30; 1 Stationary 540,960",
                            "0 Moved 30,40; 1 Stationary 540,960", "0 Ended 30,40; 1 Ended 540,960"}));
}

TEST(PlayerTouch, AZeroDurationStillReachesTheEndPoint) {
  // No time would mean no moving frame, but one is still run so that the finger lifts at 10,10 and
  // not where it began.
  auto r = Play("drag 0 0 10 10 0ms\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(seen(), (Frames{"0 Began 0,0", "0 Moved 10,10", "0 Ended 10,10"}));
}

TEST(PlayerTouch, GesturesThatNoFingerCouldMakeAreRefusedAndTouchNothing) {
  struct Case {
    std::string command;
    int status;
    std::string reason;
  };
  // End points count as much as starting points: the pinch around x 1000 begins on the screen, but
  // at a distance of 400 one finger would be at 1200. A paused app gives 1 and not 2, since the
  // command itself is valid.
  const std::vector<Case> cases = {
      {"touch -1 5", 2, "(-1, 5) is off the screen (1080x1920)"},
      {"drag 0 0 1081 0 1s", 2, "(1081, 0) is off the screen"},
      {"touch2 0 0 1 1 1s 5 5 9 2000", 2, "(9, 2000) is off the screen"},
      {"pinch 500 500 -10 100 1s", 2, "cannot be negative"},
      {"pinch 1000 500 10 400 1s", 2, "(1200, 500) is off the screen"},
      {"touch2 0 0 1 1 1s 5 5", 2, "touch2"},
      {"touch 1 1 1", 2, "touch"},
      {"pause\ntouch 5 5", 1, "the app is paused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto r = Play(c.command + "\n");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    // Several of these gestures start at valid points, so the empty list shows that the whole path
    // is checked before the first finger goes down.
    EXPECT_EQ(seen(), Frames{}) << "no frame ran and no finger went down";
  }
}

TEST(PlayerTouch, FingerCommandsNeedARunningApp) {
  std::ostringstream out;
  // Built directly, because Play always boots first.
  player::Player p(player::Options{}, out);
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"touch", "1", "2"}, {"drag", "1", "2", "3", "4", "1s"}, {"pinch", "1", "2", "3", "4", "1s"}})
    EXPECT_EQ(p.Execute(words).status, player::Status::Error) << words.front();
}

}  // namespace
