/*
 * Offers LudoPlayerData over HTTP under kLudoDataPrefix: sign-in, recovery, display name, user
 * data and the multiplayer token. Each handler reads its fields through a FormReader, answers 400
 * if one is bad, makes one call on the player data and turns the returned Answer into JSON. An
 * Answer without a value goes to Refusal. Signing in returns a ticket, and the calls on user data,
 * display name and token take a ticket as their first field.
 */
#include "backend/ludo_data_endpoints.hpp"

#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace {

using ludo::LudoPlayerData;

using ludo::kNotSignedIn;
// A write is ten keys at most, each a short text.
constexpr std::size_t kMaxDataBytes = 16 * 1024;

// For answers without a value. Only kNotSignedIn gives 401, which lets a client tell a lost
// sign-in from a request that is wrong in itself.
template <typename T>
Response Refusal(const ludo::Answer<T>& answer) {
  return JsonReply(answer.error == kNotSignedIn ? 401 : 400, {{"error", answer.error}});
}

Response BadForm(const FormReader& form) { return JsonReply(400, {{"error", form.error()}}); }

Response SignedInReply(const ludo::Answer<ludo::SignedIn>& answer) {
  if (!answer.value) return Refusal(answer);
  return JsonReply(200, {{"PlayFabId", answer.value->playerId}, {"SessionTicket", answer.value->ticket},
                         {"NewlyCreated", answer.value->newlyCreated}});
}

Response SignInCustom(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string title = form.Text("title");
  const std::string customId = form.Text("custom_id");
  const std::int64_t create = form.Integer("create");
  if (!form.ok()) return BadForm(form);
  return SignedInReply(players.SignInWithCustomId(title, customId, create != 0));
}

// Registering and signing in by email take the same three fields and give the same answer, so
// `call` is the LudoPlayerData method to run.
template <typename Call>
Response WithEmail(LudoPlayerData& players, const Request& request, Call call) {
  FormReader form(request.fields);
  const std::string title = form.Text("title");
  const std::string email = form.Text("email");
  const std::string password = form.Text("password");
  if (!form.ok()) return BadForm(form);
  return SignedInReply((players.*call)(title, email, password));
}

Response Recover(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string title = form.Text("title");
  const std::string email = form.Text("email");
  if (!form.ok()) return BadForm(form);
  const auto answer = players.SendRecoveryEmail(title, email);
  // The value only tells success from refusal here; the client gets an empty object.
  return answer.value ? JsonReply(200, nlohmann::json::object()) : Refusal(answer);
}

Response DisplayName(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string name = form.Text("name");
  if (!form.ok()) return BadForm(form);
  const auto answer = players.UpdateDisplayName(ticket, name);
  return answer.value ? JsonReply(200, {{"DisplayName", *answer.value}}) : Refusal(answer);
}

Response UserData(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  // The player may be left out. That arrives as empty text, and GetUserData decides what it means.
  const std::string player = form.OptionalText("player").value_or("");
  if (!form.ok()) return BadForm(form);
  const auto answer = players.GetUserData(ticket, player);
  return answer.value ? JsonReply(200, {{"Data", *answer.value}}) : Refusal(answer);
}

Response UpdateUserData(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string data = form.LongText("data", kMaxDataBytes);
  if (!form.ok()) return BadForm(form);
  // With exceptions turned off, broken JSON comes back as a discarded value. That is no object
  // either, so the check below answers both cases with 400.
  const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
  if (!parsed.is_object()) return JsonReply(400, {{"error", "data is not an object"}});
  // Gathered in full before the one call below, so a bad value late in the object leaves the
  // earlier keys unwritten too.
  ludo::Record changes;
  for (const auto& [key, value] : parsed.items()) {
    // Numbers must come as text: {"level": "5"} passes and {"level": 5} is refused, with the key
    // named in the error.
    if (!value.is_string()) return JsonReply(400, {{"error", "value of " + key + " is not text"}});
    changes[key] = value.get<std::string>();
  }
  const auto answer = players.UpdateUserData(ticket, changes);
  return answer.value ? JsonReply(200, nlohmann::json::object()) : Refusal(answer);
}

Response MultiplayerToken(LudoPlayerData& players, const Request& request) {
  FormReader form(request.fields);
  const std::string ticket = form.Text("ticket");
  const std::string app = form.Text("app");
  if (!form.ok()) return BadForm(form);
  const auto answer = players.GetMultiplayerToken(ticket, app);
  return answer.value ? JsonReply(200, {{"Token", *answer.value}}) : Refusal(answer);
}

std::string PathOf(std::string_view name) { return std::string(kLudoDataPrefix) + std::string(name); }

}  // namespace

void AddLudoDataEndpoints(Router& router, LudoPlayerData& players) {
  auto post = [&](std::string_view name, Response (*handler)(LudoPlayerData&, const Request&)) {
    // This handler outlives `post` and its parameters, so it copies the function pointer; holding
    // it by reference would dangle after registration. `players` belongs to the caller and must
    // outlive the router.
    router.Add(PathOf(name), Methods::Post, [&players, handler](const Request& request) { return handler(players, request); });
  };
  post("sign_in_custom", SignInCustom);
  // A lambda without captures converts to the plain function pointer that `post` takes, which is
  // how the method for WithEmail gets chosen.
  post("register", [](LudoPlayerData& p, const Request& r) { return WithEmail(p, r, &LudoPlayerData::RegisterWithEmail); });
  post("sign_in_email", [](LudoPlayerData& p, const Request& r) { return WithEmail(p, r, &LudoPlayerData::SignInWithEmail); });
  post("recover", Recover);
  post("display_name", DisplayName);
  post("update_user_data", UpdateUserData);
  post("multiplayer_token", MultiplayerToken);
  // Registered directly because `post` is fixed to Methods::Post, while this one only reads.
  router.Add(PathOf("user_data"), Methods::Read, [&players](const Request& request) { return UserData(players, request); });
}

}  // namespace backend
