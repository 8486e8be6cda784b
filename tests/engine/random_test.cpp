/*
 * Checks that a seeded generator repeats itself, keeps its recorded values, spreads integers
 * evenly over a range without its upper end, and keeps floats between both ends. Each test builds
 * its own Random from a fixed seed, so even the statistical checks give the same outcome on every
 * run.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Advances the caller's generator, so a second call continues the sequence; only reseeding brings
// the first values back.
std::vector<int> Draws(Random& random, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1000000));
  return values;
}

TEST(Random, SameSeedGivesSameSequence) {
  Random a(1234), b(1234), other(1235);
  const auto first = Draws(a, 50);
  EXPECT_EQ(first, Draws(b, 50));
  EXPECT_NE(first, Draws(other, 50));

  a.Seed(1234);
  EXPECT_EQ(Draws(a, 50), first);
}

// Recorded runs replay only if these never change, on any platform.
TEST(Random, SequenceIsPinned) {
  Random random(42);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(random.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26}));
  random.Seed(7);
  std::vector<float> floats;
  for (int i = 0; i < 3; ++i) floats.push_back(random.Range(-1.f, 1.f));
  EXPECT_EQ(floats, (std::vector<float>{-0.84738344f, -0.545321822f, 0.55983758f}));
}

TEST(Random, IntRangeExcludesMaxAndHitsEveryValue) {
  Random random(5);
  // The last two ranges touch the limits of int. {INT_MAX - 3, INT_MAX} holds three values and {0,
  // 1} only 0.
  const std::pair<int, int> ranges[] = {{3, 8}, {-2, 2}, {0, 1}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 4}};
  for (const auto& [min, max] : ranges) {
    std::set<int> seen;
    // With at most five values in a range, 400 fair draws miss one with a chance of about
    // (4/5)^400, which is practically zero.
    for (int i = 0; i < 400; ++i) {
      const int value = random.Range(min, max);
      ASSERT_GE(value, min);
      ASSERT_LT(value, max);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(max) - min) << min << ".." << max;
  }
}

TEST(Random, FullIntRangeStaysInside) {
  Random random(9);
  // This span is 2^32 - 1, too wide for a signed int, so the width has to be worked out in a wider
  // or unsigned type.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

// A span of 3 * 2^30 is where folding the raw 32 bits with a plain modulo would send half of all
// draws into the lowest third.
TEST(Random, WideIntRangeIsNotSkewed) {
  Random random(11);
  const int min = INT_MIN;
  const int max = 1 << 30;
  // Widened before subtracting, because 3 * 2^30 overflows int. The third is 2^30, so the lowest
  // third ends at -2^30.
  const long long third = (static_cast<long long>(max) - min) / 3;
  int low = 0;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) {
    if (random.Range(min, max) < min + third) ++low;
  }
  // A fair share is 2000 of 6000 draws and the bounds allow roughly 1800 to 2220, while a skewed
  // half would be about 3000.
  EXPECT_GT(low, draws * 0.30);
  EXPECT_LT(low, draws * 0.37);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  Random random(3);
  // The last pair has a span that overflows float to infinity; the one before it is only a few
  // float steps wide, where rounding could pass an end.
  const std::pair<float, float> ranges[] = {{0.f, 1.f}, {-5.f, 5.f}, {100.f, 100.0001f}, {-FLT_MAX, FLT_MAX}};
  for (const auto& [min, max] : ranges) {
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(min, max);
      ASSERT_GE(value, min);
      ASSERT_LE(value, max);
    }
  }
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
  }
}

TEST(Random, DegenerateRangesGiveMin) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range is not swapped: the first argument comes back, for integers and floats alike.
  EXPECT_EQ(random.Range(5, -3), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(3.f, -1.f), 3.f);
}

}  // namespace
}  // namespace engine
