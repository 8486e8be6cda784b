#include "backend/users.hpp"

#include <charconv>

namespace backend {

std::optional<std::int64_t> RegisteredUser(const Database& database, const std::string& userId) {
  std::int64_t id = 0;
  const char* end = userId.data() + userId.size();
  auto [stop, error] = std::from_chars(userId.data(), end, id);
  if (userId.empty() || error != std::errc() || stop != end || id <= 0) return std::nullopt;
  if (database.Query("SELECT id FROM users WHERE id = ?", {id}).empty()) return std::nullopt;
  return id;
}

}  // namespace backend
