/*
 * Builds JSON replies in two envelopes, a flat response_type and ResponseDetail pair for the
 * backend and a nested header for tracking. Both pass through JsonReply, and ErrorFor chooses
 * between them by the path's prefix.
 */
#include "backend/reply.hpp"

namespace backend {

Response JsonReply(int status, const nlohmann::json& body) {
  Response response;
  response.status = status;
  // Invalid UTF-8 is replaced by U+FFFD; dump's default handler would throw, and a message can
  // echo text from the request.
  response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return response;
}

Response BackendSuccess(const nlohmann::json& detail) {
  return JsonReply(200, {{"response_type", "Success"}, {"ResponseDetail", detail}});
}

Response BackendError(int status, std::string_view message) {
  return JsonReply(status, {{"response_type", "Error"}, {"ResponseDetail", message}});
}

Response TrackingSaved() {
  // Every tracking post that is stored answers this; it is built once.
  static const Response saved = JsonReply(200, {{"header", {{"type", "Success"}, {"message", "Saved"}}}});
  return saved;
}

Response TrackingError(int status, std::string_view message) {
  return JsonReply(status, {{"header", {{"type", "Error"}, {"message", message}}}});
}

Response ErrorFor(std::string_view path, int status, std::string_view message) {
  if (path.starts_with(kTrackingPrefix)) return TrackingError(status, message);
  return BackendError(status, message);
}

}  // namespace backend
