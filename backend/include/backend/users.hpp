#pragma once
// The registered users, as the endpoints that act for one look them up.
#include <cstdint>
#include <optional>
#include <string>

#include "backend/database.hpp"

namespace backend {

// The user whose id `userId` is (the decimal "UserId" registration answered); none otherwise.
std::optional<std::int64_t> RegisteredUser(const Database& database, const std::string& userId);

}  // namespace backend
