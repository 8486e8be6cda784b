#pragma once
// Ludo players signed in to the in-process backend, as the app's clients sign in: a guest
// account by custom id, then a multiplayer token, then the room service.
#include <string>

#include "backend/ludo_chat_endpoints.hpp"
#include "backend/ludo_data_endpoints.hpp"
#include "backend/ludo_room_endpoints.hpp"
#include "backend_fixture.hpp"

namespace backend {

struct LudoPlayer {
  std::string id;
  std::string session;  // the player-data ticket
  std::string token;    // the multiplayer token
};

class LudoBackendTest : public ::testing::Test {
 protected:
  LudoBackendTest() { backend_.SetLudoClock([this] { return nowMs_; }); }

  Response Call(std::string_view prefix, std::string_view name, Fields fields, bool read = false) {
    const std::string path = std::string(prefix) + std::string(name);
    Request request = read ? Get(path) : Post(path, {});
    request.fields = std::move(fields);
    return backend_.Handle(request);
  }
  Response Data(std::string_view name, Fields fields, bool read = false) { return Call(kLudoDataPrefix, name, std::move(fields), read); }
  Response Rooms(std::string_view name, Fields fields, bool read = false) { return Call(kLudoRoomsPrefix, name, std::move(fields), read); }
  Response Chat(std::string_view name, Fields fields, bool read = false) { return Call(kLudoChatPrefix, name, std::move(fields), read); }

  LudoPlayer Guest(const std::string& customId) {
    const nlohmann::json signedIn = BodyOf(Data("sign_in_custom", {{"title", "E9C47"}, {"custom_id", customId}, {"create", "1"}}));
    LudoPlayer player{.id = signedIn.value("PlayFabId", ""), .session = signedIn.value("SessionTicket", ""), .token = {}};
    const nlohmann::json token = BodyOf(Data("multiplayer_token", {{"ticket", player.session}, {"app", std::string(ludo::kDefaultMultiplayerAppId)}}));
    player.token = token.value("Token", "");
    return player;
  }

  // The room service's ticket of a signed-in player.
  std::string Connect(const LudoPlayer& player) {
    const Response answer = Rooms("connect", {{"player", player.id}, {"token", player.token}, {"version", "1.0_com.corvane.jubble"}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return BodyOf(answer).value("ticket", "");
  }

  std::int64_t nowMs_ = 0;
  Backend backend_;
};

}  // namespace backend
