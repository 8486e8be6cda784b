// The room service as the table's referee: dice, who may move or end a turn, bots, stakes and
// prizes; and one game's events replayed by two devices' rules ending on the referee's board.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/ludo_rooms.hpp"
#include "ludo/rules/game.hpp"
#include "ludo/rules/protocol.hpp"

namespace backend::ludo {
namespace {

namespace rules = ludomultiplayer::rules;
namespace event = ludomultiplayer::rules::event;

// Runs a LudoRooms whose accounts are plain maps, so a test can set a balance or a pack directly
// and read back what the service charged, paid or counted. Any token is accepted here; tokens are
// not what these tests are about.
class LudoRefereeTest : public ::testing::Test {
 protected:
  LudoRefereeTest()
      : rooms_({.packageId = "p",
                .clock = [this] { return nowMs_; },
                .tokens = [](const std::string&, const std::string&) { return true; },
                .coins = [this](const std::string& id) -> std::optional<std::int64_t> { return records_[id]["Coins"]; },
                .records = [this](const std::string& id, const std::map<std::string, std::int64_t>& additions) {
                  // The balance is checked before anything is added, so a charge is taken whole or
                  // not at all: 100 coins and an addition of -500 would give -400, and the other
                  // counters of the same call stay untouched too.
                  if (records_[id]["Coins"] + (additions.contains("Coins") ? additions.at("Coins") : 0) < 0) return false;
                  for (const auto& [key, add] : additions) records_[id][key] += add;
                  return true;
                },
                .packs = [this](const std::string& id, const std::string& key) { return packs_[id][key]; }}) {
    // A fixed seed makes the service's random choices the same in each run.
    rooms_.Seed(5);
  }

  // Sets the balance anew on each call, so connecting an id again would overwrite what it won or
  // paid. The version has to end in the package id "p" given to the service.
  std::string Connect(const std::string& id, std::int64_t coins = 5000) {
    records_[id]["Coins"] = coins;
    return rooms_.Connect(id, "t", "1.0_p").detail.at("ticket");
  }

  // Returns what has arrived since the last Read of this ticket. An empty answer keeps the old
  // number, so the next poll asks from the same place.
  nlohmann::json Read(const std::string& ticket) {
    const auto deliveries = rooms_.Poll(ticket, read_[ticket]).detail.at("deliveries");
    if (!deliveries.empty()) read_[ticket] = deliveries.back().at("number");
    return deliveries;
  }

  // A started two-seat random table of A and B (no bots), A first.
  std::pair<std::string, std::string> TwoHumans(const char* match = "ClassicTwoPlayer500") {
    // Has to come before CreateRandom, since the first seat is one of the properties a room is
    // created with.
    rooms_.FixFirstSeat(0);
    const std::string a = Connect("A"), b = Connect("B");
    EXPECT_TRUE(rooms_.CreateRandom(a, match, 2).accepted);
    EXPECT_TRUE(rooms_.JoinRandom(b, match).accepted);
    EXPECT_TRUE(rooms_.Raise(a, event::StartGame, {}).accepted);
    // Clears the deliveries of joining and starting, so the first Read in a test shows just what
    // that test caused.
    Read(a);
    Read(b);
    return {a, b};
  }

  Outcome Text(const std::string& ticket, int code, const std::string& text) {
    return rooms_.Raise(ticket, code, {.kind = Payload::Text, .integer = 0, .text = text});
  }
  Outcome Integer(const std::string& ticket, int code, std::int64_t value) {
    return rooms_.Raise(ticket, code, {.kind = Payload::Integer, .integer = value, .text = {}});
  }

  // Shows the first table only, and throws when no table is playing.
  nlohmann::json Table() { return rooms_.Tables().at(0); }

  // No test here moves the clock, so nobody drops out for being silent.
  std::int64_t nowMs_ = 1'000'000;
  // Player id, then counter. Reading with [] creates a zero entry, so a test that wants to know
  // whether a counter was ever written has to ask contains().
  std::map<std::string, std::map<std::string, std::int64_t>> records_;
  std::map<std::string, std::map<std::string, std::string>> packs_;  // "Chats" and "Emoji" texts
  // The number of the last delivery read, by ticket.
  std::map<std::string, std::int64_t> read_;
  // Declared last because its callbacks use the members above, which are therefore built before it
  // and destroyed after it.
  LudoRooms rooms_;
};

TEST_F(LudoRefereeTest, TheServiceThrowsAndTheOthersHearValueAndSeat) {
  rooms_.FixDice({4});
  const auto [a, b] = TwoHumans();
  const Outcome roll = rooms_.Roll(a);
  ASSERT_TRUE(roll.accepted) << roll.reason;
  EXPECT_EQ(roll.detail.at("value"), 4);
  EXPECT_TRUE(Read(a).empty());  // the roller has its answer, never its own event
  const nlohmann::json heard = Read(b);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard.at(0).at("code"), 50);
  // The value comes first, then the seat: a 4 thrown by seat 0.
  EXPECT_EQ(heard.at(0).at("payload"), "4;0");
  // A has thrown but has not ended its turn, so the turn is still A's. The refusal reaches B
  // twice, as the outcome and as a delivery.
  EXPECT_FALSE(rooms_.Roll(b).accepted);  // not its turn
  EXPECT_EQ(Read(b).at(0).at("kind"), "refused");
}

TEST_F(LudoRefereeTest, ForgedEventsAreRefusedAndTheBoardStays) {
  rooms_.FixDice({6});
  const auto [a, b] = TwoHumans();
  // A now holds a 6 that it has yet to play. The cases below are judged against this one state,
  // which works only because no refused event changes it.
  ASSERT_TRUE(rooms_.Roll(a).accepted);
  Read(b);  // the throw
  const nlohmann::json before = Table();
  struct Case {
    const char* what;
    bool fromA;
    int code;
    std::string text;
    std::int64_t integer;
  };
  // Move texts are pawn, seat and die. Each row breaks one thing: "0;0;5" has the right pawn and
  // seat but not the die thrown, while "0;0;6" is a good move sent by the wrong player.
  const Case cases[] = {
      {"a die value from a device", true, event::DiceThrown, "6;0", 0},
      {"a die value for another seat", false, event::DiceThrown, "6;0", 0},
      {"a move naming another seat", false, event::PawnMoved, "0;0;6", 0},
      {"a move out of turn", false, event::PawnMoved, "0;1;6", 0},
      {"a move for another die", true, event::PawnMoved, "0;0;5", 0},
      {"a move of a pawn that is not there", true, event::PawnMoved, "4;0;6", 0},
      {"a move that does not parse", true, event::PawnMoved, "zero;0;6", 0},
      {"a pawn sent home", true, event::PawnSentHome, "1;0", 0},
      {"a turn ended for another seat", true, event::NextPlayerTurn, "", 1},
      {"a turn ended out of turn", false, event::NextPlayerTurn, "", 1},
      {"a finish that is not true", true, event::FinishedGame, "A", 0},
      {"a finish naming another player", false, event::FinishedGame, "A", 0},
  };
  for (const Case& c : cases) {
    const std::string& sender = c.fromA ? a : b;
    // The end of a turn carries its seat as an integer; the other codes carry text.
    const Outcome outcome = c.code == event::NextPlayerTurn ? Integer(sender, c.code, c.integer) : Text(sender, c.code, c.text);
    EXPECT_FALSE(outcome.accepted) << c.what;
    const nlohmann::json told = Read(sender);
    ASSERT_EQ(told.size(), 1u) << c.what;
    EXPECT_EQ(told.at(0).at("kind"), "refused") << c.what;
  }
  EXPECT_TRUE(Read(b).empty());  // nothing refused was relayed
  EXPECT_EQ(Table(), before);
  // The throw survived all the refusals: A can still play its 6, with pawn 2.
  EXPECT_TRUE(Text(a, event::PawnMoved, "2;0;6").accepted);
  EXPECT_EQ(Read(b).at(0).at("payload"), "2;0;6");
}

TEST_F(LudoRefereeTest, EventsOfTheTableBeforeItStartsAreRefused) {
  const std::string a = Connect("A"), b = Connect("B");
  ASSERT_TRUE(rooms_.CreateRandom(a, "ClassicTwoPlayer500", 2).accepted);
  // Both seats are taken, yet there is no table until the master raises StartGame, so even the
  // right player cannot throw.
  ASSERT_TRUE(rooms_.JoinRandom(b, "ClassicTwoPlayer500").accepted);
  EXPECT_EQ(Integer(a, event::NextPlayerTurn, 0).reason, "no table is playing");
  EXPECT_EQ(rooms_.Roll(a).reason, "no table is playing");
}

TEST_F(LudoRefereeTest, TheStakeAndAGameAreChargedAtTheStartAndTheLastOneLeftWinsThePrize) {
  const auto [a, b] = TwoHumans();
  // 5000 less the stake of 500. The game is counted together with the charge.
  EXPECT_EQ(records_["A"]["Coins"], 4500);
  EXPECT_EQ(records_["A"]["GamesPlayed"], 1);
  EXPECT_EQ(records_["B"]["Coins"], 4500);
  ASSERT_TRUE(rooms_.Leave(b).accepted);
  // The prize is both stakes: 4500 + 1000 = 5500. It is paid as soon as B leaves, before A's
  // device claims anything.
  EXPECT_EQ(records_["A"]["Coins"], 5500);
  EXPECT_EQ(records_["A"]["TotalEarnings"], 1000);
  EXPECT_EQ(records_["A"]["TwoPlayerWins"], 1);
  EXPECT_EQ(records_["B"]["Coins"], 4500);
  // Places lists seats in finishing order, so the winner is seat 0, which is A.
  EXPECT_EQ(Table().at("places"), nlohmann::json::array({0}));
  // Its device says so too, and now it is true.
  EXPECT_TRUE(Text(a, event::FinishedGame, "A").accepted);
}

TEST_F(LudoRefereeTest, APrivateTablePaysPrizesButCountsNoWin) {
  const std::string a = Connect("A"), b = Connect("B");
  ASSERT_TRUE(rooms_.CreatePrivate(a, 2000, 0).accepted);
  // A private room's name is its code, the one thing B needs to join.
  const std::string code = Read(a).at(0).at("room");
  ASSERT_TRUE(rooms_.JoinByName(b, code).accepted);
  ASSERT_TRUE(rooms_.Raise(a, event::BeginPrivateGame, {}).accepted);
  EXPECT_EQ(records_["B"]["Coins"], 3000);
  ASSERT_TRUE(rooms_.Leave(a).accepted);
  // 5000 - 2000 = 3000 after the start, and both stakes of 2000 bring it to 7000.
  EXPECT_EQ(records_["B"]["Coins"], 7000);
  EXPECT_EQ(records_["B"]["TotalEarnings"], 4000);
  // contains() is needed here, because [] would create the counter and could only show a zero.
  EXPECT_FALSE(records_["B"].contains("TwoPlayerWins"));
  EXPECT_FALSE(records_["B"].contains("FourPlayerWins"));
}

TEST_F(LudoRefereeTest, OneWhoCanNoLongerPayIsRemovedAndItsSeatDeparts) {
  rooms_.FixFirstSeat(0);
  const std::string a = Connect("A"), b = Connect("B"), c = Connect("C");
  ASSERT_TRUE(rooms_.CreateRandom(a, "ClassicFourPlayer500", 4).accepted);
  ASSERT_TRUE(rooms_.JoinRandom(b, "ClassicFourPlayer500").accepted);
  ASSERT_TRUE(rooms_.JoinRandom(c, "ClassicFourPlayer500").accepted);
  // C could pay when it joined, so the check on joining passed. The charge at the start would
  // leave 100 - 500 = -400, and the records callback refuses it.
  records_["C"]["Coins"] = 100;  // spent elsewhere since it joined
  ASSERT_TRUE(rooms_.Raise(a, event::StartWithBots, {}).accepted);
  ASSERT_TRUE(rooms_.Raise(a, event::StartGame, {}).accepted);
  EXPECT_EQ(records_["C"]["Coins"], 100);
  // The stake and the game count travel in one call, so the refused charge counts no game either.
  EXPECT_FALSE(records_["C"].contains("GamesPlayed"));
  const nlohmann::json toC = Read(c);
  EXPECT_EQ(toC.back().at("kind"), "left");
  const nlohmann::json table = Table();
  // Capital letters sort before "_", which puts the bot last.
  ASSERT_EQ(table.at("seats").size(), 4u);  // A, B, C and the bot of slot 2, in byte order
  EXPECT_EQ(table.at("seats").at(0).at("id"), "A");
  EXPECT_EQ(table.at("seats").at(2).at("id"), "C");
  // C keeps seat 2 marked as departed instead of being taken out, so the bot stays at seat 3 and
  // no seat number shifts.
  EXPECT_TRUE(table.at("seats").at(2).at("departed"));
  EXPECT_EQ(table.at("seats").at(3).at("id"), "_BOT2");
}

// One honest device: its own rules' copy of the table, fed by what it hears and what it does.
struct Device {
  std::string ticket;
  // An index into the ordered ids; -1 until the game has been asked for it.
  int seat = -1;
  // Moved on only by this device's own actions and the events it hears, so agreement with the
  // referee at the end is a real result and not a shared board.
  rules::Game game;
};

// Two devices each play their own seat by the shared rules. An action goes to the service first,
// is applied to the device's own copy once accepted, and is then replayed by the other device from
// the delivery it reads. The bots need no device: each copy plays them itself from the script in
// the room's properties.
TEST_F(LudoRefereeTest, OneGameReplayedByTwoDevicesEndsOnTheRefereesBoard) {
  for (const char* match : {"ClassicFourPlayer500", "MasterFourPlayer500", "QuickFourPlayer500"}) {
    records_.clear();
    read_.clear();
    // Leaves the first seat to the service again; the devices take it from the property "fp".
    rooms_.FixFirstSeat(std::nullopt);
    // The ids include the match name, such as "AClassicFourPlayer500", so each round of the loop
    // has players new to the service.
    const std::string a = Connect(std::string("A") + match), b = Connect(std::string("B") + match);
    ASSERT_TRUE(rooms_.CreateRandom(a, match, 4).accepted);
    ASSERT_TRUE(rooms_.JoinRandom(b, match).accepted);
    ASSERT_TRUE(rooms_.Raise(a, event::StartWithBots, {}).accepted);
    ASSERT_TRUE(rooms_.Raise(a, event::StartGame, {}).accepted);
    const nlohmann::json joined = Read(b).at(0);
    const nlohmann::json props = joined.at("properties");
    std::vector<std::string> ids = {std::string("A") + match, std::string("B") + match, "_BOT1", "_BOT2"};
    // From here on an id's index is its seat number, which the check of the prizes at the end
    // relies on.
    ids = rules::SeatOrder(ids);
    const auto mode = ParseMatchName(match)->mode;
    std::vector<Device> devices;
    for (const std::string& ticket : {a, b}) {
      rules::Game game(static_cast<rules::RuleSet>(mode), ids, props.at("fp"), rules::ReadBotScript(props.at("bt").get<std::string>()));
      // The first seat may be a bot's, and no human can act until the bots before it have played.
      game.PlayBots();
      const int seat = game.SeatOf(std::string(ticket == a ? "A" : "B") + match);
      devices.push_back({ticket, seat, std::move(game)});
    }
    // B's start deliveries were read above with its "joined"; A's are cleared here so that neither
    // replays anything from before the first turn.
    Read(a);
    int steps = 0;
    // The cap turns a game that stops moving into a failed ASSERT after the loop instead of a test
    // that hangs.
    while (devices[0].game.phase() != rules::Game::Phase::Over && steps++ < 20000) {
      for (Device& device : devices) {
        // The action may be none, when it is not this seat's turn; then the device just listens.
        const rules::SeatAction action = rules::NextAction(device.game, device.seat);
        if (action.kind == rules::SeatAction::Kind::Roll) {
          const Outcome roll = rooms_.Roll(device.ticket);
          ASSERT_TRUE(roll.accepted) << roll.reason;
          // The device does not throw for itself: its copy is given the value the service answered
          // with.
          ASSERT_TRUE(device.game.Roll(device.seat, roll.detail.at("value")));
          device.game.PlayBots();
        } else if (action.kind == rules::SeatAction::Kind::Move) {
          const int die = device.game.rolled();
          // Sent before the move is made in the copy, so the referee judges it first. Pawn 2 of
          // seat 0 on a 6 goes out as "2;0;6".
          ASSERT_TRUE(Text(device.ticket, event::PawnMoved, std::to_string(action.pawn) + ";" + std::to_string(device.seat) + ";" + std::to_string(die)).accepted);
          ASSERT_TRUE(device.game.Move(device.seat, action.pawn, die));
          device.game.PlayBots();
        } else if (action.kind == rules::SeatAction::Kind::EndTurn) {
          ASSERT_TRUE(Integer(device.ticket, event::NextPlayerTurn, device.seat).accepted);
          device.game.EndTurn(device.seat);
          device.game.PlayBots();
        }
        // All devices catch up after each action, before the next one chooses; otherwise it would
        // choose from an old board.
        for (Device& other : devices) {
          for (const auto& delivery : Read(other.ticket)) {
            if (delivery.at("kind") != "event") continue;
            const int code = delivery.at("code");
            // The end of a turn arrives as a number and throws and moves as text. ReplayEvent
            // takes text, so seat 1 becomes "1".
            const std::string payload = delivery.at("payload").is_string() ? delivery.at("payload").get<std::string>()
                                                                            : std::to_string(delivery.at("payload").get<std::int64_t>());
            // Just these three codes are replayed; others are read and passed over.
            if (code == event::DiceThrown || code == event::PawnMoved || code == event::NextPlayerTurn) {
              EXPECT_TRUE(rules::ReplayEvent(other.game, code, payload)) << code << " " << payload;
            }
          }
        }
      }
    }
    ASSERT_EQ(devices[0].game.phase(), rules::Game::Phase::Over) << match;
    const nlohmann::json table = Table();
    for (const Device& device : devices) {
      // Both boards are flattened seat by seat and pawn by pawn, so equal lists mean each pawn
      // stands on the same position.
      std::vector<int> refereePawns;
      for (const auto& seat : table.at("seats")) {
        for (const auto& position : seat.at("pawns")) refereePawns.push_back(position);
      }
      std::vector<int> pawns;
      for (const auto& seat : device.game.board().seats) {
        for (const auto& pawn : seat.pawns) pawns.push_back(pawn.position);
      }
      EXPECT_EQ(pawns, refereePawns) << match;
      EXPECT_EQ(nlohmann::json(device.game.finishing().seats()), table.at("places")) << match;
    }
    // Every human paid the stake and got its place's prize; 4 seats at 500 pay 1500 and 500.
    const std::vector<int>& places = devices[0].game.finishing().seats();
    for (const Device& device : devices) {
      // A seat's index in the finishing order plus one. With places {2, 0, ...} seat 0 is at index
      // 1, so place 2, and its coins end at 5000 - 500 + 500 = 5000.
      const int place = static_cast<int>(std::find(places.begin(), places.end(), device.seat) - places.begin()) + 1;
      const std::int64_t prize = place == 1 ? 1500 : place == 2 ? 500 : 0;
      const std::string id = ids[static_cast<std::size_t>(device.seat)];
      EXPECT_EQ(records_[id]["Coins"], 5000 - 500 + prize) << match << " " << id << " place " << place;
      // Only the first place counts as a win, though the second is paid too.
      EXPECT_EQ(records_[id]["FourPlayerWins"], place == 1 ? 1 : 0) << match;
    }
    // Table() looks at the first table, so both leave before the next match opens its own.
    rooms_.Leave(a);
    rooms_.Leave(b);
  }
}

TEST_F(LudoRefereeTest, TheTableTalkIsRelayedOnlyWhenTheSenderMayUseIt) {
  const std::string early = Connect("E"), other = Connect("F");
  ASSERT_TRUE(rooms_.CreateRandom(early, "ClassicTwoPlayer500", 2).accepted);
  ASSERT_TRUE(rooms_.JoinRandom(other, "ClassicTwoPlayer500").accepted);
  EXPECT_EQ(Text(early, event::SendChatMessage, "Hi;E").reason, "no table is playing");

  const auto [a, b] = TwoHumans();
  // Only B owns packs. The numbers stand in quotes after a semicolon, the form in which the
  // service reads them.
  packs_["B"] = {{"Chats", ";'1'"}, {"Emoji", ";'0';'4'"}};
  struct Case {
    bool fromA;
    int code;
    const char* text;
    const char* refusal;  // empty: relayed whole
  };
  // The pairs show that ownership decides: ";D" is refused from A and relayed from B, who owns
  // chat pack 1. B's emoji packs 0 and 4 admit 12 and 71 but not 24, while A, with none, may still
  // send 11.
  const Case cases[] = {
      {true, event::SendChatMessage, "Hi;A", ""},
      {true, event::SendChatMessage, ";D;A", "is a phrase of a pack the sender does not own"},
      {false, event::SendChatMessage, ";D;B", ""},
      {false, event::SendChatMessage, "Yes;B", "is a phrase of a pack the sender does not own"},
      {true, event::SendChatMessage, "Give me your coins;A", "is no phrase of the game"},
      {true, event::SendChatMessage, "Hi;B", "names another player as its sender"},
      {true, event::SendChatEmojiMessage, "11;A", ""},
      {true, event::SendChatEmojiMessage, "12;A", "is an emoji of a pack the sender does not own"},
      {false, event::SendChatEmojiMessage, "12;B", ""},
      {false, event::SendChatEmojiMessage, "71;B", ""},
      {false, event::SendChatEmojiMessage, "24;B", "is an emoji of a pack the sender does not own"},
      {true, event::SendChatEmojiMessage, "-1;A", "holds a value out of range"},
      {true, event::SendChatEmojiMessage, "72;A", "holds a value out of range"},
  };
  for (const Case& c : cases) {
    const std::string& sender = c.fromA ? a : b;
    const std::string& receiver = c.fromA ? b : a;
    const Outcome outcome = Text(sender, c.code, c.text);
    // An accepted event has an empty reason, so one comparison covers both outcomes.
    EXPECT_EQ(outcome.reason, c.refusal) << c.text;
    const nlohmann::json heard = Read(receiver);
    if (std::string(c.refusal).empty()) {
      ASSERT_EQ(heard.size(), 1u) << c.text;
      EXPECT_EQ(heard.at(0).at("payload"), c.text);
      EXPECT_EQ(heard.at(0).at("sender"), c.fromA ? "A" : "B");
    } else {
      EXPECT_TRUE(heard.empty()) << c.text;
      EXPECT_EQ(Read(sender).at(0).at("kind"), "refused") << c.text;
    }
  }
}

TEST_F(LudoRefereeTest, OnlyASeatedPlayerTalksAtTheTable) {
  const std::string a = Connect("A"), b = Connect("B"), c = Connect("C");
  ASSERT_TRUE(rooms_.CreatePrivate(a, 500, 0).accepted);
  const std::string code = Read(a).at(0).at("room");
  ASSERT_TRUE(rooms_.JoinByName(b, code).accepted);
  ASSERT_TRUE(rooms_.Raise(a, event::BeginPrivateGame, {}).accepted);
  // The seats were fixed when the game began, so joining the room now gives C none.
  ASSERT_TRUE(rooms_.JoinByName(c, code).accepted);  // a late comer, in the room but at no seat
  EXPECT_EQ(Text(c, event::SendChatMessage, "Hi;C").reason, "has no seat at the table");
  EXPECT_EQ(Text(c, event::SendChatEmojiMessage, "0;C").reason, "has no seat at the table");
  EXPECT_TRUE(Text(b, event::SendChatMessage, "Hi;B").accepted);
}

TEST_F(LudoRefereeTest, AFriendRequestNamesItsSenderAndAnotherPlayerOfTheRoom) {
  const auto [a, b] = TwoHumans();
  // Z is connected but in no room, so the request naming it fails for the room and not for an
  // unknown id.
  Connect("Z");
  // The text is sender, shown name and the player asked.
  EXPECT_TRUE(Text(a, event::AddFriend, "A;Asha;B").accepted);
  EXPECT_EQ(Read(b).at(0).at("payload"), "A;Asha;B");
  EXPECT_EQ(Text(a, event::AddFriend, "B;Bob;A").reason, "names another player as its sender");
  EXPECT_EQ(Text(a, event::AddFriend, "A;Asha;Z").reason, "names no other player of the room");
  EXPECT_EQ(Text(a, event::AddFriend, "A;Asha;A").reason, "names no other player of the room");
  EXPECT_EQ(Text(a, event::AddFriend, "A;Asha;_BOT0").reason, "names no other player of the room");
  // None of the four refused requests reached B.
  EXPECT_TRUE(Read(b).empty());
}

}  // namespace
}  // namespace backend::ludo
