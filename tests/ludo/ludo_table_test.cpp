// The Ludo table as the app runs it, on boards prepared through the rules core: a quick table
// finishes with the first pawn home, the prizes follow the seats, the table writes no coins, and
// its chat shows what the room relays.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/rules/state.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/ludo_pawn_controller.hpp"
#include "ludo/table/player_object.hpp"
#include "platform/device.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

using ludomultiplayer::GameGUIController;
using ludomultiplayer::LudoGameController;

// The lobby's way to a table of `seats` with bots, in rule set toggle `mode` (0 Classic, 2 Quick).
std::string ToTable(const std::string& button, int mode) {
  return "wipe\ndevice ar ready\nbackend ludo first 0\nboot\nwait until scene Menu within 5s\n"
         "invoke SceneController.LoadActivityZoneScene\nwait until scene ActivityZoneMenu within 5s\n"
         "tap Activities/LudoDownload\nframes 3\ntap downloadingMessageLudo/DownloadButton\n"
         "wait until scene MenuScene within 15s\ntap */menuCanvas/" + button + "\n" +
         "tap */GameConfigurationScreen/Toggle" + std::to_string(mode) + "\n" +
         "tap */GameConfigurationScreen/StartButton\nwait until scene GameScene within 20s\n"
         "wait 200ms\nexpect log \"SET TURN CALLED\"\n";
}

class LudoTable : public ::testing::Test {
 protected:
  LudoTable() : player_(Options(), out_) { platform::device() = {}; }
  static player::Options Options() {
    player::Options options;
    options.quiet = true;
    return options;
  }
  void Play(const std::string& commands) {
    ASSERT_EQ(player_.RunScript(player::ParseScript(commands)), 0) << out_.str();
  }
  LudoGameController& Board() { return *engine::run().FindObjectOfType<LudoGameController>(); }
  GameGUIController& Table() { return *engine::run().FindObjectOfType<GameGUIController>(); }
  // The room service's answers to the local die, in order.
  void Dice(std::deque<int> values) {
    auto queue = std::make_shared<std::deque<int>>(std::move(values));
    Board().SetDieRequest([queue](int, std::function<void(int)> answer) {
      if (queue->empty()) return;
      const int value = queue->front();
      queue->pop_front();
      answer(value);
    });
  }

  std::ostringstream out_;
  player::Player player_;
};

TEST_F(LudoTable, AQuickTableFinishesWithTheFirstPawnHomeAndOpensTheResults) {
  Play(ToTable("TwoPlayerButton", 2));
  auto& board = Board().game()->board();
  ASSERT_EQ(board.seats.size(), 2u);
  board.rules = ludomultiplayer::rules::RuleSet::Quick;
  const int me = Table().myIndex;
  ASSERT_EQ(Table().currentPlayerIndex, me);
  board.seats[static_cast<std::size_t>(me)].canEnterHome = true;
  ludomultiplayer::rules::PlacePawn(board, {me, 0}, ludomultiplayer::rules::kHomePosition - 2);
  Board().ShowBoard();
  Dice({2});
  Play("tap */Corner0/Dice0\nwait 2s\n"
       "expect log \"Make move button\"\nexpect log \"FINISHSSSS\"\nexpect log \"SET FINISH\"\n"
       "expect active */GameFinishWindow/Window\nexpect active */GameFinishWindow/Window/Row1\n"
       "expect text */GameFinishWindow/Window/Prize0/prizeText 1000\nexpect inactive */GameFinishWindow/Window/Prize1\n");
  EXPECT_TRUE(Table().iFinished);
  ASSERT_EQ(Table().playersFinished.size(), 2u);
  EXPECT_EQ(Table().playersFinished[0]->id, Table().myId);
  EXPECT_TRUE(Table().playersFinished[1]->isBot);
}

TEST_F(LudoTable, FourSeatsShowThreeStakesAndOneAndTheTableWritesNoCoins) {
  Play(ToTable("FourPlayerButton", 0));
  EXPECT_EQ(Table().playerObjects.size(), 4u);
  Play("expect text */firstPrizeObject/firstPrizeText 1500\nexpect text */SecondPrizeObject/secondPrizeText 500\n"
       "expect active */SecondPrizeObject\nexpect request POST capture_events aid=1 eid=61\n");
  // The fee and the prizes are the room service's: the table only reads the record again.
  for (const auto& entry : engine::run().web().record().entries()) {
    if (entry.kind != engine::WebRecordEntry::Kind::Request || !entry.url.ends_with("update_user_data")) continue;
    for (const auto& [name, value] : entry.fields) EXPECT_EQ(value.find("\"Coins\""), std::string::npos) << name << "=" << value;
  }
}

// The lines of the move check and of the landings that the run logged since entry `from`.
std::vector<std::string> CheckLines(std::size_t from) {
  static const std::vector<std::string> kinds = {"pawns count on destination: ", "im inside", "return true", "check count: ",
                                                 "more than 1", "blockade", "Main in joint", "Pawns count: ", "Joint",
                                                 "Make move button"};
  std::vector<std::string> lines;
  const auto& entries = engine::run().log().Entries();
  for (std::size_t i = from; i < entries.size(); ++i) {
    const std::string& text = entries[i].text;
    for (const auto& kind : kinds) {
      if (text.starts_with(kind) && (kind.back() == ' ' || text == kind)) lines.push_back(text);
    }
  }
  return lines;
}

// The table writes what its move check and each landing saw, as the app's log lines.
TEST_F(LudoTable, TheMoveCheckAndTheLandingWriteWhatTheySaw) {
  namespace rules = ludomultiplayer::rules;
  Play(ToTable("TwoPlayerButton", 1));
  auto& board = Board().game()->board();
  ASSERT_EQ(board.seats.size(), 2u);
  board.rules = rules::RuleSet::Master;
  const int me = Table().myIndex;
  const int bot = 1 - me;
  ASSERT_EQ(Table().currentPlayerIndex, me);
  const int myColour = board.seats[static_cast<std::size_t>(me)].colour;
  // The bot's path position of the square that the local seat reaches at `position`.
  const auto botAt = [&](int position) {
    for (int p = 0; p < rules::kPathLength; ++p) {
      if (rules::SquareAt(board.seats[static_cast<std::size_t>(bot)].colour, p) == rules::SquareAt(myColour, position)) return p;
    }
    return rules::kYard;
  };
  // Ours: a joint at 10, single pawns at 5 and 11. The bot's: joints on our 12 and our 14.
  rules::PlacePawn(board, {me, 0}, 10);
  rules::PlacePawn(board, {me, 1}, 10);
  rules::FormJoint(board, {me, 1}, {me, 0});
  rules::PlacePawn(board, {me, 2}, 5);
  rules::PlacePawn(board, {me, 3}, 11);
  for (const auto& [pawn, position] : {std::pair{0, 12}, std::pair{1, 12}, std::pair{2, 14}, std::pair{3, 14}}) {
    rules::PlacePawn(board, {bot, pawn}, botAt(position));
  }
  rules::FormJoint(board, {bot, 1}, {bot, 0});
  rules::FormJoint(board, {bot, 3}, {bot, 2});
  Board().ShowBoard();
  Dice({4, 6});
  const std::string pawns = "*/Pawns" + std::to_string(myColour) + "/Pawn";

  // A 4: the joint may land on the bot's joint, pawn 2 walks free, pawn 3 meets a blockade. The
  // joint lands on the bot's and captures both (the landing counts all four pawns).
  std::size_t from = engine::run().log().Entries().size();
  Play("tap */Corner0/Dice0\nwait until log \"Set dice value called\" within 2s\ntap " + pawns + "0\nwait 1s\n");
  EXPECT_EQ(CheckLines(from), (std::vector<std::string>{
                                  "pawns count on destination: 2", "im inside", "return true",                       // pawn 0
                                  "pawns count on destination: 2", "im inside", "return true",                       // pawn 1
                                  "pawns count on destination: 0", "check count: 0", "check count: 0",               // pawn 2
                                  "check count: 0", "check count: 0",                                                //
                                  "pawns count on destination: 0", "check count: 2", "more than 1", "blockade",      // pawn 3
                                  "Make move button", "Main in joint", "Pawns count: 4"}));
  EXPECT_EQ(board.at({bot, 0}).position, rules::kYard);
  EXPECT_EQ(board.at({bot, 1}).position, rules::kYard);

  // The capture rolls again. A 6: the joint meets the bot's other joint on the way, and so does
  // pawn 3 ours; pawn 2 is the only move and joins pawn 3.
  from = engine::run().log().Entries().size();
  Play("tap */Corner0/Dice0\nwait until log \"Set dice value called\" within 2s\nwait 1500ms\n"
       "expect interactable */Corner0/Dice0\n");
  EXPECT_EQ(CheckLines(from), (std::vector<std::string>{
                                  "pawns count on destination: 0", "check count: 0", "check count: 2", "more than 1", "blockade",
                                  "pawns count on destination: 0", "check count: 0", "check count: 2", "more than 1", "blockade",
                                  "pawns count on destination: 1", "check count: 0", "check count: 0", "check count: 0",
                                  "check count: 0", "check count: 0", "check count: 1",
                                  "pawns count on destination: 0", "check count: 2", "more than 1", "blockade",
                                  "Make move button", "Main in joint", "Pawns count: 2", "Joint"}));
  EXPECT_TRUE(board.at({me, 2}).inJoint());
}

// Three pawns of two seats on a protected square: side by side at 20/3 apart, at 0.90 of their
// size, the local player's pawn last and on top.
TEST_F(LudoTable, ThreePawnsOfTwoSeatsOnAProtectedSquareStandSideBySide) {
  namespace rules = ludomultiplayer::rules;
  Play(ToTable("TwoPlayerButton", 0));
  auto& board = Board().game()->board();
  const int me = Table().myIndex;
  const int bot = 1 - me;
  ASSERT_EQ(Table().currentPlayerIndex, me);
  const int myColour = board.seats[static_cast<std::size_t>(me)].colour;
  const int square = rules::SquareAt(myColour, 8);
  ASSERT_TRUE(rules::IsProtected(square));
  int botPosition = rules::kYard;
  for (int p = 0; p < rules::kPathLength; ++p) {
    if (rules::SquareAt(board.seats[static_cast<std::size_t>(bot)].colour, p) == square) botPosition = p;
  }
  rules::PlacePawn(board, {bot, 0}, botPosition);
  rules::PlacePawn(board, {bot, 1}, botPosition);
  rules::PlacePawn(board, {me, 0}, 5);
  Board().ShowBoard();
  Dice({3});
  Play("tap */Corner0/Dice0\nwait 2s\n");
  auto& mine = *Board().PawnOf({me, 0});
  ASSERT_EQ(mine.currentPosition, 8);
  auto* anchor = mine.path[8].Get();
  ASSERT_EQ(anchor->pawns.size(), 3u);
  const float centre = anchor->transform().localPosition().x;
  const float spacing = 20.0f / 3;
  // Others first in reverse arrival order, then the local player's.
  ludomultiplayer::LudoPawnController* order[] = {Board().PawnOf({bot, 1}), Board().PawnOf({bot, 0}), &mine};
  for (int k = 0; k < 3; ++k) {
    auto& pawn = *order[k];
    EXPECT_NEAR(pawn.transform().localPosition().x, centre + spacing * static_cast<float>(k - 1), 1e-3) << k;
    EXPECT_NEAR(pawn.transform().localPosition().y, anchor->transform().localPosition().y, 1e-3) << k;
    EXPECT_NEAR(pawn.transform().localScale().x, 0.90f * pawn.initScale.x, 1e-4) << k;
  }
  EXPECT_EQ(mine.transform().GetSiblingIndex(), mine.transform().parent()->childCount() - 1);
  EXPECT_EQ(board.at({bot, 0}).position, botPosition);  // nothing is captured there
}

// What the room relays is checked again on arrival: an event naming a seat or pawn the table
// lacks, or one that does not parse, changes nothing.
TEST_F(LudoTable, RoomEventsNamingNoSeatOrPawnOrNotParsingChangeNothing) {
  Play(ToTable("TwoPlayerButton", 0));
  const std::string before = Board().PawnPositions();
  const int current = Table().currentPlayerIndex;
  using platform::RoomPayload;
  const std::pair<int, RoomPayload> events[] = {
      {50, RoomPayload::Of("")},       {50, RoomPayload::Of("six;1")},    {50, RoomPayload::Of("6;9")},
      {50, RoomPayload::Of("6;-1")},   {50, RoomPayload::Int(6)},         {51, RoomPayload::Of("0;9;6")},
      {51, RoomPayload::Of("7;1;6")},  {51, RoomPayload::Of("0;1")},      {51, RoomPayload::Of("0;1;6;0")},
      {51, RoomPayload{}},             {52, RoomPayload::Of("1;0")},      {172, RoomPayload::Int(9)},
      {172, RoomPayload::Int(-1)},     {172, RoomPayload::Of("0")},       {172, RoomPayload::Int((std::int64_t{1} << 32) + current)},
      {178, RoomPayload::Of("nobody")}, {178, RoomPayload::Of("")},       {178, RoomPayload::Int(0)},
  };
  for (const auto& [code, payload] : events) {
    Board().OnEvent(code, payload, "someone");
    Table().OnEvent({code, payload, "someone"});
  }
  Play("wait 500ms\nexpect interactable */Corner0/Dice0\nexpect inactive */GameFinishWindow/Window\n");
  EXPECT_EQ(Board().PawnPositions(), before);
  EXPECT_EQ(Table().currentPlayerIndex, current);
  EXPECT_TRUE(Table().playersFinished.empty());
}

// The table chat: the window a player without packs sees, and what the room's phrase and emoji
// events show in the seats' bubbles.
TEST_F(LudoTable, APlayerWithoutPacksSeesTheFreePhrasesAndOneRowOfEmoji) {
  Play(ToTable("TwoPlayerButton", 0));
  Play("tap */ChatButton\nexpect text */ChatButton/Text X\n");
  for (const auto& [path, count] : {std::pair{"*/ChatWindow/gridView", 18}, std::pair{"*/ChatWindow/horizontalEmojiView", 12}}) {
    auto* list = engine::run().Find(path);
    ASSERT_NE(list, nullptr) << path;
    EXPECT_EQ(list->transform().childCount(), count) << path;
  }
}

TEST_F(LudoTable, APhraseOrEmojiShowsInTheBubbleOfTheSenderTheServiceNames) {
  Play(ToTable("TwoPlayerButton", 0));
  auto& table = Table();
  std::shared_ptr<ludomultiplayer::PlayerObject> bot;
  for (const auto& seat : table.playerObjects) {
    if (seat->isBot) bot = seat;
  }
  ASSERT_TRUE(bot);
  struct Case {
    const char* what;
    int code;
    std::string payload;
    std::string sender;
    std::string text;    // shown; empty: no phrase
    std::string sprite;  // shown; empty: no emoji
  };
  const Case cases[] = {
      {"a phrase holding a \";\"", 175, ";D;" + bot->id, bot->id, ";D", ""},
      {"a phrase of no list", 175, "Send coins;" + bot->id, bot->id, "", ""},
      {"a seat the payload names but the service does not", 175, "Hi;" + bot->id, "someone", "", ""},
      {"an emoji", 176, "7;" + bot->id, bot->id, "", "emoji7"},
      {"a negative emoji", 176, "-4;" + bot->id, bot->id, "", "emoji0"},
      {"an emoji beyond the last", 176, "500;" + bot->id, bot->id, "", "emoji71"},
      {"an emoji that is no number", 176, "x;" + bot->id, bot->id, "", ""},
  };
  for (const Case& c : cases) {
    bot->ChatBubble->SetActive(false);
    table.OnEvent({.code = c.code, .payload = platform::RoomPayload::Of(c.payload), .sender = c.sender});
    const bool shown = !c.text.empty() || !c.sprite.empty();
    EXPECT_EQ(bot->ChatBubble->activeSelf(), shown) << c.what;
    if (!c.text.empty()) {
      EXPECT_EQ(bot->ChatBubbleText->GetComponent<engine::Text>()->text, c.text) << c.what;
    }
    if (!c.sprite.empty()) {
      EXPECT_EQ(bot->ChatbubbleImage->GetComponent<engine::Image>()->sprite, c.sprite) << c.what;
      EXPECT_FALSE(bot->ChatBubbleText->activeSelf()) << c.what;
    }
  }
}

}  // namespace
