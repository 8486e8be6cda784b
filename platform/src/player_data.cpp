/*
 * Turns player account calls into requests to a ServiceTransport, and the JSON replies into typed
 * answers. Each request goes through Send, which fills the common result, then the fields of the
 * particular answer, then calls the callback. Signing in stores the session ticket in a shared
 * state and later calls send that ticket, so the sign-in has to be answered before they are made.
 */
#include "platform/player_data.hpp"

namespace platform {

namespace {
const std::string kPrefix = "/ludo/data/";

// The error text comes from the first source that has one: a string under "error" in the body,
// then the transport's own error if the service was not reached, then the status. Status 503
// without an error string becomes "HTTP 503".
void FillResult(ServiceResult& result, const ServiceAnswer& answer) {
  result.ok = answer.ok();
  result.transient = answer.transient();
  if (result.ok) return;
  if (answer.body.contains("error") && answer.body.at("error").is_string()) result.error = answer.body.at("error");
  else if (!answer.reached) result.error = answer.error;
  else result.error = "HTTP " + std::to_string(answer.status);
}
}  // namespace

PlayerData::PlayerData(std::shared_ptr<ServiceTransport> transport) : transport_(std::move(transport)) {}

// The fill step may be null for answers with nothing beyond the common result, and the callback
// may be empty. The read flag goes to the transport; the web transport picks GET for true and POST
// for false.
template <class Answer>
void PlayerData::Send(const std::string& path, ServiceFields fields, bool read,
                      std::function<void(Answer&, const ServiceAnswer&)> fill, std::function<void(const Answer&)> answer) {
  transport_->Call(kPrefix + path, std::move(fields), read, [fill, answer](const ServiceAnswer& reply) {
    Answer result;
    FillResult(result, reply);
    // A failed reply is not parsed further, so the answer keeps its default values beside the
    // error.
    if (result.ok && fill) fill(result, reply);
    if (answer) answer(result);
  });
}

void PlayerData::SignIn(const std::string& path, ServiceFields fields, std::function<void(const SignInAnswer&)> answer) {
  // Held weakly, so a request in flight does not keep the state alive after its owner is gone. The
  // caller still gets the answer then, but no session is stored.
  std::weak_ptr<State> state = state_;
  Send<SignInAnswer>(path, std::move(fields), false, [state](SignInAnswer& result, const ServiceAnswer& reply) {
    result.playFabId = reply.body.value("PlayFabId", "");
    result.newlyCreated = reply.body.value("NewlyCreated", false);
    if (auto live = state.lock()) {
      // Stored before the callback runs, so the callback can already make calls with the new
      // ticket. A failed sign-in does not get here and leaves the earlier session in place.
      live->session = reply.body.value("SessionTicket", "");
      live->playFabId = result.playFabId;
    }
  }, std::move(answer));
}

void PlayerData::SignInWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                                    std::function<void(const SignInAnswer&)> answer) {
  SignIn("sign_in_custom", {{"title", titleId}, {"custom_id", customId}, {"create", create ? "1" : "0"}}, std::move(answer));
}

void PlayerData::RegisterWithEmail(const std::string& titleId, const std::string& email, const std::string& password,
                                   std::function<void(const SignInAnswer&)> answer) {
  SignIn("register", {{"title", titleId}, {"email", email}, {"password", password}}, std::move(answer));
}

void PlayerData::SignInWithEmail(const std::string& titleId, const std::string& email, const std::string& password,
                                 std::function<void(const SignInAnswer&)> answer) {
  SignIn("sign_in_email", {{"title", titleId}, {"email", email}, {"password", password}}, std::move(answer));
}

void PlayerData::SendRecoveryEmail(const std::string& titleId, const std::string& email, std::function<void(const ServiceResult&)> answer) {
  Send<ServiceResult>("recover", {{"title", titleId}, {"email", email}}, false, nullptr, std::move(answer));
}

void PlayerData::UpdateDisplayName(const std::string& name, std::function<void(const TextAnswer&)> answer) {
  // The ticket is copied into the fields now; a sign-in that finishes later does not change this
  // request.
  Send<TextAnswer>("display_name", {{"ticket", state_->session}, {"name", name}}, false,
                   [](TextAnswer& result, const ServiceAnswer& reply) { result.value = reply.body.value("DisplayName", ""); },
                   std::move(answer));
}

void PlayerData::GetUserData(const std::string& playerId, std::function<void(const UserDataAnswer&)> answer) {
  ServiceFields fields = {{"ticket", state_->session}};
  // With an empty id the field is left out altogether, not sent as an empty value.
  if (!playerId.empty()) fields.emplace_back("player", playerId);
  Send<UserDataAnswer>("user_data", std::move(fields), true, [](UserDataAnswer& result, const ServiceAnswer& reply) {
    // A reply without a Data object still counts as a success, with no entries. Values that are
    // not strings are skipped.
    if (!reply.body.contains("Data") || !reply.body.at("Data").is_object()) return;
    for (const auto& [key, value] : reply.body.at("Data").items()) {
      if (value.is_string()) result.data[key] = value.get<std::string>();
    }
  }, std::move(answer));
}

void PlayerData::UpdateUserData(const std::map<std::string, std::string>& changes, std::function<void(const ServiceResult&)> answer) {
  // Starts as an object so that an empty map is sent as {} and not as null. A change of level to 5
  // goes out as {"level":"5"}, JSON text inside a single form field.
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, value] : changes) data[key] = value;
  Send<ServiceResult>("update_user_data", {{"ticket", state_->session}, {"data", data.dump()}}, false, nullptr, std::move(answer));
}

void PlayerData::GetMultiplayerToken(const std::string& appId, std::function<void(const TextAnswer&)> answer) {
  Send<TextAnswer>("multiplayer_token", {{"ticket", state_->session}, {"app", appId}}, false,
                   [](TextAnswer& result, const ServiceAnswer& reply) { result.value = reply.body.value("Token", ""); },
                   std::move(answer));
}

void PlayerData::GetFriends(std::function<void(const FriendsAnswer&)> answer) {
  Send<FriendsAnswer>("friends", {{"ticket", state_->session}}, true, [](FriendsAnswer& result, const ServiceAnswer& reply) {
    // A missing list, or one of the wrong type, gives no friends and no error; rows that are not
    // objects are passed over.
    if (!reply.body.contains("Friends") || !reply.body.at("Friends").is_array()) return;
    for (const auto& row : reply.body.at("Friends")) {
      if (row.is_object()) result.friends.push_back({row.value("FriendPlayFabId", ""), row.value("TitleDisplayName", "")});
    }
  }, std::move(answer));
}

void PlayerData::AddFriend(const std::string& friendId, std::function<void(const ServiceResult&)> answer) {
  Send<ServiceResult>("add_friend", {{"ticket", state_->session}, {"friend", friendId}}, false, nullptr, std::move(answer));
}

void PlayerData::RemoveFriend(const std::string& friendId, std::function<void(const ServiceResult&)> answer) {
  Send<ServiceResult>("remove_friend", {{"ticket", state_->session}, {"friend", friendId}}, false, nullptr, std::move(answer));
}

namespace {
// Fills both kinds of leaderboard answer. Rows keep the order of the reply, and the position is
// taken from the row, not counted here.
void FillBoard(LeaderboardAnswer& result, const ServiceAnswer& reply) {
  if (!reply.body.contains("Leaderboard") || !reply.body.at("Leaderboard").is_array()) return;
  for (const auto& row : reply.body.at("Leaderboard")) {
    if (!row.is_object()) continue;
    // The type of the default decides the type that is read: 0LL keeps a score such as 3000000000,
    // which would not fit in a 32-bit int.
    result.entries.push_back({row.value("PlayFabId", ""), row.value("DisplayName", ""), row.value("StatValue", 0LL), row.value("Position", 0)});
  }
}
}  // namespace

void PlayerData::GetLeaderboard(int start, int count, std::function<void(const LeaderboardAnswer&)> answer) {
  Send<LeaderboardAnswer>("leaderboard", {{"ticket", state_->session}, {"start", std::to_string(start)}, {"count", std::to_string(count)}},
                          true, FillBoard, std::move(answer));
}

void PlayerData::GetLeaderboardAroundPlayer(int count, std::function<void(const LeaderboardAnswer&)> answer) {
  Send<LeaderboardAnswer>("leaderboard_around", {{"ticket", state_->session}, {"count", std::to_string(count)}}, true, FillBoard,
                          std::move(answer));
}

void PlayerData::UpdateStatistic(const std::string& name, long long value, std::function<void(const ServiceResult&)> answer) {
  Send<ServiceResult>("update_statistics", {{"ticket", state_->session}, {"name", name}, {"value", std::to_string(value)}}, false,
                      nullptr, std::move(answer));
}

void PlayerData::Purchase(const std::string& kind, int index, std::function<void(const PurchaseAnswer&)> answer) {
  Send<PurchaseAnswer>("purchase", {{"ticket", state_->session}, {"kind", kind}, {"index", std::to_string(index)}}, false,
                       [](PurchaseAnswer& result, const ServiceAnswer& reply) {
                         result.coins = reply.body.value("Coins", 0LL);
                         result.owned = reply.body.value("Owned", "");
                       },
                       std::move(answer));
}

namespace {
// Serves the spin and the status call alike; a field that the reply leaves out reads as 0.
void FillWheel(WheelAnswer& result, const ServiceAnswer& reply) {
  result.sector = reply.body.value("Sector", 0);
  result.reward = reply.body.value("Reward", 0LL);
  result.coins = reply.body.value("Coins", 0LL);
  result.secondsToFree = reply.body.value("SecondsToFree", 0LL);
}
}  // namespace

void PlayerData::SpinWheel(bool paid, std::function<void(const WheelAnswer&)> answer) {
  Send<WheelAnswer>("wheel", {{"ticket", state_->session}, {"paid", paid ? "1" : "0"}}, false, FillWheel, std::move(answer));
}

void PlayerData::GetWheelStatus(std::function<void(const WheelAnswer&)> answer) {
  Send<WheelAnswer>("wheel_status", {{"ticket", state_->session}}, true, FillWheel, std::move(answer));
}

}  // namespace platform
