#pragma once
// Base64 exactly as RFC 4648 section 4 writes it: its alphabet, "=" padding, no line breaks.
// Ours because common decoders also take whitespace and unpadded text, which would let a damaged
// stored value pass as a different one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Nothing for text that is not canonical Base64: a length not a multiple of 4, a character outside
// the alphabet (whitespace included), padding anywhere but the end, or set bits in the padding.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
