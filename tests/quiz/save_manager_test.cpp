/*
 * Checks how the save store reads, changes and rewrites its one file on disk. A test puts raw
 * bytes in that file or lets a store save it, then builds a new store over the same folder, whose
 * constructor does the loading. The first constructor argument picks plain JSON (true) or hex
 * (false) for writing, while reading accepts both; the second is the coin balance when nothing
 * usable is found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/testing/test_run.hpp"
#include "quiz/content/save_manager.hpp"

using namespace PictureQuiz;

namespace {

class SaveManagerTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return t.dataFolder() / "saves.json"; }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // store is built.
  void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  engine::testing::TestRun t;
};

// Sets fields that survive a save together with two that do not, the disclosed answers and
// isNewRecord, so a round trip can tell them apart.
LevelInfo Played(std::string folder, int level) {
  LevelInfo info;
  info.directoryName = std::move(folder);
  info.currentLevel = level;
  info.levelBet = 70;
  info.chanseUsed = true;
  info.openedPlanks = {1, 4};
  info.maskPath = "cars/mask.png";
  info.failedLevels = {{2, -50}};
  info.disclosedAnswers().push_back("boat");
  info.isNewRecord = true;
  return info;
}

}  // namespace

TEST_F(SaveManagerTest, StartsFreshWithoutAFileOrWithADamagedOne) {
  for (const char* content : {"", "{\"coinsCount\": 5", "7B7", "zz", "\xff\xfe garbage"}) {
    // The empty string writes nothing, so it must come first, while no file exists yet.
    if (*content) Write(content);
    SaveManager store(true, 1000);
    EXPECT_EQ(store.GetCoins(), 1000) << content;
    EXPECT_TRUE(store.GetAds());
    EXPECT_TRUE(store.GetDirectoryState("cars").isNewRecord);
    EXPECT_EQ(store.GetDirectoryState("cars").currentLevel, 1);
  }
}

TEST_F(SaveManagerTest, ACategoryIsStoredOnceAtTheEnd) {
  SaveManager store(true, 1000);
  store.SetDirectoryState(Played("cars", 2));
  store.SetDirectoryState(Played("boats", 2));
  // Storing cars again drops its old place and appends it, so cars, boats, cars ends as boats,
  // cars.
  store.SetDirectoryState(Played("cars", 3));
  EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"boats", "cars"}));
  EXPECT_EQ(store.GetDirectoryState("cars").currentLevel, 3);
}

TEST_F(SaveManagerTest, RoundTripKeepsWhatIsStoredAndLosesWhatIsNot) {
  for (bool plain : {true, false}) {
    {
      SaveManager store(plain, 1000);
      store.SetCoinsData(-40);  // a negative balance is kept as it is
      store.SetDirectoryState(Played("cars", 3));
      store.Save();
    }
    if (!plain) {
      EXPECT_EQ(Read().find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    SaveManager again(plain, 1000);
    const LevelInfo info = again.GetDirectoryState("cars");
    EXPECT_EQ(again.GetCoins(), -40);
    EXPECT_FALSE(info.isNewRecord);
    EXPECT_FALSE(info.HasDisclosedAnswers());
    EXPECT_EQ(info.levelBet, 70);
    EXPECT_TRUE(info.chanseUsed);
    EXPECT_EQ(info.openedPlanks, (std::vector<int>{1, 4}));
    EXPECT_EQ(info.maskPath, "cars/mask.png");
    ASSERT_EQ(info.failedLevels.size(), 1u);
    EXPECT_EQ(info.failedLevels[0].coins, -50);
    // The hex pass must not start from the plain pass's file.
    std::filesystem::remove(File());
  }
}

TEST_F(SaveManagerTest, HexAndPlainFilesAreReadEitherWay) {
  const std::string json = R"({"coinsCount": 77, "ads": true, "levelsInfo": []})";
  std::string lower = SaveManager::EncryptJson(json);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Write(lower);
  EXPECT_EQ(SaveManager(false, 1000).GetCoins(), 77) << "lower-case hex";

  Write(SaveManager::EncryptJson(json));
  SaveManager debug(true, 1000);
  EXPECT_EQ(debug.GetCoins(), 77) << "a hex file with the plain encoding on";
  debug.Save();
  EXPECT_EQ(Read().front(), '{') << "and the next save is plain";

  Write(json);
  EXPECT_EQ(SaveManager(false, 1000).GetCoins(), 77) << "a plain file with the hex encoding on";
  // No Save is called here: loading alone rewrites the file as hex.
  EXPECT_EQ(Read(), SaveManager::EncryptJson(json)) << "is converted on disk";
  // Each byte becomes two upper-case digits: { is 7B and } is 7D. Three digits leave half a byte,
  // so decoding yields nothing.
  EXPECT_EQ(SaveManager::EncryptJson("{}"), "7B7D");
  EXPECT_FALSE(SaveManager::DecryptJson("7B7"));
}
