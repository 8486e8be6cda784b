/*
 * Reads typed values from form fields and remembers the first thing that went wrong. After a
 * failure the remaining reads return empty values, so a caller can read all its fields and test
 * ok() once, before using any of them.
 */
#include "backend/form.hpp"

#include <charconv>

namespace backend {

std::optional<std::string> FormReader::Bounded(std::string_view name, std::size_t maxBytes) {
  if (!ok()) return std::nullopt;
  std::optional<std::string> value = FindField(fields_, name);
  if (value && value->size() > maxBytes) {
    Fail("field " + std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  return value;
}

std::string FormReader::Text(std::string_view name) { return LongText(name, kMaxTextLength); }

std::string FormReader::LongText(std::string_view name, std::size_t maxBytes) {
  if (!ok()) return "";
  std::optional<std::string> value = Bounded(name, maxBytes);
  if (!ok()) return "";
  if (!value) {
    Fail("missing field " + std::string(name));
    return "";
  }
  return *value;
}

std::optional<std::string> FormReader::OptionalText(std::string_view name) {
  return Bounded(name);
}

std::int64_t FormReader::Integer(std::string_view name) {
  if (!ok()) return 0;
  std::string text = Text(name);
  if (!ok()) return 0;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number in range: "12x" stops before the end, "+5" is not accepted by
  // from_chars, and 9223372036854775808 overflows.
  if (text.empty() || error != std::errc() || stop != end) {
    Fail("field " + std::string(name) + " is not an integer");
    return 0;
  }
  return value;
}

void FormReader::Fail(std::string why) {
  // Later errors do not replace the first.
  if (ok()) error_ = std::move(why);
}

}  // namespace backend
