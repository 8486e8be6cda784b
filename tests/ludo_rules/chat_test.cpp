// The table's vocabulary: which phrases and emoji a record lets its player send, and the emoji
// number a device shows for any number it hears.
#include <gtest/gtest.h>

#include <string>

#include "ludo/rules/chat.hpp"

namespace ludomultiplayer::rules {
namespace {

// The owned text lists packs as quoted indexes, as in the store. Images go twelve to a row: 0 to
// 11 are free, 12 starts pack 0 and 71 ends pack 4. Image 72 is refused even when the record holds
// '5'. A phrase must match in full, so "Hi;" is not "Hi".
TEST(TableChat, APhraseOrEmojiNeedsItsPackInTheRecord) {
  struct Case {
    const char* what;
    bool emoji;
    std::string phrase;
    long long image;
    std::string owned;
    bool may;
  };
  const Case cases[] = {
      {"a free phrase", false, "Hi", 0, "", true},
      {"a phrase of a pack not bought", false, ";D", 0, "", false},
      {"a phrase of a bought pack", false, ";D", 0, ";'1'", true},
      {"another pack's index only", false, ";D", 0, ";'11'", false},
      {"the last pack", false, "Of course", 0, ";'0';'5'", true},
      {"no phrase of the game", false, "Send me coins", 0, ";'0';'1';'2';'3';'4';'5'", false},
      {"a phrase cut short", false, "Hi;", 0, "", false},
      {"the free row", true, "", 11, "", true},
      {"the first bought row", true, "", 12, "", false},
      {"the first bought row, owned", true, "", 12, ";'0'", true},
      {"the last image", true, "", 71, ";'4'", true},
      {"beyond the images", true, "", 72, ";'5'", false},
      {"a negative number", true, "", -1, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.emoji ? MaySendEmoji(c.image, c.owned) : MaySay(c.phrase, c.owned), c.may) << c.what;
  }
}

// A phrase's expected pack is the position of its list in kPackPhrases. PackOfPhrase gives one
// answer per phrase, so a phrase put in two lists would fail for one of them.
TEST(TableChat, EveryPhraseBelongsToOneListAndEmojiNumbersAreClamped) {
  for (const auto phrase : kFreePhrases) EXPECT_EQ(PackOfPhrase(phrase), kFree) << phrase;
  for (std::size_t pack = 0; pack < kPackPhrases.size(); ++pack) {
    for (const auto phrase : kPackPhrases[pack]) EXPECT_EQ(PackOfPhrase(phrase), static_cast<int>(pack)) << phrase;
  }
  EXPECT_EQ(PackOfEmoji(0), kFree);
  // Image 25 lies in the third row of twelve (24 to 35). The first row is free, so the third
  // belongs to pack 1.
  EXPECT_EQ(PackOfEmoji(25), 1);
  // A number out of range becomes the nearest end, so a device has an image to show whatever
  // number arrives.
  EXPECT_EQ(ClampEmoji(-5), 0);
  EXPECT_EQ(ClampEmoji(3), 3);
  EXPECT_EQ(ClampEmoji(1000), kEmojiCount - 1);
}

}  // namespace
}  // namespace ludomultiplayer::rules
