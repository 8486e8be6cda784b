#pragma once
// Secrets the backend makes and checks: drawn from the system's cryptographic source, and compared
// in a time that does not tell where two values first differ.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace backend {

// Fills `out` from getrandom(2); throws std::runtime_error when the source fails.
void RandomBytes(std::span<unsigned char> out);
// `bytes` random bytes as lower-case hex (twice as many characters).
std::string RandomHex(std::size_t bytes);
// Equal texts; every byte is compared whatever the first difference.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace backend
