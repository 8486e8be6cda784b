#pragma once
// HTTP/1.1 as the server reads and writes it: a request head parsed within bounds, a byte range,
// the head of a reply. Nothing here touches a socket.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backend/http.hpp"

namespace backend::wire {

// Header names and tokens compare without regard to case.
bool SameLetters(std::string_view a, std::string_view b);
// Without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);

struct RequestHead {
  std::string method;
  std::string target;
  Fields headers;  // in order, names as received
  std::size_t bodyLength = 0;
  bool keepAlive = true;
  bool expectsContinue = false;
};

struct HeadError {
  int status;
  std::string message;
};

// The request line and headers, without the blank line that ends them.
std::variant<RequestHead, HeadError> ParseHead(std::string_view head, std::size_t maxHeaders);

// The bytes first..last of a body, both included.
struct ByteRange {
  std::size_t first = 0;
  std::size_t last = 0;
};
struct Unsatisfiable {};
// One range of a "Range" header over a body of `length` bytes. The whole body (monostate) for a
// header that is not one well-formed byte range, which a server may ignore.
std::variant<std::monostate, ByteRange, Unsatisfiable> ParseRange(std::string_view header, std::size_t length);

// The status line and headers of a reply whose body is `length` bytes, with the blank line.
std::string ReplyHead(const Response& response, std::size_t length, bool keepAlive);

}  // namespace backend::wire
