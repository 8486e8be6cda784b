/*
 * Runs a chat connection over the service transport. Connecting yields a ticket, which the later
 * calls send along, and opens a polled stream whose deliveries are turned into listener callbacks.
 * Handlers given to the transport hold weak pointers, so an answer that comes after the chat is
 * gone does nothing. A failed poll and a chosen disconnect both end in `Lost`.
 */
#include "platform/chat.hpp"

#include <algorithm>

namespace platform {

namespace {
const std::string kPrefix = "/ludo/chat/";
}

Chat::Chat(std::shared_ptr<ServiceTransport> transport) : transport_(std::move(transport)) {}

Chat::~Chat() {
  if (connected()) Call("disconnect", {{"ticket", state_->ticket}});
}

// Drops the call when there is no connection. With no answer handler, a refusal or failure of such
// a call is not reported.
void Chat::Call(const std::string& path, ServiceFields fields) {
  if (connected()) transport_->Call(kPrefix + path, std::move(fields), false, nullptr);
}

void Chat::Connect(const std::string& playerId, const std::string& token, const std::string& version) {
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<Listeners> listeners = listeners_;
  // Goes to the transport directly, since `Call` sends nothing before there is a connection.
  transport_->Call(kPrefix + "connect", {{"player", playerId}, {"token", token}, {"version", version}}, false,
                   [transport = transport_, weak, listeners](const ServiceAnswer& answer) {
    auto state = weak.lock();
    auto those = listeners.lock();
    if (!state || !those) return;
    // A reply without an "accepted" field counts as a refusal, even with a 2xx status.
    if (!answer.ok() || !answer.body.value("accepted", false)) {
      const std::string cause = answer.reached ? answer.body.value("reason", "refused") : answer.error;
      those->Each([&](auto& l) { if (l.disconnected) l.disconnected(cause); });
      return;
    }
    // The ticket and stream are in place before `connected` is announced, so a listener can
    // subscribe from within that callback.
    state->ticket = answer.body.value("ticket", "");
    state->stream = transport->OpenStream(
        kPrefix + "poll", state->ticket,
        [listeners](const nlohmann::json& delivery) {
          auto l = listeners.lock();
          if (!l) return;
          // A delivery of an unknown kind is passed over silently.
          const std::string kind = delivery.value("kind", "");
          if (kind == "subscribed") {
            const std::string channel = delivery.value("channel", "");
            l->Each([&](auto& each) { if (each.subscribed) each.subscribed(channel); });
          } else if (kind == "status") {
            const std::string player = delivery.value("player", "");
            const int status = delivery.value("status", 0);
            l->Each([&](auto& each) { if (each.statusUpdate) each.statusUpdate(player, status); });
          } else if (kind == "private") {
            const std::string sender = delivery.value("sender", "");
            const std::string text = delivery.value("text", "");
            l->Each([&](auto& each) { if (each.privateMessage) each.privateMessage(sender, text); });
          }
        },
        [weak, listeners](const ServiceAnswer& lost) {
          auto s = weak.lock();
          auto l = listeners.lock();
          if (s && l) Lost(*s, *l, lost.reached ? lost.body.value("reason", "lost") : lost.error);
        });
    those->Each([](auto& l) { if (l.connected) l.connected(); });
  });
}

void Chat::Lost(State& state, const Listeners& listeners, const std::string& cause) {
  // The ticket marks a live connection. Clearing it first turns a second loss into a no-op, so
  // listeners hear of each loss once.
  if (state.ticket.empty()) return;
  state.ticket.clear();
  // Closed but not destroyed here, because this may be running inside the stream's own `lost`
  // handler.
  if (state.stream) state.stream->Close();
  listeners.Each([&](auto& l) { if (l.disconnected) l.disconnected(cause); });
}

void Chat::Subscribe(const std::string& channel) { Call("subscribe", {{"ticket", state_->ticket}, {"channel", channel}}); }
void Chat::SetOnlineStatus(int status) { Call("status", {{"ticket", state_->ticket}, {"status", std::to_string(status)}}); }

// The service keeps one list per connection: each change sends the whole of it.
void Chat::AddFriends(const std::vector<std::string>& ids) {
  // The list is updated even without a connection and survives a loss, so the next change made
  // while connected sends all of it. Ids already present are not added twice.
  for (const auto& id : ids) {
    if (std::ranges::find(state_->friends, id) == state_->friends.end()) state_->friends.push_back(id);
  }
  std::string joined;
  for (const auto& id : state_->friends) joined += (joined.empty() ? "" : ",") + id;
  Call("friends", {{"ticket", state_->ticket}, {"ids", joined}});
}

void Chat::RemoveFriends(const std::vector<std::string>& ids) {
  std::erase_if(state_->friends, [&](const std::string& id) { return std::ranges::find(ids, id) != ids.end(); });
  // Adds nothing, but sends the shortened list, which may be empty.
  AddFriends({});
}

void Chat::SendPrivateMessage(const std::string& to, const std::string& text) {
  Call("private", {{"ticket", state_->ticket}, {"to", to}, {"text", text}});
}

void Chat::Disconnect() {
  if (!connected()) return;
  // Must come before `Lost`, which clears the ticket this call needs.
  Call("disconnect", {{"ticket", state_->ticket}});
  Lost(*state_, *listeners_, "disconnected by the client");
}

}  // namespace platform
