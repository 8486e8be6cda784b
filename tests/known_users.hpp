#pragma once
// Users registered as the social sign-in registers them, for tests and benchmarks of the
// endpoints that act for a known user.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/backend.hpp"

namespace backend {

// The new user's id; empty when the backend refused.
inline std::string RegisterUser(Backend& server, const std::string& name, const std::string& email) {
  const std::string token = "token-" + email;
  server.IssueSignInToken(token, email);
  Request request;
  request.method = "POST";
  request.path = std::string(kSocialRegistrationPath);
  request.fields = {{"name", name},         {"email", email},       {"os_version", "13"},
                    {"app_version", "1.0"}, {"platform", "Android"}, {"device_id", "d-1"},
                    {"device_make", "Phone"}, {"marketing", "1"},    {"login_method", "2"},
                    {"provider_token", token}};
  const auto body = nlohmann::json::parse(server.Handle(request).body, nullptr, false);
  if (body.is_discarded() || !body["ResponseDetail"].is_object()) return "";
  return body["ResponseDetail"].value("UserId", "");
}

}  // namespace backend
