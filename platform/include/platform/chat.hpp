#pragma once
// The Ludo chat service's client: connect with the multiplayer token, subscribe to channels, set
// the online status and follow friends' statuses; told to every listener on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/listeners.hpp"
#include "platform/service_transport.hpp"

namespace platform {

struct ChatListener {
  std::function<void()> connected;
  std::function<void(const std::string& cause)> disconnected;
  std::function<void(const std::string& channel)> subscribed;
  std::function<void(const std::string& player, int status)> statusUpdate;
  // A private message; `sender` is the service's id of who sent it.
  std::function<void(const std::string& sender, const std::string& text)> privateMessage;
};

class Chat {
 public:
  static constexpr int kOnline = 2;

  explicit Chat(std::shared_ptr<ServiceTransport> transport);
  ~Chat();

  ListenerSet<ChatListener>::Handle AddListener(ChatListener listener) { return listeners_->Add(std::move(listener)); }

  void Connect(const std::string& playerId, const std::string& token, const std::string& version);
  void Subscribe(const std::string& channel);
  void SetOnlineStatus(int status);
  void AddFriends(const std::vector<std::string>& ids);
  void RemoveFriends(const std::vector<std::string>& ids);
  void SendPrivateMessage(const std::string& to, const std::string& text);
  void Disconnect();
  bool connected() const { return !state_->ticket.empty(); }

 private:
  struct State {
    std::string ticket;
    std::unique_ptr<ServiceStream> stream;
    std::vector<std::string> friends;  // whose statuses this client follows
  };
  using Listeners = ListenerSet<ChatListener>;
  static void Lost(State& state, const Listeners& listeners, const std::string& cause);
  void Call(const std::string& path, ServiceFields fields);

  std::shared_ptr<ServiceTransport> transport_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace platform
