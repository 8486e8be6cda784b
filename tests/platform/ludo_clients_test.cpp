// The Ludo service clients over the one transport, against the stand-in backend in this process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "embedded_backend.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/chat.hpp"
#include "platform/multiplayer.hpp"
#include "platform/player_data.hpp"

namespace {

constexpr const char* kVersion = "1.0_com.corvane.jubble";
constexpr const char* kTitle = "E9C47";
constexpr const char* kApp = "7c5e2a90-b48d-4f16-a3c7-d2e91b06f4a8";

// One player's clients, sharing a single transport. Connect fills in the token, and the listeners
// made by Recorder append to seen.
struct Device {
  explicit Device(std::shared_ptr<platform::ServiceTransport> transport)
      : data(transport), rooms(transport), chat(transport) {}
  platform::PlayerData data;
  platform::Multiplayer rooms;
  platform::Chat chat;
  std::string token;
  std::vector<std::string> seen;
};

class LudoClients : public ::testing::Test {
 protected:
  LudoClients() {
    // The backend takes its time from the run, in whole milliseconds: 0.5 seconds into the run
    // reads as 500. Advancing the run therefore moves the server's time too, without real waiting.
    server.SetLudoClock([this] { return static_cast<std::int64_t>(t->clock().realtimeSinceStartup * 1000); });
    player::UseEmbeddedBackend(t->web(), server);
    transport = platform::MakeWebServiceTransport("https://api.corvane.local");
  }

  // Signs in as a guest, takes a token and connects to the room service.
  void Connect(Device& device, const std::string& customId) {
    // Each step starts inside the answer to the one before, because it needs that answer: the
    // token request follows the sign-in, and the connection uses both the player id and the token.
    // A failed ASSERT here leaves only the lambda, so the chain stops and the connected check
    // after the wait fails as well.
    device.data.SignInWithCustomId(kTitle, customId, true, [&](const platform::SignInAnswer& a) {
      ASSERT_TRUE(a.ok) << a.error;
      device.data.GetMultiplayerToken(kApp, [&](const platform::TextAnswer& token) {
        device.token = token.value;
        device.rooms.Connect(device.data.playFabId(), token.value, kVersion);
      });
    });
    // The answers arrive while the run advances, so this half second has to cover the whole chain.
    t.Wait(0.5);
    ASSERT_TRUE(device.rooms.connected());
  }

  // Builds a listener that writes each callback into the device's seen list as one line of text.
  // The device is captured by reference and so must outlive the listener, while the label is
  // copied. The label tells apart two listeners on the same device, such as b and b2.
  platform::MultiplayerListener Recorder(Device& device, std::string who) {
    platform::MultiplayerListener l;
    l.createdRoom = [&device, who] { device.seen.push_back(who + " created"); };
    l.joinedRoom = [&device, who] { device.seen.push_back(who + " joined"); };
    l.playerEntered = [&device, who](const std::string&) { device.seen.push_back(who + " entered"); };
    l.event = [&device, who](const platform::RoomEvent& e) { device.seen.push_back(who + " event " + std::to_string(e.code) + " from " + e.sender); };
    l.eventRefused = [&device, who](int code, const std::string& why) { device.seen.push_back(who + " refused " + std::to_string(code) + " " + why); };
    l.disconnected = [&device, who](const std::string&) { device.seen.push_back(who + " disconnected"); };
    return l;
  }

  // Members are destroyed in reverse order, so the backend declared first goes last, after the run
  // that talks to it.
  backend::Backend server;
  engine::testing::TestRun t;
  std::shared_ptr<platform::ServiceTransport> transport;
};

TEST_F(LudoClients, EveryListenerHearsTheRoomInOrderAndTheSenderNotItsOwnEvent) {
  Device a(transport), b(transport);
  Connect(a, "client-a");
  Connect(b, "client-b");
  // The returned handle is what a listener is later removed through, so the test keeps each one in
  // a local. Declared after the devices, the handles are destroyed before the lists their
  // listeners write to.
  auto hearA = a.rooms.AddListener(Recorder(a, "a"));
  auto hearB = b.rooms.AddListener(Recorder(b, "b"));
  auto hearB2 = b.rooms.AddListener(Recorder(b, "b2"));
  auto gone = b.rooms.AddListener(Recorder(b, "gone"));
  // Removed before anything happens in a room, so no line starting with "gone" may turn up in
  // b.seen.
  gone.Reset();

  a.rooms.CreatePrivateRoom(500, 0);
  t.Wait(0.2);
  ASSERT_TRUE(a.rooms.inRoom());
  const std::string code = a.rooms.room().name;
  EXPECT_EQ(code.size(), 8u);
  std::vector<platform::RoomInfo> found;
  // The room's name doubles as the code to search for. The 500 given at creation comes back in the
  // found room as its "pc" property.
  b.rooms.FindPrivateRoom(code, [&](const std::vector<platform::RoomInfo>& rooms, const std::string&) { found = rooms; });
  t.Wait(0.2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].properties.at("pc"), 500);
  b.rooms.JoinRoom(code);
  t.Wait(0.2);
  // This event reaches both of b's listeners but not a, who raised it.
  a.rooms.RaiseEvent(171, {});
  b.rooms.RaiseEvent(178, platform::RoomPayload::Of(a.data.playFabId()));  // names another as its sender
  t.Wait(0.3);

  EXPECT_TRUE(a.rooms.isMasterClient());
  EXPECT_FALSE(b.rooms.isMasterClient());
  // Two things are missing here on purpose: a's own event 171 and b's refused event 178, which
  // never gets to the other player.
  EXPECT_EQ(a.seen, (std::vector<std::string>{"a created", "a joined", "a entered"}));
  // Both listeners hear one happening, in the order they were added, before either hears the next.
  // The refusal is reported to the sender's own listeners, with the event code and the reason.
  EXPECT_EQ(b.seen, (std::vector<std::string>{"b joined", "b2 joined", "b event 171 from " + a.data.playFabId(),
                                              "b2 event 171 from " + a.data.playFabId(),
                                              "b refused 178 names another player as its sender",
                                              "b2 refused 178 names another player as its sender"}));
}

TEST_F(LudoClients, NothingPollsWhilePausedAndAMemberPastItsTimeOutIsDisconnected) {
  Device a(transport);
  Connect(a, "client-paused");
  auto hear = a.rooms.AddListener(Recorder(a, "a"));
  // Kept far below the 5 seconds spent paused further down, so the member is well past its
  // time-out on return.
  a.rooms.SetBackgroundTimeout(0.2);
  t.Wait(0.5);
  const auto polls = t->web().record().polls();
  EXPECT_GT(polls, 0u);
  t->Pause();
  // Time passes here without a frame. The poll count must be the same as before the pause, which
  // shows that nothing polled in between.
  t->AdvanceWithoutFrames(5);
  EXPECT_EQ(t->web().record().polls(), polls);
  t->Resume();
  // The disconnection is learned only once frames run again, so the listener needs this wait
  // before its list is read.
  t.Wait(0.2);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"a disconnected"}));
  EXPECT_FALSE(a.rooms.connected());
}

TEST_F(LudoClients, PollsAreCountedNotKeptAndCredentialsNeverPrinted) {
  Device a(transport);
  Connect(a, "client-record-0123456789");
  t.Wait(1);
  std::string printed;
  // The masks are registered after the sign-in traffic has been recorded, so what counts is the
  // text that Printable makes of an entry afterwards.
  t->web().record().MaskFieldsNamed("password");
  t->web().record().MaskFieldsNamed("custom_id");
  t->web().record().MaskFieldsNamed("token");
  t->web().record().MaskFieldsNamed("ticket");
  for (const auto& entry : t->web().record().entries()) {
    EXPECT_EQ(entry.url.find("/poll"), std::string::npos);
    printed += t->web().record().Printable(entry) + "\n";
  }
  // Polls have a counter of their own: it passes 20 although no kept entry has a poll address.
  EXPECT_GT(t->web().record().polls(), 20u);
  EXPECT_EQ(printed.find("client-record-0123456789"), std::string::npos) << printed;
  EXPECT_EQ(printed.find(a.token), std::string::npos) << printed;
  // Shows that the field was printed with its value masked. Without this, the two absence checks
  // above would also pass on an empty record.
  EXPECT_NE(printed.find("custom_id=\"***\""), std::string::npos) << printed;
}

TEST_F(LudoClients, AChatFriendSeesTheOtherComeOnline) {
  Device a(transport), b(transport);
  Connect(a, "chat-client-a");
  Connect(b, "chat-client-b");
  std::vector<std::string> heard;
  platform::ChatListener l;
  l.connected = [&] { heard.push_back("connected"); };
  l.subscribed = [&](const std::string& channel) { heard.push_back("subscribed " + channel); };
  // The status is written with a label for its sender, so a change from anyone but b would show up
  // as "?" and fail the comparison.
  l.statusUpdate = [&](const std::string& who, int status) { heard.push_back((who == b.data.playFabId() ? "b " : "? ") + std::to_string(status)); };
  auto handle = a.chat.AddListener(l);
  a.chat.Connect(a.data.playFabId(), a.token, kVersion);
  b.chat.Connect(b.data.playFabId(), b.token, kVersion);
  // Subscribing and adding friends come after this wait, once both chat connections have had time
  // to open.
  t.Wait(0.2);
  a.chat.Subscribe("invitationsChannel");
  a.chat.AddFriends({b.data.playFabId()});
  t.Wait(0.2);
  b.chat.SetOnlineStatus(platform::Chat::kOnline);
  t.Wait(0.2);
  // b's status arrives twice: 0 after a adds b as a friend, then 2 when b sets itself online. The
  // wait between those steps gives the first value time to arrive before it changes.
  EXPECT_EQ(heard, (std::vector<std::string>{"connected", "subscribed invitationsChannel", "b 0", "b 2"}));
}

}  // namespace
