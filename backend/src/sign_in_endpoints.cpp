/*
 * Registers and signs in users, by mobile number with a one-time code or by email with a provider
 * token. Each handler reads its whole form, answers 400 if the form failed, and only then touches
 * the users table and the code or token. A success in any of them ends in UserReply. The handlers
 * share the database, the OtpService and the SignInTokens store, which the control endpoints also
 * reach: they show the last code and issue the tokens that social registration spends.
 */
#include "backend/sign_in_endpoints.hpp"

#include <cstdint>
#include <optional>

#include "backend/control.hpp"
#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

// Added to a user's id to make the Crmid, so user 7 is answered with "100007".
constexpr std::int64_t kCrmIdBase = 100000;

struct DeviceFields {
  std::string osVersion, appVersion, platform, deviceId, deviceMake;
};

DeviceFields ReadDevice(FormReader& form) {
  DeviceFields device;
  device.osVersion = form.Text("os_version");
  device.appVersion = form.Text("app_version");
  device.platform = form.Text("platform");
  device.deviceId = form.Text("device_id");
  device.deviceMake = form.Text("device_make");
  return device;
}

// The app sends the national number; the service knows it with the country prefix.
std::string FullNumber(const std::string& mobile) { return std::string(kCountryPrefix) + mobile; }

Response UserReply(std::int64_t userId) {
  return BackendSuccess({{"UserId", std::to_string(userId)}, {"Crmid", std::to_string(kCrmIdBase + userId)}});
}

// The review number's code is the backend's own; every other code must be one the service confirmed.
bool CodeAccepted(OtpService& otp, const ReviewLogin& review, const std::string& mobile, const std::string& code) {
  // The review number never reaches the OtpService, so its code is not used up and works for each
  // sign-in.
  if (review.Matches(mobile)) return code == review.code;
  return otp.Consume(FullNumber(mobile), code);
}

// The column name becomes part of the SQL text, so it must be a constant from the code, never
// request data; the value is bound. The email column is not unique, and the ordering makes the
// lowest id win when several rows match.
std::optional<std::int64_t> UserBy(const Database& database, std::string_view column, const std::string& value) {
  const std::string sql = "SELECT id FROM users WHERE " + std::string(column) + " = ? ORDER BY id LIMIT 1";
  const auto rows = database.Query(sql, {value});
  if (rows.empty()) return std::nullopt;
  return IntegerOf(rows.front()[0]);
}

// Both registrations fill this by position, and several neighbouring fields are text, so
// reordering them would swap values without a compile error.
struct NewUser {
  std::string name;
  std::optional<std::string> mobile;
  std::string email, city;
  std::int64_t marketing = 0, loginMethod = 0;
  DeviceFields device;
};

std::int64_t InsertUser(Database& database, const SecondsClock& clock, const NewUser& user) {
  const DeviceFields& device = user.device;
  // The values are bound by position and must follow the order of the column list.
  database.Execute(
      "INSERT INTO users (name, mobile_no, email, city, marketing, login_method, os_version, app_version, "
      "platform, device_id, device_make, registered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {user.name, ValueOf(user.mobile), user.email, user.city, user.marketing, user.loginMethod, device.osVersion,
       device.appVersion, device.platform, device.deviceId, device.deviceMake, clock()});
  // id is an INTEGER PRIMARY KEY and so the rowid itself. SQLite keeps the last one per
  // connection, so no other insert may run on this connection in between.
  return IntegerOf(database.Query("SELECT last_insert_rowid()").front()[0]);
}

Response Registration(Database& database, const SecondsClock& clock, OtpService& otp, const ReviewLogin& review,
                      const Request& request) {
  FormReader form(request.fields);
  const std::string name = form.Text("name");
  const std::string mobile = form.Text("mobile_no");
  const std::string email = form.Text("email");
  const DeviceFields device = ReadDevice(form);
  const std::string city = form.Text("city");
  const std::int64_t marketing = form.Integer("marketing");
  const std::int64_t loginMethod = form.Integer("login_method");
  const std::string code = form.Text("otp");
  if (!form.ok()) return BackendError(400, form.error());
  // From here on, refusals carry status 200 with an Error envelope, so a caller has to look at
  // response_type; 400 is kept for a faulty form.
  if (UserBy(database, "mobile_no", mobile)) return BackendError(200, "Mobile number already registered");
  // Checked last, so a refused registration leaves the confirmed code for a corrected one.
  if (!CodeAccepted(otp, review, mobile, code)) return BackendError(200, "OTP not verified");
  return UserReply(InsertUser(database, clock, {name, mobile, email, city, marketing, loginMethod, device}));
}

Response Login(Database& database, OtpService& otp, const ReviewLogin& review, const Request& request) {
  FormReader form(request.fields);
  const std::string mobile = form.Text("mobile_no");
  // The device fields and the login method are read but not stored at login; reading them puts
  // them under the form.ok() check below.
  ReadDevice(form);
  form.Integer("login_method");
  const std::string code = form.Text("otp");
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = UserBy(database, "mobile_no", mobile);
  // Settled before the code is looked at, so someone told to register still has a confirmed code
  // to register with.
  if (!user) return BackendError(200, kRegisterFirst);
  if (!CodeAccepted(otp, review, mobile, code)) return BackendError(200, "OTP not verified");
  return UserReply(*user);
}

Response SocialRegistration(Database& database, const SecondsClock& clock, SignInTokens& tokens,
                            const Request& request) {
  FormReader form(request.fields);
  const std::string name = form.Text("name");
  const std::string email = form.Text("email");
  const DeviceFields device = ReadDevice(form);
  const std::int64_t marketing = form.Integer("marketing");
  const std::int64_t loginMethod = form.Integer("login_method");
  const std::string token = form.Text("provider_token");
  if (!form.ok()) return BackendError(400, form.error());
  // The token is demanded from returning users as well as new ones, and it is spent here even if
  // the insert below fails. An empty email is refused first, as it would identify nobody.
  if (email.empty() || !tokens.Take(token, email)) return BackendError(200, "Sign-in token not verified");
  // Signing in again with the same account is how a social user comes back.
  if (const auto known = UserBy(database, "email", email)) return UserReply(*known);
  // The missing number is passed as nullopt, not as "": mobile_no is UNIQUE, so a second empty
  // text would be refused, whereas SQLite lets many rows hold NULL there.
  return UserReply(InsertUser(database, clock, {name, std::nullopt, email, "", marketing, loginMethod, device}));
}

}  // namespace

void SignInTokens::Issue(std::string token, std::string email) {
  // Issuing a token that is already held replaces its email and restarts its lifetime.
  issued_[std::move(token)] = {.email = std::move(email), .issuedAt = clock_()};
}

// The limit itself counts as expired: a token issued at 1000 is last accepted at 1000 +
// kSignInTokenLifetimeSeconds - 1.
bool SignInTokens::Expired(const Issued& issued) const { return clock_() - issued.issuedAt >= kSignInTokenLifetimeSeconds; }

bool SignInTokens::Take(const std::string& token, const std::string& email) {
  const auto it = issued_.find(token);
  // A wrong email or an expired token returns before the erase, so a failed attempt does not use
  // the token up. A successful one removes it, which makes each issue good for one sign-in.
  if (it == issued_.end() || it->second.email != email || Expired(it->second)) return false;
  issued_.erase(it);
  return true;
}

// Take refuses expired tokens by itself; this only frees the memory of those that nobody came back
// for.
void SignInTokens::Prune() {
  std::erase_if(issued_, [this](const auto& entry) { return Expired(entry.second); });
}

// The handlers capture these arguments by reference, so all of them must outlive the router.
void AddSignInEndpoints(Router& router, Database& database, const SecondsClock& clock, OtpService& otp,
                        SignInTokens& tokens, const ReviewLogin& review) {
  // An existing table is left as it is, so a column added here does not reach a database created
  // earlier. mobile_no may be NULL for users who registered by email.
  database.Execute(
      "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, name TEXT NOT NULL, mobile_no TEXT UNIQUE, "
      "email TEXT NOT NULL, city TEXT NOT NULL, marketing INTEGER NOT NULL, login_method INTEGER NOT NULL, "
      "os_version TEXT, app_version TEXT, platform TEXT, device_id TEXT, device_make TEXT, "
      "registered_at INTEGER NOT NULL DEFAULT 0)");
  router.Add(std::string(kRegistrationPath), Methods::Post,
             [&database, &clock, &otp, &review](const Request& r) {
               return Registration(database, clock, otp, review, r);
             });
  router.Add(std::string(kLoginPath), Methods::Post,
             [&database, &otp, &review](const Request& r) { return Login(database, otp, review, r); });
  router.Add(std::string(kSocialRegistrationPath), Methods::Post,
             [&database, &clock, &tokens](const Request& r) { return SocialRegistration(database, clock, tokens, r); });
}

void AddSignInControlEndpoints(Router& router, const OtpService& otp, SignInTokens& tokens) {
  router.Add(std::string(kControlPrefix) + "otp", Methods::Read,
             [&otp](const Request&) { return JsonReply(200, {{"otp", otp.LastCode()}}); });
  router.Add(std::string(kControlPrefix) + "signin_token", Methods::Post, [&tokens](const Request& request) {
    FormReader form(request.fields);
    std::string token = form.Text("token");
    std::string email = form.Text("email");
    if (!form.ok()) return BackendError(400, form.error());
    // SocialRegistration must later send exactly this token and email for Take to accept them.
    tokens.Issue(std::move(token), std::move(email));
    return JsonReply(200, {{"issued", true}});
  });
}

}  // namespace backend
