#pragma once
// The users the sign-in endpoints registered, as every endpoint that acts for one finds them by
// the "user_id" the app sends, and the one answer to a request from nobody known.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/database.hpp"
#include "backend/http.hpp"

namespace backend {

struct KnownUser {
  std::int64_t id = 0;
  std::string name;
  std::int64_t registeredAt = 0;  // seconds since 1970, UTC
};

// The user whose id `userId` is, written as the backend hands ids out (decimal, no sign or
// leading zero); none for any other text, so "7", "07" and "7 " never name three users.
std::optional<KnownUser> FindUser(const Database& database, std::string_view userId);

// "Error" "Kindly register first".
Response UnknownUser();

// "yyyy-MM-dd HH:mm:ss" in UTC, as the backend writes its times.
std::string TimeText(std::int64_t secondsSince1970);

}  // namespace backend
