/*
 * Answers the web service's requests inside this process: each engine request is rewritten as a
 * backend request, handled by a direct call, and the reply turned back into an engine response.
 */
#include "embedded_backend.hpp"

#include "backend/http.hpp"

namespace player {

namespace {
backend::Request ToBackend(const engine::HttpRequest& request) {
  const auto target = backend::SplitTarget(request.url);
  backend::Request converted;
  converted.method = request.method;
  converted.path = target.path;
  converted.fields = backend::DecodeForm(target.query).fields;
  // Query fields come first; a name that is also in the request's fields stays in the list twice.
  converted.fields.insert(converted.fields.end(), request.fields.begin(), request.fields.end());
  for (auto& [name, value] : request.headers) converted.headers[name] = value;
  if (request.method == "POST") converted.headers["Content-Type"] = "application/x-www-form-urlencoded";
  converted.body = request.body;
  return converted;
}
}  // namespace

// The handler keeps a reference, so the server must outlive its use by the web service.
void UseEmbeddedBackend(engine::WebService& web, backend::Backend& server) {
  web.UseInProcess([&server](const engine::HttpRequest& request) {
    const auto reply = server.Handle(ToBackend(request));
    return engine::HttpResponse{reply.status, backend::WholeBody(reply)};
  });
}

}  // namespace player
