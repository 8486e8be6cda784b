// The Ludo table as the app runs it, on boards prepared through the rules core: a quick table
// finishes with the first pawn home, the prizes follow the seats, the table writes no coins, and
// its chat shows what the room relays.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/rules/state.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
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
