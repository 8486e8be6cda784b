#include <gtest/gtest.h>

#include "engine/web/url.hpp"

TEST(Url, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(engine::PercentEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(engine::PercentEncode("+ %\xC3\xA9\n"), "%2B%20%25%C3%A9%0A");
  EXPECT_EQ(engine::PercentEncode(""), "");
  // A content name cannot climb out of its folder or add a query.
  EXPECT_EQ(engine::PercentEncode("../x?v=1/"), "..%2Fx%3Fv%3D1%2F");
}
