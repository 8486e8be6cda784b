/*
 * Drives the room service through the backend's endpoints, with string fields going in and a
 * status and JSON body coming out. A bad token, ticket, field or path shows as a 4xx status, while
 * a refusal by the rules of the rooms is read from the body as accepted false with a reason. The
 * tests carry the ticket from connecting through the later calls and pass the number of the last
 * delivery seen as "after".
 */
#include <gtest/gtest.h>

#include <string>

#include "ludo_fixture.hpp"

namespace backend {
namespace {

class LudoRoomEndpointsTest : public LudoBackendTest {
 protected:
  LudoRoomEndpointsTest() : a_(Guest("guest-a")), b_(Guest("guest-b")) {}

  // read is true for poll and find, which fetch, and left false for the calls that act.
  Response Call(const char* name, Fields fields, bool read = false) { return Rooms(name, std::move(fields), read); }

  LudoPlayer a_;
  LudoPlayer b_;
};

TEST_F(LudoRoomEndpointsTest, RefusesAWrongTokenOrVersionAndUnknownTickets) {
  EXPECT_EQ(Call("connect", {{"player", a_.id}, {"token", a_.token + "0"}, {"version", "1.0_com.corvane.jubble"}}).status, 403);
  EXPECT_EQ(Call("connect", {{"player", a_.id}, {"token", a_.token}, {"version", "1.0_com.corvane.other"}}).status, 403);
  // A real token, but of the other guest.
  EXPECT_EQ(Call("connect", {{"player", a_.id}, {"token", b_.token}, {"version", "1.0_com.corvane.jubble"}}).status, 403);
  EXPECT_EQ(Call("poll", {{"ticket", "abc"}, {"after", "0"}}, true).status, 401);
  // The ticket is good here, so the 400 comes from leaving out "after".
  EXPECT_EQ(Call("poll", {{"ticket", Connect(a_)}}, true).status, 400);
}

TEST_F(LudoRoomEndpointsTest, APeerJoinsAPrivateRoomByItsCodeAndHearsItsEvents) {
  const std::string a = Connect(a_);
  const std::string b = Connect(b_);
  const nlohmann::json created = BodyOf(Call("create", {{"ticket", a}, {"pc", "500"}, {"rt", "1"}}));
  ASSERT_TRUE(created.at("accepted")) << created;
  const std::string code = created.at("room");
  const nlohmann::json found = BodyOf(Call("find", {{"ticket", b}, {"code", code}}, true));
  ASSERT_EQ(found.at("rooms").size(), 1u);
  ASSERT_TRUE(BodyOf(Call("join", {{"ticket", b}, {"name", code}})).at("accepted"));
  ASSERT_TRUE(BodyOf(Call("raise", {{"ticket", a}, {"code", "171"}})).at("accepted"));
  ASSERT_TRUE(BodyOf(Call("raise", {{"ticket", b}, {"code", "179"}, {"int", "0"}})).at("accepted"));
  const nlohmann::json refused = BodyOf(Call("raise", {{"ticket", b}, {"code", "178"}, {"text", a_.id}}));
  EXPECT_FALSE(refused.at("accepted"));
  EXPECT_EQ(refused.at("reason"), "names another player as its sender");

  const nlohmann::json toB = BodyOf(Call("poll", {{"ticket", b}, {"after", "0"}}, true)).at("deliveries");
  // B's accepted 179 is not among them: a sender hears its refusals but not its own events.
  ASSERT_EQ(toB.size(), 3u);
  EXPECT_EQ(toB.at(0).at("kind"), "joined");
  EXPECT_EQ(toB.at(0).at("properties").at("pc"), 500);
  EXPECT_EQ(toB.at(1).at("code"), 171);
  EXPECT_EQ(toB.at(2).at("kind"), "refused");
  // Starting after 1 skips A's first delivery, the creation of the room.
  const nlohmann::json toA = BodyOf(Call("poll", {{"ticket", a}, {"after", "1"}}, true)).at("deliveries");
  ASSERT_EQ(toA.size(), 2u);
  EXPECT_EQ(toA.at(0).at("kind"), "player_joined");
  // The field "int" went in as text and comes out as a JSON number.
  EXPECT_EQ(toA.at(1).at("payload"), 0);
  EXPECT_EQ(toA.at(1).at("sender"), b_.id);
}

TEST_F(LudoRoomEndpointsTest, RandomRoomsCarryTheServicesBotsAndFirstSeat) {
  // Both fixes must precede the creation, which writes them into the room's properties. A single
  // fixed die fills the whole list.
  backend_.FixLudoDice({6});
  backend_.FixLudoFirstSeat(1);
  const std::string a = Connect(a_);
  ASSERT_TRUE(BodyOf(Call("create", {{"ticket", a}, {"m", "ClassicTwoPlayer500"}, {"max", "2"}})).at("accepted"));
  const nlohmann::json created = BodyOf(Call("poll", {{"ticket", a}, {"after", "0"}}, true)).at("deliveries").at(0);
  EXPECT_EQ(created.at("properties").at("fp"), 1);
  EXPECT_TRUE(created.at("properties").at("bt").get<std::string>().starts_with("6,6,6,"));
  const nlohmann::json refused = BodyOf(Call("create", {{"ticket", Connect(b_)}, {"m", "ClassicTwoPlayer777"}, {"max", "2"}}));
  EXPECT_EQ(refused.at("reason"), "not a table of the game");
}

TEST_F(LudoRoomEndpointsTest, TheCoinsControlDecidesWhoCanJoin) {
  EXPECT_EQ(Call("../../_control/ludo/coins", {{"player", b_.id}, {"coins", "20000"}}).status, 404);  // paths are whole
  EXPECT_EQ(backend_.Handle(Post("/_control/ludo/coins", {{"player", b_.id}, {"coins", "20000"}})).status, 200);
  // An id that belongs to no player is refused instead of being given coins.
  EXPECT_EQ(backend_.Handle(Post("/_control/ludo/coins", {{"player", "0000000000000000"}, {"coins", "1"}})).status, 400);
  const std::string b = Connect(b_);
  const nlohmann::json created = BodyOf(Call("create", {{"ticket", b}, {"pc", "10000"}, {"rt", "0"}}));
  ASSERT_TRUE(created.at("accepted")) << created;
  // A still has its 5000 coins, too few for the stake of 10000 that B can meet with 20000.
  const nlohmann::json refused = BodyOf(Call("join", {{"ticket", Connect(a_)}, {"name", created.at("room")}}));
  EXPECT_EQ(refused.at("reason"), "not enough coins");
  EXPECT_EQ(backend_.LudoCoins(a_.id), 5000);
}

}  // namespace
}  // namespace backend
