#pragma once
// Endpoints by their full path after the host; an endpoint module registers each of its paths with
// the methods it takes.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/http.hpp"

namespace backend {

using Handler = std::function<Response(const Request&)>;

// What a route takes: reads (GET, and HEAD answered as GET) or form posts. Anything that changes
// state is a post.
enum class Methods { Read, Post };

class Router {
 public:
  // Throws std::logic_error when the path is taken: two modules answering one path is a bug.
  void Add(std::string path, Methods methods, Handler handler);
  // The endpoint's answer; 404 when no endpoint has the path, 405 (with "Allow") when it does not
  // take the request's method.
  Response Route(const Request& request) const;

 private:
  struct Endpoint {
    Methods methods;
    Handler handler;
  };
  std::map<std::string, Endpoint, std::less<>> routes_;
};

}  // namespace backend
