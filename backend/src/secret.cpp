/*
 * Draws random bytes and hex text from the kernel and compares secrets.
 */
#include "backend/secret.hpp"

#include <sys/random.h>

#include <stdexcept>

namespace backend {

void RandomBytes(std::span<unsigned char> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // getrandom may deliver fewer bytes than asked for, so each pass continues after those already
    // filled.
    const ssize_t got = ::getrandom(out.data() + filled, out.size() - filled, 0);
    if (got <= 0) throw std::runtime_error("the system's random source failed");
    filled += static_cast<std::size_t>(got);
  }
}

std::string RandomHex(std::size_t bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string raw(bytes, '\0');
  RandomBytes({reinterpret_cast<unsigned char*>(raw.data()), raw.size()});
  std::string hex;
  hex.reserve(2 * bytes);
  for (unsigned char byte : raw) {
    // High half first: 0x2f becomes "2f".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // Differences are gathered without an early exit, so the running time does not tell where two
  // texts of equal length part.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace backend
