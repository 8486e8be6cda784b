// The player's room commands: `ar camera`, `ar plane`, `ar plane NAME remove`, `show ar`.
#include <gtest/gtest.h>

#include "play.hpp"
#include "platform/ar_planes.hpp"

namespace {

using playtest::Has;
using playtest::Play;

// The script needs no boot line. The plane gone is added and removed with no frame in between,
// which is why show ar still lists it, marked as removed from the next frame. Planes given no size
// come out as 1 x 1.
TEST(ArCommands, ThePoseAndThePlanesAreTheRoomsAndShowAsSet) {
  const auto r = Play(
      "ar camera 0 1.5 0 30 20\n"
      "ar plane floor 0 0 2 size 4 3\n"
      "ar plane ramp 1 0 2 tilt 90 estimated\n"
      "ar plane gone 0 0 0\n"
      "ar plane gone remove\n"
      "show ar\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "camera at (0, 1.5, 0) yaw 30 pitch 20 roll 0")) << r.output;
  EXPECT_TRUE(Has(r, "plane floor at (0, 0, 2) normal (0, 1, 0) size 4 x 3")) << r.output;
  // Only the x of the tilted normal is pinned; its other parts come from the 90 degree tilt and
  // are left out.
  EXPECT_TRUE(Has(r, "plane ramp at (1, 0, 2) normal (0, ")) << r.output;
  EXPECT_TRUE(Has(r, "size 1 x 1 estimated")) << r.output;
  EXPECT_TRUE(Has(r, "plane gone at (0, 0, 0) normal (0, 1, 0) size 1 x 1 (removed from the next frame)")) << r.output;
}

struct BadCase {
  const char* line;
  const char* reason;
};

const BadCase kBadCases[] = {
    {"ar plane nowhere remove", "no plane is named 'nowhere'"},
    {"ar plane floor 0 0 0 size 0 2", "size needs a width and a depth above 0"},
    {"ar plane floor 0 0 0 size 2", "size needs a width and a depth above 0"},
    {"ar plane floor 0 0 0 tilt", "tilt needs an angle in degrees"},
    {"ar plane floor 0 0 0 upside-down", "'upside-down' is not size W D, tilt DEG or estimated"},
};

// Status 2 is a refused line. A size of 0 2 and a size with one number share a reason, since
// neither gives two values above 0.
TEST(ArCommands, BadPlanesAreRefusedWithWhy) {
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.line);
    const auto r = Play(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
  }
}

}  // namespace
