#pragma once
// "/Corvane/privacy_opt_out.php": a known user's privacy choice. "user_id" alone reads it
// ({"privacy_opt_out":"0"} until one was stored); with "privacy_opt_out" 0 (allowed) or 1 (opted
// out) it stores that and answers it.
#include <string_view>

#include "backend/database.hpp"
#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kPrivacyPath = "/Corvane/privacy_opt_out.php";

void AddPrivacyEndpoint(Router& router, Database& database);

}  // namespace backend
