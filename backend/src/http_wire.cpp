/*
 * Turns the text of a request head into a RequestHead, or into a HeadError with an HTTP status,
 * and writes the head of a reply. ParseHead reads the request line, then the header lines, and
 * hands the collected headers to ReadFraming, which works out the body length and whether the
 * connection stays open. ParseRange stands apart: it needs one header value and the length of the
 * body. No state is kept between calls.
 */
#include "http_wire.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/web/web_request.hpp"

namespace backend::wire {
namespace {

// Whether a comma-separated header value ("keep-alive, Upgrade") holds `token`.
bool HasToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const auto comma = value.find(',');
    if (SameLetters(Trimmed(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

// The whole text must be digits: "12a" stops early, "-1" and "+1" do not parse as unsigned, and a
// number too large for size_t is an error, so each gives nullopt.
std::optional<std::size_t> Decimal(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Taking the characters as unsigned char puts bytes above 127 out of range instead of making them
// negative. A blank is refused too, so "Host : a" is no valid header.
bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return c > ' ' && c < 127 && c != ':' && c != '"' && c != '(' && c != ')' && c != ',';
         });
}

std::optional<HeadError> ParseRequestLine(std::string_view line, RequestHead& head, bool& http10) {
  const auto first = line.find(' ');
  const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  // Exactly two blanks are allowed. In "GET /a HTTP/1.1" they are at 3 and 6, so the target starts
  // at 4 and is 6 - 3 - 1 = 2 long.
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
    return HeadError{400, "malformed request line"};
  }
  head.method = std::string(line.substr(0, first));
  head.target = std::string(line.substr(first + 1, second - first - 1));
  const std::string_view version = line.substr(second + 1);
  if (!IsToken(head.method) || head.target.empty()) return HeadError{400, "malformed request line"};
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return HeadError{505, "only HTTP/1.0 and HTTP/1.1"};
  http10 = version == "HTTP/1.0";
  return std::nullopt;
}

// Reads what the server acts on from the headers once they are all in.
std::optional<HeadError> ReadFraming(RequestHead& head, bool http10) {
  // Empty until a Content-Length is met, so a repeat of the same number passes and a different one
  // is refused.
  std::optional<std::size_t> length;
  head.keepAlive = !http10;
  for (const auto& [name, value] : head.headers) {
    if (SameLetters(name, "Content-Length")) {
      const auto parsed = Decimal(value);
      if (!parsed) return HeadError{400, "malformed Content-Length"};
      if (length && *length != *parsed) return HeadError{400, "two different Content-Length headers"};
      length = parsed;
    } else if (SameLetters(name, "Transfer-Encoding")) {
      // Only Content-Length tells where a body ends here. Going on with length 0 would leave the
      // body to be read as the next request.
      return HeadError{411, "a body must come with a Content-Length"};
    } else if (SameLetters(name, "Connection")) {
      if (HasToken(value, "close")) head.keepAlive = false;
      // Only HTTP/1.0 has to ask for keep-alive; on 1.1 this leaves the flag alone, so it can't
      // undo a "close".
      if (HasToken(value, "keep-alive")) head.keepAlive = head.keepAlive || http10;
    } else if (SameLetters(name, "Expect")) {
      head.expectsContinue = SameLetters(Trimmed(value), "100-continue");
    }
  }
  head.bodyLength = length.value_or(0);
  return std::nullopt;
}

}  // namespace

bool SameLetters(std::string_view a, std::string_view b) {
  // The sizes must match first, as std::equal reads as many characters of b as a has. std::tolower
  // is undefined for negative values, hence unsigned char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The result is a view into `text` and lives no longer than it does.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::variant<RequestHead, HeadError> ParseHead(std::string_view head, std::size_t maxHeaders) {
  RequestHead parsed;
  bool http10 = false;
  auto lineEnd = head.find("\r\n");
  if (auto error = ParseRequestLine(head.substr(0, lineEnd), parsed, http10)) return *error;
  // The last line has no "\r\n" after it: lineEnd is then npos, substr takes all that is left, and
  // the loop ends after that line.
  while (lineEnd != std::string_view::npos) {
    head.remove_prefix(lineEnd + 2);
    lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    // Checked before the line is stored, so with a maximum of 2 the third header line gives 431.
    if (parsed.headers.size() == maxHeaders) return HeadError{431, "too many headers"};
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return HeadError{400, "malformed header"};
    parsed.headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trimmed(line.substr(colon + 1))));
  }
  if (auto error = ReadFraming(parsed, http10)) return *error;
  return parsed;
}

std::variant<std::monostate, ByteRange, Unsatisfiable> ParseRange(std::string_view header, std::size_t length) {
  header = Trimmed(header);
  const auto equals = header.find('=');
  if (equals == std::string_view::npos || !SameLetters(Trimmed(header.substr(0, equals)), "bytes")) return {};
  const std::string_view spec = Trimmed(header.substr(equals + 1));
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos) return {};
  const auto first = Decimal(spec.substr(0, dash));
  const auto last = Decimal(spec.substr(dash + 1));
  // No first number means either nothing before the dash or something malformed; dash != 0 tells
  // them apart. For 1000 bytes, "-500" gives 500..999 and "-2000" is cut to 0..999.
  if (!first) {  // "-n": the last n bytes
    if (!last || dash != 0) return {};
    if (*last == 0 || length == 0) return Unsatisfiable{};
    return ByteRange{length - std::min(*last, length), length - 1};
  }
  // Text after the dash must be a number, while "900-" with none runs to the end of the body.
  if (dash + 1 < spec.size() && (!last || *last < *first)) return {};
  // Also catches an empty body, so length - 1 below can't wrap around.
  if (*first >= length) return Unsatisfiable{};
  return ByteRange{*first, last ? std::min(*last, length - 1) : length - 1};
}

std::string ReplyHead(const Response& response, std::size_t length, bool keepAlive) {
  std::string head = "HTTP/1.1 " + engine::StatusLine(response.status) + "\r\n";
  if (!response.contentType.empty()) head += "Content-Type: " + response.contentType + "\r\n";
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  // Connection comes last because its string also carries the blank line that ends the head.
  head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  return head;
}

}  // namespace backend::wire
