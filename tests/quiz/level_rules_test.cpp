// The level state's rules as tables: the two-row layout of an answer, hint prices, what each hint
// records, the level's close, the letter hints' caps, the coin result texts, prompt placement and
// the board's sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/game/education.hpp"
#include "quiz/game/game_scene_canvas.hpp"
#include "quiz/game/letter_mode.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz_fixture.hpp"

using namespace PictureQuiz;
using State = LevelStateController;

namespace {

// The level state sits in static holders reached through State, so it outlives a test. A case
// therefore lays the state down again with Level before it reads prices, texts or letters.
class LevelRules : public ::testing::Test {
 protected:
  // The controller shares the fixture's settings object, so a test that changes settings between
  // cases changes what the controller reads. The balance starts at 1000, which the coin checks use
  // as their base.
  LevelRules() {
    quiz.controller->gameSettings = settings;
    quiz.controller->saveManager = std::make_shared<SaveManager>(false, 1000);
    quiz.controller->Coins = 1000;
  }
  // The level state for `answer` with `wrong` wrong answers.
  void Level(const std::string& answer, int wrong = 0, int reward = 60) {
    // The number of wrong answers matters to the rules as well as their text: three stand for a
    // choice level and none for a level answered by letters.
    PictureQuiz::Level level(1);
    level.rightAnswer = answer;
    level.reward = reward;
    for (int i = 0; i < wrong; ++i) level.wrongAnswers.push_back("wrong" + std::to_string(i));
    *State::currentLevel = level;
    *State::rightAnswer = answer;
    // The board is built from letters alone, so "big red apple" is also kept as "bigredapple", 11
    // characters instead of 13.
    std::string noSpaces = answer;
    std::erase(noSpaces, ' ');
    *State::rightAnswerNoSpaces = noSpaces;
    *State::completeLvlCoins = reward;
    *State::infoTosave = LevelInfo::MadeUp("c");
  }

  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  QuizControllerFixture quiz;
};

}  // namespace

// The result is both rows joined in one string, with spaces as underscores and the shorter row
// padded to the longer one's width. An empty result means the answer keeps its single row.
TEST(GetSecondLine, RowsOfAtMostXLetters) {
  struct Case {
    const char* answer;
    int x;
    const char* laid;
  };
  // The first case splits into "__aa_bb_cc_" and "dd_ee_ff_gg": the first row has 8 characters and
  // gets three underscores to reach 11, two in front and one behind.
  const Case cases[] = {
      {"aa bb cc dd ee ff gg", 10, "__aa_bb_cc_dd_ee_ff_gg"},
      {"hello world", 8, "helloworld"},
      {"big red apple", 8, "big_red_apple_"},
      {"tyrannosaurus", 8, ""},            // one word
      {"comet tail", 12, ""},              // fits on one row
      {"international space station", 12, "internationalspace_station"},  // the longer first row moves a word down
  };
  for (const auto& c : cases) EXPECT_EQ(State::GetSecondLine(c.answer, c.x), c.laid) << c.answer << " X=" << c.x;
  // Half the string's length is the width of a row. Here 22 / 2 = 11, one more than X, because the
  // spacers between words also take a place.
  EXPECT_EQ(State::GetSecondLine("aa bb cc dd ee ff gg", 10).size() / 2, 11u);
}

TEST_F(LevelRules, LetterPricesRoundUpToTensFromAHundred) {
  struct Case {
    int solve;
    const char* answer;
    int excess, oneLetter;
  };
  // Solve prices of 150 and 200 give letter prices in whole tens, while 60 gives 34 and 25. The
  // solve price decides the rounding, since 90 and 70 are themselves below a hundred.
  const Case cases[] = {{150, "saturn", 90, 70}, {60, "saturn", 34, 25}, {200, "saturn", 120, 90}, {10, "tyrannosaurus", 6, 2}};
  for (const auto& c : cases) {
    Level(c.answer);
    (*State::hintsCost)[Hint::complete] = c.solve;
    // The letter prices are derived here from the stored price of Hint::complete, so that price
    // has to be in hintsCost before the call.
    State::PrepareInputModeState();
    EXPECT_EQ(State::GetHintPrice(Hint::excess), c.excess) << c.solve;
    EXPECT_EQ(State::GetHintPrice(Hint::one_letter), c.oneLetter) << c.solve;
  }
}

TEST_F(LevelRules, ChoicePricesHalveToEven) {
  struct Case {
    bool bets, deduct;
    int reward, stake;
    int one, two, chance, pays;
  };
  // Half of a stake of 45 is 22.5, and one option costs 22, the even neighbour. With bets on the
  // level pays twice the stake, 45 giving 90; with bets off it pays the reward of 60.
  const Case cases[] = {
      {true, false, 60, 50, 25, 45, 30, 100},
      {true, false, 60, 45, 22, 40, 26, 90},
      {false, true, 60, 0, 26, 47, 31, 60},
      {false, false, 60, 0, 21, 38, 25, 60},
  };
  for (const auto& c : cases) {
    settings->useBets = c.bets;
    settings->deductCoinsWhenWrong = c.deduct;
    Level("comet", 3, c.reward);
    // This call works out the hint prices and the payout together from the settings, reward and
    // stake, so those must be in place first.
    State::PrepareSingleChoiceModeState(c.stake);
    EXPECT_EQ(State::GetHintPrice(Hint::one_option), c.one) << c.stake;
    EXPECT_EQ(State::GetHintPrice(Hint::two_options), c.two) << c.stake;
    EXPECT_EQ(State::GetHintPrice(Hint::chance), c.chance) << c.stake;
    EXPECT_EQ(State::GetHintPrice(Hint::bet), c.stake);
    EXPECT_EQ(*State::completeLvlCoins, c.pays) << c.stake;
  }
}

TEST_F(LevelRules, EachHintRecordsItsPartOfTheState) {
  Level("comet", 3);
  (*State::hintsCost)[Hint::bet] = 70;
  auto& object = quiz.t->CreateObject("state");
  object.SetActive(false);
  auto& state = object.AddComponent<State>();
  // The second argument must hold the type that belongs to the hint: a list of ints for planks, a
  // string for a mask path or one option, a list of strings for two options. The other hints pass
  // it empty.
  state.SetLevelState(Hint::one_letter, {});
  // The repeated call shows that opened letters are counted, giving 2, and not merely flagged.
  state.SetLevelState(Hint::one_letter, {});
  state.SetLevelState(Hint::excess, {});
  state.SetLevelState(Hint::complete, {});
  state.SetLevelState(Hint::pixelate, {});
  state.SetLevelState(Hint::plank, std::vector<int>{2, 5});
  state.SetLevelState(Hint::erasure, std::string("c/mask.png"));
  state.SetLevelState(Hint::one_option, std::string("DRONE"));
  state.SetLevelState(Hint::two_options, std::vector<std::string>{"RADAR", "FOSSIL"});
  state.SetLevelState(Hint::chance, {});
  state.SetLevelState(Hint::bet, {});
  LevelInfo& info = *State::infoTosave;
  EXPECT_EQ(info.lettersOppened, 2);
  EXPECT_TRUE(info.isLettersRemoved);
  EXPECT_EQ(info.openedPictures, 1);
  EXPECT_EQ(info.openedPlanks, (std::vector<int>{2, 5}));
  EXPECT_EQ(info.maskPath, "c/mask.png");
  // Both option hints add to one list in call order, so the single name comes before the pair.
  EXPECT_EQ(info.disclosedAnswers(), (std::vector<std::string>{"DRONE", "RADAR", "FOSSIL"}));
  EXPECT_TRUE(info.chanseUsed);
  // The bet arrives without a value of its own; the recorded 70 is the price stored in hintsCost.
  EXPECT_EQ(info.levelBet, 70);
}

TEST_F(LevelRules, ClosingALevelAdvancesPaysAndRecordsAFailure) {
  struct Case {
    int coins;
    bool failed;
  };
  // Zero coins count as a failure just as a loss does, so the boundary lies between 0 and a
  // positive result.
  for (const Case c : {Case{60, false}, Case{0, true}, Case{-60, true}}) {
    Level("comet");
    quiz.controller->Coins = 1000;
    LevelInfo& info = *State::infoTosave;
    info.currentLevel = 3;
    info.lettersOppened = 2;
    info.levelBet = 50;
    *State::completeLvlCoins = c.coins;
    LevelInfo saved;
    // The subscriber copies the info it is given and holds a reference to a local of this pass.
    // OnDataSave is static, so the handler must be removed before that local goes out of scope.
    const int id = State::OnDataSave->Subscribe([&saved](const LevelInfo& i) { saved = i; });
    State::SetNewGameState();
    State::OnDataSave->Unsubscribe(id);
    EXPECT_TRUE(*State::isPaused);
    EXPECT_EQ(saved.currentLevel, 4);
    // Letters opened and the bet belong to the closed level and start from zero for the next.
    EXPECT_EQ(saved.lettersOppened, 0);
    EXPECT_EQ(saved.levelBet, 0);
    EXPECT_EQ(quiz.controller->Coins, 1000 + c.coins);
    // A fatal check, because the element read below exists only when the list has one entry.
    ASSERT_EQ(saved.failedLevels.size(), c.failed ? 1u : 0u) << c.coins;
    if (c.failed) {
      // The failure carries number 3, the level just played, although the saved progress already
      // stands at 4.
      EXPECT_EQ(saved.failedLevels[0].orderNumber, 3);
    }
  }
}

TEST_F(LevelRules, TheBoardHoldsTheAnswerAndDrawsTheRest) {
  // Twelve places for 11 answer letters leave one to be drawn from the given pool.
  settings->fullLettersCount = 12;
  Level("big red apple");
  *State::twoLineRightAnswer = State::GetSecondLine("big red apple", 8);
  const auto board = State::CreateListOfLetters({'x', 'y'});
  EXPECT_EQ(std::string(board.begin(), board.begin() + 11), "bigredapple");
  EXPECT_EQ(board.size(), 12u);
  // After the call rightAnswerList holds the two-row layout with its spacers, while the board
  // holds letters without them.
  EXPECT_EQ(std::string(State::rightAnswerList->begin(), State::rightAnswerList->end()), "big_red_apple_");
  settings->fullLettersCount = 4;  // smaller than the answer: exactly its letters
  EXPECT_EQ(State::CreateListOfLetters({'x'}).size(), 11u);
}

TEST_F(LevelRules, RemovingWrongLettersLeavesAtMostTheCap) {
  struct Case {
    const char* answer;
    int cap;
  };
  for (const Case c : {Case{"cat", 3}, Case{"saturn", 2}, Case{"asteroids", 1}}) {
    // The choice of letters is random, so the cap is tried with thirty fixed seeds, which keeps a
    // failure repeatable.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      quiz.t->random().Seed(seed);
      Level(c.answer);
      std::vector<char> right(c.answer, c.answer + std::strlen(c.answer));
      LetterTiles tiles;
      LetterFields fields;
      // None of the eight added letters occurs in the three answers, so a tile's index alone tells
      // whether it is right or wrong.
      std::string letters = std::string(c.answer) + "qwvzjkxm";
      for (char ch : letters) {
        auto& o = quiz.t->CreateObject("tile");
        o.AddComponent<engine::Button>();
        auto& letter = o.AddComponent<Letter>();
        auto& text = quiz.t->CreateObject("t", &o.scene()).AddComponent<engine::Text>();
        // Tiles show capitals while the right letters are passed in lower case, so the comparison
        // has to ignore case.
        text.text = std::string(1, static_cast<char>(std::toupper(ch)));
        letter.textField = engine::Ref(text);
        tiles.emplace_back(letter);
      }
      Utils::RemoveWrongLetters(fields, tiles, right);
      int wrongLeft = 0, rightLeft = 0;
      for (std::size_t i = 0; i < tiles.size(); ++i) {
        // A removed tile stays in the list with its button no longer interactable, so counting
        // interactable buttons counts what is left.
        const bool on = tiles[i]->gameObject().GetComponent<engine::Button>()->interactable;
        (i < std::strlen(c.answer) ? rightLeft : wrongLeft) += on;
      }
      EXPECT_LE(wrongLeft, c.cap) << c.answer << " seed " << seed;
      EXPECT_EQ(rightLeft, static_cast<int>(std::strlen(c.answer))) << c.answer;
    }
  }
}

TEST_F(LevelRules, CoinResultTexts) {
  struct Case {
    bool bets, choice;
    int stake, coins;
    const char* text;
  };
  // With bets on, a choice level that ends with 0 coins shows the lost stake, "-20"; with bets off
  // the same 0 is shown as "0".
  const Case cases[] = {
      {true, true, 20, 40, "+20"},   {true, true, 20, 0, "-20"},  {false, false, 0, 60, "+60"},
      {false, true, 0, -60, "-60"},  {false, true, 0, 0, "0"},    {true, false, 0, 60, "+60"},
  };
  for (const auto& c : cases) {
    settings->useBets = c.bets;
    Level("comet", c.choice ? 3 : 0);
    (*State::hintsCost)[Hint::bet] = c.stake;
    *State::completeLvlCoins = c.coins;
    EXPECT_EQ(Utils::CoinResultText(), c.text) << c.coins;
  }
}

TEST(PromptPlacement, ArrowAndTextBesideTheTarget) {
  using P = EducationParameters;
  struct Case {
    P params;
    float arrowY, textX, textY, turn;
  };
  // The text stands 0.9 beyond the arrow on the same side: 0.7 gives 1.6 and 0.5 gives 1.4. An
  // arrow pointing up lies below the target, so both values turn negative.
  const Case cases[] = {
      {P(0.7f, 2, P::Direction::up, P::TextShift::right), -0.7f, 1, -1.6f, 0},
      {P(0.7f, 1, P::Direction::down, P::TextShift::center), 0.7f, 0, 1.6f, 180},
      {P(0.5f, 2, P::Direction::down, P::TextShift::left, 7, 0), 0.5f, -1, 1.4f, 180},
  };
  for (const auto& c : cases) {
    const auto placed = PlacementOf(c.params);
    EXPECT_FLOAT_EQ(placed.arrowY, c.arrowY);
    EXPECT_FLOAT_EQ(placed.textX, c.textX);
    EXPECT_FLOAT_EQ(placed.textY, c.textY);
    EXPECT_FLOAT_EQ(placed.arrowTurn, c.turn);
  }
  EXPECT_EQ(EducationTable().size(), 10u);
  EXPECT_EQ(EducationTable().at(LocalizationItemType::education_bet).extend, 150);
  EXPECT_EQ(EducationTable().at(LocalizationItemType::education_chance_to_mistake).overrideSorting, 10);
}

TEST(BoardLayout, SizesFromTheCanvasWidth) {
  const float width = 1080 - 150;
  // Fourteen letters fill 7 columns and 2 rows, so a button is 930 / 7 wide, about 132.9.
  const auto fourteen = LayoutFor(width, 12, 14, false, 0);
  EXPECT_EQ(fourteen.columns, 7);
  EXPECT_FLOAT_EQ(fourteen.letterBtnSizeX, width / 7);
  EXPECT_FLOAT_EQ(fourteen.cellHeight, 130);
  EXPECT_EQ(fourteen.rows, 2);
  const auto threeRows = LayoutFor(width, 16, 6, true, 0);
  EXPECT_EQ(threeRows.columns, 6);
  EXPECT_FLOAT_EQ(threeRows.cellHeight, 80);
  // A two-row length of 21 gives 11 places to a row, the odd half rounded up. The field is 930 /
  // 11 + 4, about 88.5, but its cell stops at 60.
  const auto twoLine = LayoutFor(width, 16, 19, false, 21);
  EXPECT_FLOAT_EQ(twoLine.letterFieldSizeX, width / 11 + 4);
  EXPECT_FLOAT_EQ(twoLine.fieldCellWidth, 60);
  // On a width of 400 the field comes to about 40.4, below 60, so the cell takes that size
  // instead.
  EXPECT_FLOAT_EQ(LayoutFor(400, 16, 19, false, 21).fieldCellWidth, 400.f / 11 + 4);
}
