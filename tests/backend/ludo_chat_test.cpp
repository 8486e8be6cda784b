/*
 * Drives the Ludo chat service through the in-process backend with two guest players. A player
 * connects with a multiplayer token and gets a ticket, which the later calls carry; messages and
 * status changes wait as deliveries until the receiver polls. Time comes from the fixture's
 * nowMs_, so a test ages a session by adding to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ludo_fixture.hpp"

namespace backend {
namespace {

class LudoChatTest : public LudoBackendTest {
 protected:
  // The base class is built first, so the backend and its clock exist before the guests sign in.
  LudoChatTest() : a_(Guest("chat-a")), b_(Guest("chat-b")) {}

  std::string ChatTicket(const LudoPlayer& player) {
    const Response answer = Chat("connect", {{"player", player.id}, {"token", player.token}, {"version", "1.0_com.corvane.jubble"}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return BodyOf(answer).value("ticket", "");
  }
  // Returns the deliveries after the given position. With four waiting, Poll(ticket, 4) returns
  // none, and a repeated poll with 0 starts from the first again.
  nlohmann::json Poll(const std::string& ticket, int after = 0) {
    return BodyOf(Chat("poll", {{"ticket", ticket}, {"after", std::to_string(after)}}, true)).at("deliveries");
  }

  LudoPlayer a_;
  LudoPlayer b_;
};

TEST_F(LudoChatTest, ConnectsOnlyWithThePlayersOwnTokenAndTheAppsVersion) {
  struct Case {
    std::string player, token, version;
    int status;
  };
  // The refused rows change one thing at a time: another player's valid token, one extra
  // character, another app's version. The last row leaves both player and token empty.
  const Case cases[] = {
      {a_.id, a_.token, "1.0_com.corvane.jubble", 200},
      {a_.id, b_.token, "1.0_com.corvane.jubble", 403},
      {a_.id, a_.token + "0", "1.0_com.corvane.jubble", 403},
      {a_.id, a_.token, "1.0_com.other.app", 403},
      {"", "", "1.0_com.corvane.jubble", 403},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Chat("connect", {{"player", c.player}, {"token", c.token}, {"version", c.version}}).status, c.status) << c.token;
  }
  EXPECT_EQ(Chat("poll", {{"ticket", "nobody"}, {"after", "0"}}, true).status, 401);
  // The ticket is valid here, so the 404 means that the service has no such call.
  EXPECT_EQ(Chat("publish", {{"ticket", ChatTicket(a_)}, {"channel", "invitationsChannel"}}).status, 404);
}

TEST_F(LudoChatTest, AFriendHearsTheOthersStatusInOrderUntilItGoes) {
  const std::string a = ChatTicket(a_);
  const std::string b = ChatTicket(b_);
  ASSERT_TRUE(BodyOf(Chat("subscribe", {{"ticket", a}, {"channel", "invitationsChannel"}})).at("accepted"));
  ASSERT_TRUE(BodyOf(Chat("friends", {{"ticket", a}, {"ids", b_.id}})).at("accepted"));
  ASSERT_TRUE(BodyOf(Chat("status", {{"ticket", b}, {"status", "2"}})).at("accepted"));
  // A status of 10 is refused and must reach no follower, which is why four deliveries are
  // expected below and not five.
  EXPECT_FALSE(BodyOf(Chat("status", {{"ticket", b}, {"status", "10"}})).at("accepted"));
  ASSERT_TRUE(BodyOf(Chat("disconnect", {{"ticket", b}})).at("accepted"));

  const nlohmann::json toA = Poll(a);
  ASSERT_EQ(toA.size(), 4u) << toA;
  EXPECT_EQ(toA.at(0).at("kind"), "subscribed");
  EXPECT_EQ(toA.at(0).at("channel"), "invitationsChannel");
  EXPECT_EQ(toA.at(1).at("status"), 0);  // b's status when a began to follow it
  EXPECT_EQ(toA.at(2).at("status"), 2);
  EXPECT_EQ(toA.at(3).at("status"), 0);
  EXPECT_EQ(toA.at(3).at("player"), b_.id);
  EXPECT_EQ(Poll(a, 4).size(), 0u);
  EXPECT_EQ(Chat("poll", {{"ticket", b}, {"after", "0"}}, true).status, 401);  // the disconnect ended b's ticket
}

TEST_F(LudoChatTest, ASilentMemberDropsOutAndItsFollowersHearIt) {
  const std::string a = ChatTicket(a_);
  const std::string b = ChatTicket(b_);
  Chat("friends", {{"ticket", a}, {"ids", b_.id}});
  Chat("status", {{"ticket", b}, {"status", "2"}});
  // The two deliveries so far are b's status when a began to follow and the change to 2, so
  // polling after 2 skips them. This poll also keeps a's own session alive.
  nowMs_ += 200 * 1000;
  Poll(a, 2);
  nowMs_ += 200 * 1000;  // a polled 200 s ago, b 400 s ago
  const nlohmann::json toA = Poll(a, 2);
  // At 400 s the silent b has dropped out, while a, silent for 200 s, has not. The one new
  // delivery is b's status going to 0.
  ASSERT_EQ(toA.size(), 1u) << toA;
  EXPECT_EQ(toA.at(0).at("status"), 0);
  EXPECT_EQ(Chat("poll", {{"ticket", b}, {"after", "0"}}, true).status, 401);
}

TEST_F(LudoChatTest, APrivateMessageCarriesTheSenderTheServiceKnows) {
  const std::string a = ChatTicket(a_);
  const std::string b = ChatTicket(b_);
  const std::string text = "INVITE_TO_PLAY_PRIVATE;Asha;10000;01234567";
  // The extra field claims that b sent the message; the sender must come from a's ticket.
  const nlohmann::json sent = BodyOf(Chat("private", {{"ticket", a}, {"to", b_.id}, {"text", text}, {"sender", b_.id}}));
  EXPECT_EQ(sent.at("delivered"), 1);
  const nlohmann::json toB = Poll(b);
  ASSERT_EQ(toB.size(), 1u) << toB;
  EXPECT_EQ(toB.at(0).at("kind"), "private");
  EXPECT_EQ(toB.at(0).at("sender"), a_.id) << "a forged sender field changes nothing";
  EXPECT_EQ(toB.at(0).at("text"), text);
  EXPECT_EQ(Poll(a).size(), 0u) << "the sender hears nothing back";
  // A message to an unknown player is no error, just delivered to nobody. An empty text is not
  // accepted, and an unknown ticket gives 401.
  EXPECT_EQ(BodyOf(Chat("private", {{"ticket", a}, {"to", "0123456789ABCDEF"}, {"text", "hi"}})).at("delivered"), 0);
  EXPECT_FALSE(BodyOf(Chat("private", {{"ticket", a}, {"to", b_.id}, {"text", ""}})).at("accepted"));
  EXPECT_EQ(Chat("private", {{"ticket", "nobody"}, {"to", b_.id}, {"text", "hi"}}).status, 401);
}

}  // namespace
}  // namespace backend
