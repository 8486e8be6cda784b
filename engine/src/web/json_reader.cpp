/*
 * Reads JSON text into a shared, constant document and hands out light values that point into it.
 * Parse tests size and nesting before the real parser runs, and reports failure through the
 * reader's error text, not by throwing. A lookup that does not fit gives an empty value, and empty
 * values accept further lookups, so a long path can be followed first and tested once at its end.
 * The As... functions then convert, or return nullopt.
 */
#include "engine/web/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Checked before parsing so that a hostile body costs one pass over its bytes and nothing more.
bool NestedDeeperThan(std::string_view text, int limit) {
  // Brackets inside strings do not count, which is why quotes and escapes are tracked: in "a\"["
  // the escaped quote does not end the string. With a limit of 1, [[1]] is refused at its second
  // bracket. Unbalanced text is left to the parser.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::string NumberText(const Json& value) {
  // Asked first because the library also calls unsigned numbers integers, and values above the
  // int64 range would come out negative.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  const double d = value.get<double>();
  // Whole numbers read as integers, as the servers meant them ("260", never "260.0").
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
  // to_chars writes the shortest text that reads back as the same double, so 0.1 stays "0.1"; 64
  // characters are ample for that.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, d).ptr;
  return std::string(text, end);
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text, JsonLimits limits) {
  JsonReader reader;
  if (text.size() > limits.maxBytes) {
    reader.error_ = "JSON too large: " + std::to_string(text.size()) + " bytes (limit " +
                    std::to_string(limits.maxBytes) + ")";
    return reader;
  }
  if (NestedDeeperThan(text, limits.maxDepth)) {
    reader.error_ = "JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return reader;
  }
  try {
    reader.document_ = std::make_shared<const Json>(Json::parse(text));
  } catch (const std::exception& e) {
    reader.error_ = std::string("Not JSON: ") + e.what();
  }
  return reader;
}

// After a failed parse there is no document, and the root is simply an empty value.
JsonValue JsonReader::root() const { return document_ ? JsonValue(document_, document_.get()) : JsonValue(); }

JsonValue JsonValue::operator[](std::string_view key) const {
  if (!isObject()) return {};
  const auto found = value_->find(std::string(key));
  if (found == value_->end()) return {};
  return {document_, &*found};
}

JsonValue JsonValue::operator[](std::size_t index) const {
  if (!isArray() || index >= value_->size()) return {};
  return {document_, &(*value_)[index]};
}

// True only for a JSON null that is present; an empty value from a missing key is not null.
bool JsonValue::isNull() const { return value_ && value_->is_null(); }
bool JsonValue::isObject() const { return value_ && value_->is_object(); }
bool JsonValue::isArray() const { return value_ && value_->is_array(); }
bool JsonValue::isString() const { return value_ && value_->is_string(); }
bool JsonValue::isNumber() const { return value_ && value_->is_number(); }
bool JsonValue::isBool() const { return value_ && value_->is_boolean(); }

std::size_t JsonValue::size() const { return isObject() || isArray() ? value_->size() : 0; }

// In the order of the document, since the ordered JSON type does not sort its keys.
std::vector<std::string> JsonValue::keys() const {
  std::vector<std::string> names;
  if (isObject())
    for (const auto& item : value_->items()) names.push_back(item.key());
  return names;
}

// Objects, arrays, nulls and empty values have no text. AsString is stricter: for the number 5 it
// gives nothing, where this gives "5".
std::optional<std::string> JsonValue::AsText() const {
  if (isString()) return value_->get<std::string>();
  if (isNumber()) return NumberText(*value_);
  if (isBool()) return value_->get<bool>() ? "true" : "false";
  return std::nullopt;
}

std::optional<std::string> JsonValue::AsString() const {
  if (!isString()) return std::nullopt;
  return value_->get<std::string>();
}

std::optional<double> JsonValue::AsNumber() const {
  if (!isNumber()) return std::nullopt;
  // Integers beyond 2^53 may be rounded here; AsInt keeps them exact.
  return value_->get<double>();
}

// Accepts a fraction-free double as well, so 3.0 gives 3 while 3.5 gives nothing.
std::optional<std::int64_t> JsonValue::AsInt() const {
  if (!isNumber()) return std::nullopt;
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<std::uint64_t>();
    // Values above the int64 maximum are refused, as the cast would turn them negative.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value_->is_number_integer()) return value_->get<std::int64_t>();
  const double d = value_->get<double>();
  // 2^63 is the first double past the int64 range.
  if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
    return std::nullopt;
  // The tests above leave only whole values in range, -2^63 included, for which this cast is
  // exact.
  return static_cast<std::int64_t>(d);
}

std::optional<bool> JsonValue::AsBool() const {
  if (!isBool()) return std::nullopt;
  return value_->get<bool>();
}

}  // namespace engine
