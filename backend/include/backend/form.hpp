#pragma once
// Reads an endpoint's form field by field and keeps the first reason it is unacceptable, so a
// handler reads all its fields in order and checks once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/http.hpp"
#include "identity/backend_limits.hpp"

namespace backend {

// Longest text a field may carry, in bytes: the app's forms check the same number.
inline constexpr std::size_t kMaxTextLength = kBackendFieldBytes;

class FormReader {
 public:
  explicit FormReader(const Fields& fields) : fields_(fields) {}

  // After the first failure every read returns an empty value and the error stays the first one.
  std::string Text(std::string_view name);
  // A free text the user wrote (feedback), which may run past kMaxTextLength up to `maxBytes`.
  std::string LongText(std::string_view name, std::size_t maxBytes);
  std::optional<std::string> OptionalText(std::string_view name);
  // Decimal, optionally negative, within 64 bits.
  std::int64_t Integer(std::string_view name);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::optional<std::string> Bounded(std::string_view name, std::size_t maxBytes = kMaxTextLength);
  void Fail(std::string why);

  const Fields& fields_;
  std::string error_;
};

}  // namespace backend
