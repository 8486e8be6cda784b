#pragma once
// How the app talks to its own backend: a URL-encoded form POST to "<host>/Corvane/<endpoint>",
// answered by a JSON object whose "response_type" is "Success" or "Error" (any letter case) and
// whose "ResponseDetail" holds the endpoint's values or a message.
#include <optional>
#include <string>
#include <string_view>

#include "engine/web/json_reader.hpp"
#include "engine/core/routine.hpp"
#include "engine/web/web_request.hpp"

struct BackendReply {
  bool received = false;  // a JSON object with a "response_type" came back
  bool success = false;   // "response_type" reads SUCCESS once upper-cased
  engine::JsonValue detail;  // "ResponseDetail"
  std::string body;          // the reply as text, for the log
  std::string error;         // why nothing usable came back

  // The text of a value of "ResponseDetail" (numbers by their decimal text); none when missing or null.
  std::optional<std::string> Text(std::string_view key) const { return detail[key].AsText(); }
  std::string Message() const { return detail.AsText().value_or(""); }
  // A value of "ResponseDetail" read as a decimal 32-bit integer; none when missing, null or
  // anything else ("12a", "2.5", "").
  std::optional<int> Integer(std::string_view key) const;
};

// Reads a reply body by the convention; never throws.
BackendReply ReadBackendReply(std::string_view body);

// "<backend host>/Corvane/<endpoint>".
std::string BackendUrl(std::string_view endpoint);

// Posts `fields` in their order and reads the reply. A lost connection or a body that is not a
// reply comes back with `received` false.
engine::Task<BackendReply> PostToBackend(std::string endpoint, engine::FormFields fields);
