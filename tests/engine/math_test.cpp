// The engine's number helpers against the values game rules are written with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/testing/test_run.hpp"

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Case {
  std::string what;
  // Run inside the table loop, so a failing result is reported with its row's label.
  std::function<float()> compute;
  float expected;
};

// Compares within 1e-5, so rows can give decimal values that a float does not hold exactly.
void RunTable(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_NEAR(c.compute(), c.expected, 1e-5) << c.what;
}

// SmoothStep weighs t as t * t * (3 - 2t): at 0.25 that is 0.15625, giving 32.03125 of 205 and,
// going from 205 to 30, 205 - 27.34375. PingPong with length 2 repeats every 4, so 3 gives 1, and
// -1 wraps to 3 and gives 1 too. Repeat wraps negative values upwards, unlike fmod, which would
// keep -0.5.
TEST(Mathf, NumberHelpers) {
  RunTable({
      {"Sign(0) is +1", [] { return Mathf::Sign(0); }, 1},
      {"Sign(-0) is +1", [] { return Mathf::Sign(-0.f); }, 1},
      {"Sign(-2)", [] { return Mathf::Sign(-2); }, -1},
      {"Sign(3)", [] { return Mathf::Sign(3); }, 1},
      {"Lerp inside", [] { return Mathf::Lerp(0, 10, 0.25f); }, 2.5f},
      {"Lerp clamps above", [] { return Mathf::Lerp(0, 10, 1.5f); }, 10},
      {"Lerp clamps below", [] { return Mathf::Lerp(0, 10, -1); }, 0},
      {"LerpUnclamped goes past", [] { return Mathf::LerpUnclamped(0, 10, 1.5f); }, 15},
      {"LerpUnclamped goes before", [] { return Mathf::LerpUnclamped(0, 10, -0.5f); }, -5},
      {"MoveTowards a step", [] { return Mathf::MoveTowards(0, 10, 3); }, 3},
      {"MoveTowards stops at the target", [] { return Mathf::MoveTowards(9, 10, 3); }, 10},
      {"MoveTowards downwards", [] { return Mathf::MoveTowards(5, -5, 2); }, 3},
      {"SmoothStep half way", [] { return Mathf::SmoothStep(0, 205, 0.5f); }, 102.5f},
      {"SmoothStep a quarter", [] { return Mathf::SmoothStep(0, 205, 0.25f); }, 32.03125f},
      {"SmoothStep downwards", [] { return Mathf::SmoothStep(205, 30, 0.25f); }, 177.65625f},
      {"SmoothStep clamps above", [] { return Mathf::SmoothStep(0, 205, 2); }, 205},
      {"SmoothStep clamps below", [] { return Mathf::SmoothStep(0, 205, -1); }, 0},
      {"Repeat wraps", [] { return Mathf::Repeat(5.5f, 2); }, 1.5f},
      {"Repeat wraps below zero", [] { return Mathf::Repeat(-0.5f, 2); }, 1.5f},
      {"PingPong rising", [] { return Mathf::PingPong(1.5f, 2); }, 1.5f},
      {"PingPong falling", [] { return Mathf::PingPong(3, 2); }, 1},
      {"PingPong back at 0", [] { return Mathf::PingPong(4, 2); }, 0},
      {"PingPong next round", [] { return Mathf::PingPong(5, 2); }, 1},
      {"PingPong below zero", [] { return Mathf::PingPong(-1, 2); }, 1},
  });
}

// Halves go to the even side in both directions, so 2.5 gives 2 and 3.5 gives 4. The value just
// under 0.5 rules out adding 0.5 and taking the floor: in float that sum rounds to 1.
TEST(Mathf, RoundingTakesHalvesToTheEvenNeighbour) {
  struct {
    float value, rounded;
  } cases[] = {{2.5f, 2},   {3.5f, 4},   {0.5f, 0},  {1.5f, 2},  {-2.5f, -2}, {-3.5f, -4},
               {2.4f, 2},   {2.6f, 3},   {-2.6f, -3}, {12.5f, 12}, {0.49999997f, 0}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
  }
  // Converting NaN or an out-of-range float to int is undefined in C++, so these results need
  // explicit handling before the cast.
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(Mathf, SmoothDampFollowsTheEnginesSpringFrameByFrame) {
  float value = 0, velocity = 0;
  // Velocity is passed by reference and carries the spring's state from frame to frame, so a
  // caller must keep it with the value. The first number is 3 - 3 * (1 + 1/3) * 0.716656, about
  // 0.13338, the same formula as in the speed limit case below.
  for (float expected : {0.133378f, 0.432024f, 0.791574f}) {
    value = Mathf::SmoothDamp(value, 3, velocity, 0.1f, Mathf::Infinity, 1.f / 60);
    EXPECT_NEAR(value, expected, 2e-6) << "from 0 to 3";
  }
  // Two seconds of frames, twenty times the smoothing time, are enough to settle within 1e-4.
  for (int frame = 0; frame < 120; ++frame) {
    value = Mathf::SmoothDamp(value, 3, velocity, 0.1f, Mathf::Infinity, 1.f / 60);
    ASSERT_LE(value, 3) << "never past the target, frame " << frame;
  }
  EXPECT_NEAR(value, 3, 1e-4);

  // A target that jumps behind a fast spring: it stops on the target, its speed spent.
  value = 2.9f;
  velocity = 50;
  // The gap is 0.1, while a speed of 50 would cover about 0.83 in this frame.
  value = Mathf::SmoothDamp(value, 3, velocity, 0.1f, Mathf::Infinity, 1.f / 60);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(velocity, 0);

  // At most maxSpeed: with 1 unit a second and 0.1 s the gap counts as 0.1 at most.
  value = 0;
  velocity = 0;
  value = Mathf::SmoothDamp(value, 3, velocity, 0.1f, 1, 1.f / 60);
  // The 1/3 is 2 / 0.1 / 60, twice the frame's time over the smoothing time. The result is about
  // 0.0044, where the full gap of 3 would give 0.133.
  EXPECT_NEAR(value, 0.1f - 0.1f * (1 + 1.f / 3) * 0.716656f, 1e-5);

  // A frame of no time (a paused game) leaves everything as it was, even resting on the target.
  value = 3;
  velocity = 0;
  // Working out a speed as distance over time would be 0 / 0 here, and the resulting NaN would
  // carry over into the following frames.
  EXPECT_EQ(Mathf::SmoothDamp(value, 3, velocity, 0.1f, Mathf::Infinity, 0), 3);
  EXPECT_EQ(velocity, 0);
}

// A zero vector has no direction, and its angle to another is defined as 0 where dividing by its
// length would give NaN. The fingers' cosine is -0.99 / 1.01, hence an angle close to 180.
TEST(Vectors, AnglesEqualityAndSteps) {
  RunTable({
      {"right angle", [] { return Vector3::Angle({1, 0, 0}, {0, 1, 0}); }, 90},
      {"opposite", [] { return Vector3::Angle({1, 0, 0}, {-1, 0, 0}); }, 180},
      {"diagonal", [] { return Vector3::Angle({1, 0, 0}, {1, 1, 0}); }, 45},
      {"a zero vector", [] { return Vector3::Angle({}, {0, 1, 0}); }, 0},
      // The cosine comes out a hair above 1 and is clamped.
      {"parallel", [] { return Vector3::Angle({3, 4, 0}, {6, 8, 0}); }, 0},
      {"a finger that did not move", [] { return Vector2::Angle({0, 0}, {3, 4}); }, 0},
      {"fingers moving apart", [] { return Vector2::Angle({-1, 0.1f}, {1, 0.1f}); }, 168.57881f},
      {"distance", [] { return Vector3::Distance({1, 2, 3}, {4, 6, 3}); }, 5},
  });
  // Vector equality allows for small differences, so the vector comparisons below pass despite
  // rounding. Code that needs exact equality must compare the components.
  EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000009f})) << "within 1e-5";
  EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.00002f}));
  EXPECT_TRUE((Vector2{1, 2} == Vector2{1.000007f, 2}));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2), (Vector3{10, 20, 30}));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2), (Vector3{20, 40, 60}));
  // The distance is 5, so a step of 2.5 goes half way. A step longer than the distance lands on
  // the target, and equal points must not lead to a division by zero.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), (Vector3{1.5f, 2, 0}));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9), (Vector3{3, 4, 0}));
  EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 1), (Vector2{1, 1}));
  EXPECT_EQ(Vector3{}.normalized(), Vector3{});
  EXPECT_EQ((Vector3{0, 3, 4}.normalized()), (Vector3{0, 0.6f, 0.8f}));
}

TEST(Quaternions, InterpolationAndAngles) {
  const Quaternion none = Quaternion::identity(), quarter = Quaternion::Euler({0, 90, 0});
  // The euler column is another way to write the expected rotation, not output read back from the
  // quaternion. The axis of length 2 shows that AngleAxis normalises it, and a zero quaternion
  // normalises to no rotation.
  struct {
    std::string what;
    Quaternion turn;
    Vector3 euler;
  } cases[] = {
      {"Slerp half way", Quaternion::Slerp(none, quarter, 0.5f), {0, 45, 0}},
      {"Slerp clamped", Quaternion::Slerp(none, quarter, 2), {0, 90, 0}},
      {"Lerp half way", Quaternion::Lerp(none, quarter, 0.5f), {0, 45, 0}},
      {"Lerp clamped", Quaternion::Lerp(none, quarter, -1), {0, 0, 0}},
      // 350° to 10° about z: the short way through 0, not back through 180.
      {"Slerp the short way", Quaternion::Slerp(Quaternion::Euler({0, 0, 350}), Quaternion::Euler({0, 0, 10}), 0.5f),
       {0, 0, 0}},
      // Component-wise, so a quarter of the way is not quite a quarter of the angle.
      {"Lerp the short way", Quaternion::Lerp(Quaternion::Euler({0, 0, 350}), Quaternion::Euler({0, 0, 10}), 0.25f),
       {0, 0, 354.99046f}},
      {"AngleAxis", Quaternion::AngleAxis(90, {0, 2, 0}), {0, 90, 0}},
      {"FromToRotation", Quaternion::FromToRotation({0, 0, 1}, {1, 0, 0}), {0, 90, 0}},
      {"a zero quaternion normalised", Quaternion{0, 0, 0, 0}.normalized(), {0, 0, 0}},
  };
  // Compares the angle between the rotations because q and -q are the same turn, so their
  // components may differ in sign.
  for (const auto& c : cases) EXPECT_LT(Quaternion::Angle(c.turn, Quaternion::Euler(c.euler)), 1e-3f) << c.what;
  EXPECT_NEAR(Quaternion::Angle(none, quarter), 90, 1e-4);
  // A full turn gives a quaternion with w = -1, the negative of identity, and must still measure
  // as 0.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler({0, 0, 0}), Quaternion::Euler({0, 360, 0})), 0, 1e-4);
  // The cosine of half this angle rounds to 1 in float, so an angle taken from the arc cosine
  // alone would be 0.
  EXPECT_NEAR(Quaternion::Angle(none, Quaternion::Euler({0, 0, 0.0005f})), 0.0005f, 1e-5) << "small turns count";
}

TEST(RandomPoints, InsideTheUnitCircleAndSphereOnTheSeededGenerator) {
  engine::Random first(42), again(42), other(43);
  int quadrants[4] = {};
  bool differs = false;
  for (int i = 0; i < 2000; ++i) {
    const Vector2 p = first.InsideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.f);
    // Numbers the quadrants 0 to 3: a negative x adds 1 and a negative y adds 2. Even spreading
    // would put about 500 of the 2000 points in each, so the limit of 400 leaves room for chance.
    ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    const Vector2 same = again.InsideUnitCircle();
    // Compares components because == on vectors would let nearly equal points pass, while equal
    // seeds must give exactly equal ones.
    ASSERT_TRUE(p.x == same.x && p.y == same.y) << "the same seed gives the same points";
    differs |= !(other.InsideUnitCircle() == p);
  }
  EXPECT_TRUE(differs);
  for (int count : quadrants) EXPECT_GT(count, 400) << "spread over the whole disc";

  engine::testing::TestRun t;
  // Seeding the run's generator must start the same sequence as constructing one with that seed.
  // Both are drawn from once per turn of the loop, since an extra draw on either side would put
  // them out of step.
  t->random().Seed(7);
  engine::Random seven(7);
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 p = t->random().InsideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.f);
    const Vector3 same = seven.InsideUnitSphere();
    ASSERT_TRUE(p.x == same.x && p.y == same.y && p.z == same.z) << "the run's generator";
    sum += p.x + p.y + p.z;
  }
  // Points spread evenly about the centre cancel out, so the mean of x + y + z lies near 0. Points
  // confined to positive coordinates would give about 1.1.
  EXPECT_NEAR(sum / 1000, 0, 0.1);
}

}  // namespace
