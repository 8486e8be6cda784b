/*
 * Checks that bytes become the expected Base64 text and come back unchanged, and that the decoder
 * refuses text that strays from that form. Known pairs and a round trip cover both directions.
 */
#include "engine/core/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// RFC 4648 section 10.
TEST(Base64, TheRfcVectorsEncodeAndDecode) {
  const std::pair<std::string_view, std::string_view> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(engine::Base64Encode(Bytes(plain)), encoded);
    const auto decoded = engine::Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
  std::vector<std::uint8_t> all(256);
  // Values run down from 255 to 0. 256 is 85 * 3 + 1, so the text also ends in padding.
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
  const std::string text = engine::Base64Encode(all);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
  EXPECT_EQ(engine::Base64Decode(text), all);
}

TEST(Base64, TextThatIsNotCanonicalIsRefused) {
  // Zh== and Zm9= have the right length and padding but leave bits set that no byte uses: h is 33,
  // whose low four bits would have to be zero.
  for (std::string_view bad : {"Zg", "Zm8", "Zm9vY", "Zg=", "Zm9v\nYmFy", "Zm9v YmFy", " Zm9v", "Zm9v\r\n",
                               "Zg==Zm8=", "=Zg=", "Z===", "====", "Zm-v", "Zm_v", "Zm9v:", "file:Canvases/a.png",
                               "Zh==", "Zm9=", "A=B="}) {
    EXPECT_FALSE(engine::Base64Decode(bad)) << bad;
  }
}

}  // namespace
