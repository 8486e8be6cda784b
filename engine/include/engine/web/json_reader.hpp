#pragma once
// Loose reading of JSON from outside (server replies, files): parsing never throws, a body that
// is not JSON (or too large, or nested too deeply) is a failure the caller checks, and values
// are looked up through missing keys without failing.
//
//   auto json = engine::JsonReader::Parse(request.text());
//   if (!json.ok()) LogWarning(json.error());
//   auto coins = json.root()["user"]["coins"].AsText();  // "260"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 16 * 1024 * 1024;
  int maxDepth = 64;  // arrays and objects inside each other
};

// One value of a parsed document, or the absence of one. Stays valid while copied around: it
// holds its document.
class JsonValue {
 public:
  JsonValue() = default;

  // A key of an object, an element of an array; missing when there is no such thing.
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](std::size_t index) const;

  bool missing() const { return value_ == nullptr; }
  bool isNull() const;
  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isNumber() const;
  bool isBool() const;
  std::size_t size() const;               // elements or keys; 0 for anything else
  std::vector<std::string> keys() const;  // in the document's order

  // Strings as themselves, numbers by their decimal text (260, 2.5), booleans as "true"/"false".
  // None for null, missing, arrays and objects.
  std::optional<std::string> AsText() const;
  // Each of these is none unless the value has that type; AsInt also for a fractional number.
  std::optional<std::string> AsString() const;
  std::optional<double> AsNumber() const;
  std::optional<std::int64_t> AsInt() const;
  std::optional<bool> AsBool() const;

 private:
  friend class JsonReader;
  JsonValue(std::shared_ptr<const nlohmann::ordered_json> document, const nlohmann::ordered_json* value)
      : document_(std::move(document)), value_(value) {}
  std::shared_ptr<const nlohmann::ordered_json> document_;
  const nlohmann::ordered_json* value_ = nullptr;
};

class JsonReader {
 public:
  static JsonReader Parse(std::string_view text, JsonLimits limits = {});

  bool ok() const { return document_ != nullptr; }
  const std::string& error() const { return error_; }
  // Missing when the text did not parse.
  JsonValue root() const;

 private:
  std::shared_ptr<const nlohmann::ordered_json> document_;
  std::string error_;
};

}  // namespace engine
