/*
 * Converts bytes to base64 text and back, using the standard alphabet and '=' padding. Both
 * directions pack three bytes into a 24-bit group and handle it as four 6-bit values. Decoding is
 * strict: a length that is no multiple of four, a foreign character or misplaced padding gives
 * nullopt, not partial bytes.
 */
#include "engine/core/base64.hpp"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNone = 0xff;

// Inverts kAlphabet at compile time. Characters outside it keep kNone, which no 6-bit value can
// equal.
constexpr std::array<std::uint8_t, 256> MakeValues() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNone);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return values;
}
constexpr auto kValues = MakeValues();

constexpr std::uint32_t Byte(std::uint8_t b) { return b; }

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = Byte(bytes[i]) << 16 | Byte(bytes[i + 1]) << 8 | Byte(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  const std::size_t left = bytes.size() - i;
  if (left == 0) return text;
  // One or two bytes remain, and the missing ones count as zero. The single byte 0x4D gives
  // 0x4D0000, whose top indices are 19 and 16, so the text is "TQ==".
  const std::uint32_t group = Byte(bytes[i]) << 16 | (left == 2 ? Byte(bytes[i + 1]) << 8 : 0u);
  text += kAlphabet[(group >> 18) & 63];
  text += kAlphabet[(group >> 12) & 63];
  text += left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  text += '=';
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the final group may be padded, and '=' in third place counts only when another follows.
    // Any other '=' is looked up, yields kNone and is refused.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (int k = 0; k < 4; ++k) {
      const bool padded = k >= 4 - padding;
      const std::uint8_t value = padded ? 0 : kValues[static_cast<unsigned char>(text[i + k])];
      if (value == kNone) return std::nullopt;
      group = (group << 6) | value;
    }
    // Bits that the padding drops must be zero, or two texts would decode to the same bytes.
    if ((padding == 1 && (group & 0xff)) || (padding == 2 && (group & 0xffff))) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace engine
