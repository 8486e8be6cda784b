/*
 * Runs a room-based multiplayer connection over the service transport. Connecting yields a ticket
 * and opens a polled stream; `Deliver` turns what arrives there into room state and listener
 * callbacks. Requests to join or create a room report only their failure from the direct answer,
 * while success arrives through the stream. Transport handlers that touch state or listeners hold
 * weak pointers, so late answers do nothing once the object is gone.
 */
#include "platform/multiplayer.hpp"

#include <cstdio>

#include "next_frame.hpp"

namespace platform {

namespace {
const std::string kPrefix = "/ludo/rooms/";

// Without a reply there is no body to read, so the transport's error is used. A reply with status
// 503 and no "reason" gives "HTTP 503".
std::string Reason(const ServiceAnswer& answer) {
  if (!answer.reached) return answer.error;
  return answer.body.value("reason", "HTTP " + std::to_string(answer.status));
}

// The service can refuse within a 2xx reply, so the status alone is not enough; a missing
// "accepted" means refused.
bool Accepted(const ServiceAnswer& answer) { return answer.ok() && answer.body.value("accepted", false); }

// Whole numbers and texts are carried over; a missing payload or another type, such as 1.5 or
// true, becomes an empty payload.
RoomPayload PayloadOf(const nlohmann::json& delivery) {
  if (!delivery.contains("payload")) return {};
  const auto& payload = delivery.at("payload");
  if (payload.is_number_integer()) return RoomPayload::Int(payload.get<std::int64_t>());
  if (payload.is_string()) return RoomPayload::Of(payload.get<std::string>());
  return {};
}
}  // namespace

Multiplayer::Multiplayer(std::shared_ptr<ServiceTransport> transport) : transport_(std::move(transport)) {}

Multiplayer::~Multiplayer() {
  if (connected()) Call("disconnect", {{"ticket", state_->ticket}});
}

// "lobby" and "find" are sent as reads, the rest as writes. There is no connection check here, so
// callers that need one make it themselves.
void Multiplayer::Call(const std::string& path, ServiceFields fields, std::function<void(const ServiceAnswer&)> answer) {
  transport_->Call(kPrefix + path, std::move(fields), path == "lobby" || path == "find", std::move(answer));
}

void Multiplayer::Connect(const std::string& playerId, const std::string& token, const std::string& version) {
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<Listeners> listeners = listeners_;
  // Stored before the answer is known, so it stays set after a refusal too.
  state_->playerId = playerId;
  Call("connect", {{"player", playerId}, {"token", token}, {"version", version}}, [transport = transport_, weak, listeners](const ServiceAnswer& answer) {
    auto state = weak.lock();
    auto those = listeners.lock();
    if (!state || !those) return;
    if (!Accepted(answer)) {
      those->Each([&](auto& l) { if (l.disconnected) l.disconnected(Reason(answer)); });
      return;
    }
    // The ticket has to be stored before the listeners run, or a `JoinLobby` made from
    // `connectedToMaster` would find no connection to use.
    state->ticket = answer.body.value("ticket", "");
    state->stream = transport->OpenStream(
        kPrefix + "poll", state->ticket,
        [weak, listeners](const nlohmann::json& delivery) {
          auto s = weak.lock();
          auto l = listeners.lock();
          if (s && l) Deliver(*s, *l, delivery);
        },
        [weak, listeners](const ServiceAnswer& lost) {
          auto s = weak.lock();
          auto l = listeners.lock();
          if (s && l) Lost(*s, *l, lost.reached ? Reason(lost) : lost.error);
        });
    those->Each([](auto& l) { if (l.connectedToMaster) l.connectedToMaster(); });
  });
}

void Multiplayer::JoinLobby() {
  if (!connected()) return;
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<Listeners> listeners = listeners_;
  // The service has one lobby, which a connected member is always in: joining it is answered at once.
  detail::RunNextFrame([weak, listeners] {
    auto state = weak.lock();
    auto those = listeners.lock();
    // The connection may have been lost between the request and this frame; an empty ticket then
    // keeps a stale lobby join from being announced.
    if (!state || !those || state->ticket.empty()) return;
    state->inLobby = true;
    those->Each([](auto& l) { if (l.joinedLobby) l.joinedLobby(); });
  });
}

void Multiplayer::Disconnect() {
  if (!connected()) return;
  // Sent first, while the ticket still exists; `Lost` clears it.
  Call("disconnect", {{"ticket", state_->ticket}});
  Lost(*state_, *listeners_, "disconnected by the client");
}

void Multiplayer::Lost(State& state, const Listeners& listeners, const std::string& cause) {
  // Makes a repeated loss harmless, for example when a listener disconnects again from its own
  // callback.
  if (state.ticket.empty()) return;
  state.ticket.clear();
  if (state.stream) state.stream->Close();
  // Remembered because the state is reset before any listener runs, so listeners already see an
  // empty room and no lobby. They get `leftLobby` first, then `disconnected`; a room that was open
  // is cleared without `leftRoom`.
  const bool wasInLobby = state.inLobby;
  state.inLobby = false;
  state.room = {};
  if (wasInLobby) listeners.Each([](auto& l) { if (l.leftLobby) l.leftLobby(); });
  listeners.Each([&](auto& l) { if (l.disconnected) l.disconnected(cause); });
}

// Each branch updates the room before it calls the listeners, so they can read the new state in
// the callback. Kinds not listed here are ignored.
void Multiplayer::Deliver(State& state, const Listeners& listeners, const nlohmann::json& delivery) {
  const std::string kind = delivery.value("kind", "");
  RoomState& room = state.room;
  if (kind == "created" || kind == "joined") {
    room.name = delivery.value("room", "");
    room.properties = delivery.value("properties", nlohmann::json::object());
    room.players = delivery.value("players", std::vector<std::string>{});
    room.master = delivery.value("master", "");
    room.maxPlayers = delivery.value("maxPlayers", 0);
    room.open = true;
    // The creator is also a member, so a "created" delivery raises `createdRoom` and then
    // `joinedRoom`.
    if (kind == "created") listeners.Each([](auto& l) { if (l.createdRoom) l.createdRoom(); });
    listeners.Each([](auto& l) { if (l.joinedRoom) l.joinedRoom(); });
  } else if (kind == "player_joined") {
    const std::string player = delivery.value("player", "");
    room.players.push_back(player);
    listeners.Each([&](auto& l) { if (l.playerEntered) l.playerEntered(player); });
  } else if (kind == "player_left") {
    const std::string player = delivery.value("player", "");
    std::erase(room.players, player);
    listeners.Each([&](auto& l) { if (l.playerLeft) l.playerLeft(player); });
  } else if (kind == "master_changed") {
    room.master = delivery.value("master", "");
    listeners.Each([&](auto& l) { if (l.masterSwitched) l.masterSwitched(room.master); });
  } else if (kind == "left") {
    // Only this delivery, or a lost connection, empties the room.
    room = {};
    listeners.Each([](auto& l) { if (l.leftRoom) l.leftRoom(); });
  } else if (kind == "event") {
    const RoomEvent event{delivery.value("code", 0), PayloadOf(delivery), delivery.value("sender", "")};
    listeners.Each([&](auto& l) { if (l.event) l.event(event); });
  } else if (kind == "refused") {
    const int code = delivery.value("code", 0);
    const std::string reason = delivery.value("reason", "");
    listeners.Each([&](auto& l) { if (l.eventRefused) l.eventRefused(code, reason); });
  }
}

void Multiplayer::JoinRandomRoom(const std::string& match) {
  std::weak_ptr<Listeners> listeners = listeners_;
  Call("join_random", {{"ticket", state_->ticket}, {"m", match}}, [listeners](const ServiceAnswer& answer) {
    auto those = listeners.lock();
    // Nothing happens on acceptance: the "joined" delivery fills the room and calls `joinedRoom`.
    if (those && !Accepted(answer)) those->Each([&](auto& l) { if (l.joinRandomFailed) l.joinRandomFailed(Reason(answer)); });
  });
}

void Multiplayer::CreateRandomRoom(const std::string& match, int maxPlayers) {
  std::weak_ptr<Listeners> listeners = listeners_;
  Call("create", {{"ticket", state_->ticket}, {"m", match}, {"max", std::to_string(maxPlayers)}}, [listeners](const ServiceAnswer& answer) {
    auto those = listeners.lock();
    if (those && !Accepted(answer)) those->Each([&](auto& l) { if (l.createRoomFailed) l.createRoomFailed(Reason(answer)); });
  });
}

// Sends no player limit, unlike `CreateRandomRoom`, but a failure reaches the same
// `createRoomFailed` callback.
void Multiplayer::CreatePrivateRoom(std::int64_t stake, int mode) {
  std::weak_ptr<Listeners> listeners = listeners_;
  Call("create", {{"ticket", state_->ticket}, {"pc", std::to_string(stake)}, {"rt", std::to_string(mode)}}, [listeners](const ServiceAnswer& answer) {
    auto those = listeners.lock();
    if (those && !Accepted(answer)) those->Each([&](auto& l) { if (l.createRoomFailed) l.createRoomFailed(Reason(answer)); });
  });
}

void Multiplayer::JoinRoom(const std::string& name) {
  std::weak_ptr<Listeners> listeners = listeners_;
  Call("join", {{"ticket", state_->ticket}, {"name", name}}, [listeners](const ServiceAnswer& answer) {
    auto those = listeners.lock();
    if (those && !Accepted(answer)) those->Each([&](auto& l) { if (l.joinRoomFailed) l.joinRoomFailed(Reason(answer)); });
  });
}

// On failure the answer gets an empty list and the reason. An empty list with an empty error means
// the search worked and returned no room.
void Multiplayer::FindPrivateRoom(const std::string& code, std::function<void(const std::vector<RoomInfo>&, const std::string&)> answer) {
  Call("find", {{"ticket", state_->ticket}, {"code", code}}, [answer](const ServiceAnswer& reply) {
    std::vector<RoomInfo> rooms;
    if (!Accepted(reply)) {
      if (answer) answer(rooms, Reason(reply));
      return;
    }
    for (const auto& room : reply.body.value("rooms", nlohmann::json::array())) {
      // The whole entry is copied as properties and the name is then taken out: {"name": "A1",
      // "pc": 500} becomes the name "A1" with the properties {"pc": 500}.
      RoomInfo info{room.value("name", ""), room};
      info.properties.erase("name");
      rooms.push_back(std::move(info));
    }
    if (answer) answer(rooms, "");
  });
}

void Multiplayer::CloseRoom() {
  // Marked closed at once, without waiting for the service; its answer is not looked at.
  state_->room.open = false;
  Call("close", {{"ticket", state_->ticket}});
}

// The local room stays as it is until the "left" delivery arrives.
void Multiplayer::LeaveRoom() { Call("leave", {{"ticket", state_->ticket}}); }

// Code 7 with the integer 3 sends "code" as 7 and "int" as 3. A payload that is neither integer
// nor text adds no field. A "refused" delivery on the stream reaches listeners as `eventRefused`.
void Multiplayer::RaiseEvent(int code, const RoomPayload& payload) {
  ServiceFields fields = {{"ticket", state_->ticket}, {"code", std::to_string(code)}};
  if (payload.kind == RoomPayload::Kind::Integer) fields.emplace_back("int", std::to_string(payload.integer));
  if (payload.kind == RoomPayload::Kind::Text) fields.emplace_back("text", payload.text);
  Call("raise", std::move(fields));
}

// The value comes from the service and is not drawn here. A failure hands over 0 with the reason,
// so the caller should look at the error first.
void Multiplayer::RollDice(std::function<void(int value, const std::string& error)> answer) {
  Call("roll", {{"ticket", state_->ticket}}, [answer](const ServiceAnswer& reply) {
    if (!answer) return;
    if (!Accepted(reply)) {
      answer(0, Reason(reply));
      return;
    }
    answer(reply.body.value("value", 0), "");
  });
}

void Multiplayer::SetBackgroundTimeout(double seconds) {
  // Kept even without a connection, in which case nothing is sent.
  state_->backgroundTimeout = seconds;
  if (!connected()) return;
  char text[32];
  // Three decimals keep milliseconds: 2.5 is sent as "2.500".
  std::snprintf(text, sizeof text, "%.3f", seconds);
  Call("timeout", {{"ticket", state_->ticket}, {"seconds", text}});
}

}  // namespace platform
