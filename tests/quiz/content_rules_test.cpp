/*
 * Checks how quiz content becomes what the player meets: which categories and groups are open,
 * what a level pays and how it is answered, which pictures exist, and how texts are filled in. The
 * list tests build categories in memory and pass BuildCategoryLists a progress lookup in place of
 * saved data. The asset and picture tests feed JSON text and generated content through the
 * readers. The text, coin and colour tests run on a quiz controller that the fixture supplies, and
 * change its fields directly before each check.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/media/image_conversion.hpp"
#include "quiz/content/content_generator.hpp"
#include "quiz/content/list_rule.hpp"
#include "quiz_fixture.hpp"

using namespace PictureQuiz;

namespace {

Category MakeCategory(const std::string& name, int levels) { return Category(name, levels, 0); }

// Each category has three levels, so a current level of 4 in the progress maps lies past the last
// one and means solved, while 2 means partly played. The sorting index follows the name, so the
// lists of flags below read from c1 to c6.
LocalizationData SixCategories() {
  LocalizationData data;
  for (int i = 1; i <= 6; ++i) {
    Category c = MakeCategory("c" + std::to_string(i), 3);
    c.sortingIndex = i;
    data.tasksData.push_back(c);
  }
  return data;
}

// Stands in for the saved progress. The map is captured by value, so the lookup stays valid after
// the argument is gone. A folder absent from the map gets a made-up level info, as a category with
// no progress does.
ProgressLookup Progress(std::map<std::string, int> currentLevels) {
  return [currentLevels](const std::string& folder) {
    auto it = currentLevels.find(folder);
    if (it == currentLevels.end()) return LevelInfo::MadeUp(folder);
    LevelInfo info;
    info.directoryName = folder;
    info.currentLevel = it->second;
    return info;
  };
}

std::vector<bool> Unlocked(const std::vector<Category>& categories) {
  std::vector<bool> open;
  for (const auto& c : categories) open.push_back(c.isUnlocked);
  return open;
}

}  // namespace

TEST(ListRule, LocksCategoriesWithoutGroups) {
  GameSettings settings;
  settings.enableSubcategories = false;
  struct Case {
    const char* what;
    std::map<std::string, int> progress;
    std::vector<bool> unlocked;
  };
  const Case cases[] = {
      {"no progress: the first four", {}, {true, true, true, true, false, false}},
      {"three solved, one half played: a fifth opens", {{"c1", 4}, {"c2", 4}, {"c3", 4}, {"c4", 2}},
       {true, true, true, true, true, false}},
      {"saved progress keeps a category open wherever it stands", {{"c6", 2}}, {true, true, true, true, false, true}},
  };
  for (const auto& c : cases) {
    const auto lists = BuildCategoryLists(SixCategories(), settings, Progress(c.progress));
    EXPECT_EQ(Unlocked(lists.categories), c.unlocked) << c.what;
    EXPECT_TRUE(lists.subCategories.empty());
  }
}

TEST(ListRule, GroupsOpenByProgressAndAvailability) {
  GameSettings settings;
  LocalizationData data = SixCategories();
  // Pairs the six categories: g = 0 gives g1 with c1 and c2, g = 1 gives g2 with c3 and c4, g = 2
  // gives g3 with c5 and c6.
  for (int g = 0; g < 3; ++g)
    data.subCategories.push_back(SubCategory(g + 1, "g" + std::to_string(g + 1), {"c" + std::to_string(2 * g + 1), "c" + std::to_string(2 * g + 2)}));
  // The last group tests two edges at once: a category that g1 already holds, and a name that
  // matches no category.
  data.subCategories.push_back(SubCategory(4, "g4", {"c1", "missing"}));
  struct Case {
    const char* what;
    std::map<std::string, int> progress;
    std::vector<std::string> openGroups;
  };
  const Case cases[] = {
      {"the first two", {}, {"g1", "g2"}},
      {"a third as one of its categories has progress", {{"c5", 2}}, {"g1", "g2", "g3"}},
      // g4 is open by c1's progress, and complete with it.
      {"every open group complete: the first locked one opens", {{"c1", 4}, {"c2", 4}, {"c3", 4}, {"c4", 4}},
       {"g1", "g2", "g3", "g4"}},
  };
  for (const auto& c : cases) {
    const auto lists = BuildCategoryLists(data, settings, Progress(c.progress));
    std::vector<std::string> open;
    for (const auto& g : lists.subCategories)
      if (g.isUnlocked) open.push_back(g.name);
    EXPECT_EQ(open, c.openGroups) << c.what;
  }
  // The three pairs give six entries and g4 adds a second c1, which makes seven; the last entry is
  // that copy.
  const auto lists = BuildCategoryLists(data, settings, Progress({}));
  // Group by group in their order; a missing name dropped, a shared one copied.
  ASSERT_EQ(lists.categories.size(), 7u);
  EXPECT_EQ(lists.categories.back().folderName, "c1");
  // The front entry is g1's c1, so the path of its level names the group first and the category
  // second.
  EXPECT_EQ(lists.categories.front().currentLevel.parents, (std::vector<std::string>{"g1", "c1"}));
}

TEST(ListRule, LevelsAfterTheRule) {
  GameSettings settings;
  settings.enableSubcategories = false;
  LocalizationData data;
  Category c = MakeCategory("words", 3);
  c.sortingIndex = 1;
  // A reward of 0 counts as not set: the rule replaces it with 60, the default win reward.
  c.Levels[0].reward = 0;
  c.Levels[1].cost = 100;
  // This level is built by hand and not read from JSON, so AfterRead is called here; the cost of
  // 100 is expected back as the reward.
  c.Levels[1].AfterRead();
  c.Levels[2].wrongAnswers = {"a", "b", "c"};
  c.Levels[2].noImage = true;
  data.tasksData.push_back(c);
  auto lists = BuildCategoryLists(data, settings, Progress({{"words", 2}}));
  const Category& played = lists.categories.front();
  EXPECT_EQ(played.Levels[0].reward, 60);
  EXPECT_EQ(played.Levels[1].reward, 100);
  EXPECT_EQ(played.Levels[2].GetAnswerType(), AnswerType::Variants);
  EXPECT_EQ(played.Levels[1].GetAnswerType(), AnswerType::Letters);
  // Level indexes start at 1, so progress at 2 makes the second level current and the first one
  // previous.
  EXPECT_EQ(played.currentLevel.index, 2);
  EXPECT_EQ(played.previousLevel.index, 1);
  // Only one of the three levels is without an image, which is not enough for the whole category
  // to count as such.
  EXPECT_FALSE(played.HasNoImage());

  // Progress at 4 is one past the third level: the category is complete and has no current level.
  lists = BuildCategoryLists(data, settings, Progress({{"words", 4}}));
  EXPECT_TRUE(lists.categories.front().isComplete);
  EXPECT_TRUE(lists.categories.front().currentLevel.IsNone());
  EXPECT_TRUE(Category().HasNoImage()) << "a category without levels counts as having no image";
}

TEST(Assets, MissingKeysKeepTheirDefaultsAndOlderFieldsAreRead) {
  // A value of the wrong type counts like a missing key: "many" is no number, so the coins keep
  // their default of 1000, while the bets key beside it is still read. Text that is no JSON at all
  // gives no settings.
  const auto settings = GameSettings::FromJson(R"({"startCoins": "many", "useBets": true})");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->startCoins, 1000);
  EXPECT_TRUE(settings->useBets);
  EXPECT_EQ(settings->defaultWinReward, 60);
  EXPECT_FALSE(GameSettings::FromJson("<html>"));

  // Uses the older field names throughout: name, orderNumber, number, cost and iconName are
  // expected in folderName, sortingIndex, index, reward and the group's name.
  const auto data = LocalizationData::FromJson(R"({"tasksData": [{"name": "cars", "orderNumber": 3,
      "Levels": [{"number": 2, "cost": 40}]}], "subCategories": [{"iconName": "vehicles"}]})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->tasksData[0].folderName, "cars");
  EXPECT_EQ(data->tasksData[0].sortingIndex, 3);
  EXPECT_EQ(data->tasksData[0].Levels[0].index, 2);
  EXPECT_EQ(data->tasksData[0].Levels[0].reward, 40);
  EXPECT_EQ(data->subCategories[0].name, "vehicles");
  EXPECT_EQ(std::string(data->randomLetters.begin(), data->randomLetters.end()), "ybkwtrjvucqizxlp");
}

TEST(Assets, TheGeneratedContentCarriesEveryKeyAndTheAuthoredCases) {
  for (const auto& entry : Content::Entries()) {
    const auto data = LocalizationData::FromJson(*Content::LocalizationJson(entry.filename));
    ASSERT_TRUE(data) << entry.filename;
    EXPECT_EQ(data->tasksData.size(), 9u);
    EXPECT_EQ(data->subCategories.size(), 3u);
    // Keys go into a set, so a key given twice cannot hide one that is absent: the size matches
    // the count only when each kind of text is present.
    std::set<LocalizationItemType> keys;
    for (const auto& item : data->gameItems) keys.insert(item.key);
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kLocalizationItemTypeCount));
  }
  const auto settings = GameSettings::FromJson(Content::GameSettingsJson());
  EXPECT_EQ(settings->colors.size(), 10u);
  EXPECT_EQ(settings->levelColors.size(), 5u);
  ASSERT_TRUE(settings->pen);
  EXPECT_EQ(settings->pen->width(), 50);
  EXPECT_TRUE(settings->useBets && settings->sharing && !settings->GDPRconsent);
}

TEST(Pictures, SizesFollowTheLevelKind) {
  struct Case {
    std::vector<std::string> segments;
    int side;
  };
  const Case cases[] = {
      {{"universe_pictures", "universe_default", "1"}, 480},
      {{"universe_pictures", "universe_erasure", "1"}, 960},
      {{"universe_pictures", "universe_erasure", "2"}, 480},
      {{"universe_pictures", "universe_four", "2_3"}, 180},
      {{"universe_pictures", "universe_four", "1"}, 240},
      {{"universe_pictures", "icon"}, 256},
      {{"universe_more", "universe_short", "icon"}, 256},
  };
  for (const auto& c : cases) {
    const auto png = Content::PicturePng(c.segments);
    ASSERT_TRUE(png) << c.segments.back();
    // The size given here does not matter, since loading the PNG resizes the texture; the width
    // checked below is the picture's own.
    engine::Texture2D texture(1, 1);
    engine::testing::TestRun t;
    ASSERT_TRUE(engine::LoadImage(texture, *png));
    EXPECT_EQ(texture.width(), c.side) << c.segments.back();
  }
  EXPECT_FALSE(Content::PicturePng({"universe_more", "universe_short", "2"})) << "the picture-less level has none";
  // A segment that would climb out of its folder yields no picture.
  EXPECT_FALSE(Content::PicturePng({"universe_pictures", "universe_default", "../1"}));
}

// Joins the controller fixture to gtest, which builds a new fixture object for each test, so a
// text or price set on the controller in one test is not meant to serve another.
class MustacheTest : public ::testing::Test, protected QuizControllerFixture {};

TEST_F(MustacheTest, FillsPlaceholdersAsTheQuizReadsThem) {
  using K = LocalizationItemType;
  // The texts refer to one another on purpose. The bet text names the play button in capitals, so
  // names must match whatever their case. The rate text names itself, and rate_text and never name
  // each other, so rendering has to stop by itself.
  SetText(K::play_button, "Play");
  SetText(K::bet, "Bet {{PLAY_BUTTON}}");
  SetText(K::rate, "{{rate}} twice {{rate_text}}");
  SetText(K::rate_text, "{{never}}");
  SetText(K::never, "{{rate_text}}!");
  controller->CurrentCategory.localizedName = "Dinosaurs";
  struct Case {
    std::string text;
    // The key that the text belongs to, if it has one. A placeholder for that same key renders as
    // nothing: with bet as its own key, "own {{bet}} key" leaves two spaces between the words.
    std::optional<K> own;
    std::string rendered;
  };
  // The bytes \xC2\xAB and \xC2\xBB are the angle quotation marks in UTF-8. The expected text is
  // split before "Dinosaurs" because a hex escape takes in every hex digit after it, and D is one.
  // Unknown names, notes and partials vanish, while braces that never close stay as typed. "nested
  // {{bet}}" goes through two steps: the bet text comes in first, then its own placeholder becomes
  // "Play".
  const Case cases[] = {
      {"Please help me to complete the level in the category \xC2\xAB{{category}}\xC2\xBB!", K::sharing_text,
       "Please help me to complete the level in the category \xC2\xAB" "Dinosaurs\xC2\xBB!"},
      {"a {{play_button}} b", K::about_text, "a Play b"},
      {"{{Play_Button}}", std::nullopt, "Play"},
      {"x{{nothing}}y", std::nullopt, "xy"},
      {"own {{bet}} key", K::bet, "own  key"},
      {"nested {{bet}}", std::nullopt, "nested Bet Play"},
      {"no placeholder & <b>", std::nullopt, "no placeholder & <b>"},
      {"{{#play_button}}in{{/play_button}}{{! note}}{{>part}}", std::nullopt, "in"},
      {"open {{play_button", std::nullopt, "open {{play_button"},
      {"}} {{play_button}} {{", std::nullopt, "}} Play {{"},
      {"loop {{rate}}", K::rate, "loop "},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::RenderMustache(c.text, c.own), c.rendered) << c.text;
  // Texts that name each other end.
  EXPECT_NO_THROW(Utils::RenderMustache("{{rate_text}}", std::nullopt));
}

TEST_F(MustacheTest, LocalizedValueOfKeys) {
  using K = LocalizationItemType;
  SetText(K::play_button, "Play");
  EXPECT_EQ(controller->GetLocalizedValue(K::play_button), "Play");
  // A key without a text reads "Undefined", so the gap shows on screen, but the empty key gives an
  // empty string, and so does any key once the whole text table is gone.
  EXPECT_EQ(controller->GetLocalizedValue(K::sharing_message), "Undefined");
  EXPECT_EQ(controller->GetLocalizedValue(K::empty), "");
  controller->LocalizedText.reset();
  EXPECT_EQ(controller->GetLocalizedValue(K::play_button), "");
}

TEST_F(MustacheTest, EnoughCoinsForHintAtTheBorder) {
  std::vector<std::string> played;
  *Utils::SoundPlayer = [&](const std::string& name) { played.push_back(name); };
  (*LevelStateController::hintsCost)[Hint::one_letter] = 30;
  // The price is 30, so 30 coins are just enough and 29 are not. A refusal plays "wrong" once;
  // passing false as the second argument refuses without a sound, so the count stays at 1.
  controller->Coins = 30;
  EXPECT_TRUE(Utils::EnoughCoinsForHint(Hint::one_letter));
  EXPECT_TRUE(played.empty());
  controller->Coins = 29;
  EXPECT_FALSE(Utils::EnoughCoinsForHint(Hint::one_letter));
  EXPECT_EQ(played, std::vector<std::string>{"wrong"});
  EXPECT_FALSE(Utils::EnoughCoinsForHint(Hint::one_letter, false));
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(Utils::EnoughCoinsForHint(Hint::bet)) << "a hint never priced costs nothing";
}

TEST_F(MustacheTest, ThemeColourMissingIsAnError) {
  controller->gameSettings = std::make_shared<GameSettings>();
  controller->gameSettings->colors.push_back({ThemeColorEnum::Positive, engine::Color{0, 1, 0, 1}});
  EXPECT_EQ(controller->GetColor(ThemeColorEnum::Positive), (engine::Color{0, 1, 0, 1}));
  // Caught by hand because the message matters as well as the throw: it has to name the missing
  // colour. FAIL reports the case where nothing is thrown.
  try {
    controller->GetColor(ThemeColorEnum::Negative);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No color found with key Negative");
  }
}
