#pragma once
// Endpoints by their full path after the host; an endpoint module registers each of its paths.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/http.hpp"

namespace backend {

using Handler = std::function<Response(const Request&)>;

class Router {
 public:
  // Throws std::logic_error when the path is taken: two modules answering one path is a bug.
  void Add(std::string path, Handler handler);
  // nullptr when nothing answers that path.
  const Handler* Find(std::string_view path) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace backend
