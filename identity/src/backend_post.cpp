/*
 * Posts a form and turns what comes back into a BackendReply. PostToBackend waits for the request
 * and passes its text to ReadBackendReply, which marks the reply received only once it is a JSON
 * object with a type. Failures are told in the reply's error text.
 */
#include "identity/backend_post.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "settings/app_settings.hpp"

namespace {
std::string Upper(std::string text) {
  // The unsigned char matters: toupper is undefined for the negative values a plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
}  // namespace

std::optional<int> BackendReply::Integer(std::string_view key) const {
  const auto text = Text(key);
  if (!text || text->empty()) return std::nullopt;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // Parsing must use up the whole text, so "7 " fails on its trailing space, and 2147483648 fails
  // as out of range.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

BackendReply ReadBackendReply(std::string_view body) {
  BackendReply reply;
  reply.body = std::string(body);
  auto json = engine::JsonReader::Parse(body);
  if (!json.ok()) {
    reply.error = "reply is not JSON: " + json.error();
    return reply;
  }
  const auto type = json.root()["response_type"].AsText();
  if (!json.root().isObject() || !type) {
    reply.error = "reply has no response_type";
    return reply;
  }
  reply.received = true;
  reply.success = Upper(*type) == "SUCCESS";
  // Filled for error replies too, since Message reads its text from here.
  reply.detail = json.root()["ResponseDetail"];
  return reply;
}

std::string BackendUrl(std::string_view endpoint) {
  return AppSettings::Current().backendHost + "/Corvane/" + std::string(endpoint);
}

engine::Task<BackendReply> PostToBackend(std::string endpoint, engine::FormFields fields) {
  auto request = engine::WebRequest::Post(BackendUrl(endpoint), std::move(fields));
  co_await request.Send();
  // Any result other than a lost connection goes on to have its body read.
  if (request.result() == engine::WebResult::ConnectionError) {
    BackendReply lost;
    lost.error = request.error();
    request.Dispose();
    co_return lost;
  }
  BackendReply reply = ReadBackendReply(request.text());
  // The text has been copied into the reply by now, so the request can be let go.
  request.Dispose();
  co_return reply;
}
