#pragma once
// Joins text pieces by appending them to one string. GCC 12 at -O3 raises a false -Wrestrict on
// `"literal" + std::string`; the places it finds are written with Concat instead.
#include <string>
#include <string_view>

namespace engine {

template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
  std::string joined;
  joined.reserve((std::string_view(pieces).size() + ... + 0));
  (joined.append(std::string_view(pieces)), ...);
  return joined;
}

}  // namespace engine
