/*
 * Keeps one handler per exact path and answers a request that finds no path, or the wrong method,
 * with a 404 or 405 in the envelope that path uses. Adding a path twice throws.
 */
#include "backend/router.hpp"

#include <stdexcept>

#include "backend/reply.hpp"

namespace backend {
namespace {

bool Takes(Methods methods, std::string_view method) {
  if (methods == Methods::Post) return method == "POST";
  return method == "GET" || method == "HEAD";
}

std::string_view AllowOf(Methods methods) { return methods == Methods::Post ? "POST" : "GET, HEAD"; }

}  // namespace

void Router::Add(std::string path, Methods methods, Handler handler) {
  // emplace alone would silently keep the first handler and drop the second.
  if (routes_.contains(path)) throw std::logic_error("two endpoints for " + path);
  routes_.emplace(std::move(path), Endpoint{methods, std::move(handler)});
}

Response Router::Route(const Request& request) const {
  const auto found = routes_.find(request.path);
  if (found == routes_.end()) return ErrorFor(request.path, 404, "no endpoint at " + request.path);
  const auto& [methods, handler] = found->second;
  if (!Takes(methods, request.method)) {
    Response refusal = ErrorFor(request.path, 405, request.method + " is not taken at " + request.path);
    // HTTP requires a 405 to list the methods the path does take.
    refusal.headers.emplace_back("Allow", AllowOf(methods));
    return refusal;
  }
  return handler(request);
}

}  // namespace backend
