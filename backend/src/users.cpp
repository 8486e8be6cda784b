/*
 * Finds a registered user from the id text a client sends, and formats times as UTC text. Bad id
 * text and an id with no row both give nullopt, so callers need not tell them apart.
 */
#include "backend/users.hpp"

#include <charconv>
#include <ctime>

#include "backend/reply.hpp"
#include "backend/sign_in_endpoints.hpp"

namespace backend {

namespace {

std::optional<std::int64_t> IdOf(std::string_view text) {
  // Refusing a leading zero leaves each id one spelling: "7" passes, "07" and "0" do not.
  if (text.empty() || text.front() == '0') return std::nullopt;
  std::int64_t id = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // Rejects overflow, trailing characters as in "7x", and negatives, which from_chars does parse.
  if (error != std::errc() || stop != text.data() + text.size() || id <= 0) return std::nullopt;
  return id;
}

}  // namespace

std::optional<KnownUser> FindUser(const Database& database, std::string_view userId) {
  const auto id = IdOf(userId);
  if (!id) return std::nullopt;
  const auto rows = database.Query("SELECT id, name, registered_at FROM users WHERE id = ?", {*id});
  if (rows.empty()) return std::nullopt;
  return KnownUser{.id = IntegerOf(rows[0][0]), .name = TextOf(rows[0][1]), .registeredAt = IntegerOf(rows[0][2])};
}

Response UnknownUser() { return BackendError(200, kRegisterFirst); }

std::string TimeText(std::int64_t secondsSince1970) {
  const std::time_t time = static_cast<std::time_t>(secondsSince1970);
  std::tm utc{};
  // gmtime_r fails when the year does not fit; otherwise 86400 gives "1970-01-02 00:00:00".
  if (!gmtime_r(&time, &utc)) return "0000-00-00 00:00:00";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace backend
