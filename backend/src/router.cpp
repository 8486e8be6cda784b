#include "backend/router.hpp"

#include <stdexcept>

namespace backend {

void Router::Add(std::string path, Handler handler) {
  if (handlers_.contains(path)) throw std::logic_error("two endpoints for " + path);
  handlers_.emplace(std::move(path), std::move(handler));
}

const Handler* Router::Find(std::string_view path) const {
  auto found = handlers_.find(path);
  return found == handlers_.end() ? nullptr : &found->second;
}

}  // namespace backend
