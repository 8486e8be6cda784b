#pragma once
// Pieces of web addresses built from outside text (a mobile number, a content name): encoded
// here, in one way, so no value can add a parameter or a path segment of its own.
#include <string>
#include <string_view>

namespace engine {

// RFC 3986 unreserved characters stay, every other byte becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view value);

}  // namespace engine
