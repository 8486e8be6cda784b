#pragma once
// The Ludo room service's client: one connection of one player, the room it is in, and what
// happens there, told to every listener on the main thread in the order the service sent it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/listeners.hpp"
#include "platform/service_transport.hpp"

namespace platform {

struct RoomPayload {
  enum class Kind { None, Integer, Text };
  Kind kind = Kind::None;
  std::int64_t integer = 0;
  std::string text;
  static RoomPayload Int(std::int64_t value) { return {Kind::Integer, value, {}}; }
  static RoomPayload Of(std::string value) { return {Kind::Text, 0, std::move(value)}; }
};

struct RoomEvent {
  int code = 0;
  RoomPayload payload;
  std::string sender;  // the sender's backend id
};

struct RoomState {
  std::string name;
  nlohmann::json properties = nlohmann::json::object();
  std::vector<std::string> players;  // longest present first
  std::string master;
  int maxPlayers = 0;
  bool open = true;
};

struct RoomInfo {
  std::string name;
  nlohmann::json properties = nlohmann::json::object();
};

// Each callback may be left empty.
struct MultiplayerListener {
  std::function<void()> connectedToMaster, joinedLobby, leftLobby, createdRoom, joinedRoom, leftRoom;
  std::function<void(const std::string& cause)> disconnected, createRoomFailed, joinRoomFailed, joinRandomFailed;
  std::function<void(const std::string& player)> playerEntered, playerLeft, masterSwitched;
  std::function<void(const RoomEvent&)> event;
  std::function<void(int code, const std::string& reason)> eventRefused;
};

class Multiplayer {
 public:
  explicit Multiplayer(std::shared_ptr<ServiceTransport> transport);
  ~Multiplayer();

  ListenerSet<MultiplayerListener>::Handle AddListener(MultiplayerListener listener) { return listeners_->Add(std::move(listener)); }

  void Connect(const std::string& playerId, const std::string& token, const std::string& version);
  void JoinLobby();
  void Disconnect();
  void JoinRandomRoom(const std::string& match);
  void CreateRandomRoom(const std::string& match, int maxPlayers);
  // The service draws the code; the room's name is it.
  void CreatePrivateRoom(std::int64_t stake, int mode);
  void JoinRoom(const std::string& name);
  // The private room of that code, or none; `answer` gets the error when the service refused.
  void FindPrivateRoom(const std::string& code, std::function<void(const std::vector<RoomInfo>&, const std::string& error)> answer);
  // The master closes and hides its room.
  void CloseRoom();
  void LeaveRoom();
  // To the others in the room only: the sender applies its own action locally.
  void RaiseEvent(int code, const RoomPayload& payload);
  // The room service throws the die for the member's seat: `answer` gets the value (1..6), or 0
  // and the reason when the service refused the throw. The others hear it as a room event.
  void RollDice(std::function<void(int value, const std::string& error)> answer);
  void SetBackgroundTimeout(double seconds);

  bool connected() const { return !state_->ticket.empty(); }
  bool inLobby() const { return state_->inLobby; }
  bool inRoom() const { return !state_->room.name.empty(); }
  const RoomState& room() const { return state_->room; }
  const std::string& playerId() const { return state_->playerId; }
  bool isMasterClient() const { return inRoom() && state_->room.master == state_->playerId; }
  double backgroundTimeout() const { return state_->backgroundTimeout; }

 private:
  struct State {
    std::string playerId;
    std::string ticket;
    bool inLobby = false;
    double backgroundTimeout = 0;
    RoomState room;
    std::unique_ptr<ServiceStream> stream;
  };
  using Listeners = ListenerSet<MultiplayerListener>;
  static void Deliver(State& state, const Listeners& listeners, const nlohmann::json& delivery);
  static void Lost(State& state, const Listeners& listeners, const std::string& cause);
  void Call(const std::string& path, ServiceFields fields, std::function<void(const ServiceAnswer&)> answer = nullptr);

  std::shared_ptr<ServiceTransport> transport_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace platform
