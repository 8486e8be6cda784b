// Stored paintings through a run's own data folder and preferences.
#include "activities/colouring/canvas_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/base64.hpp"
#include "engine/testing/test_run.hpp"

using colouring::CanvasStore;
using colouring::PagePixels;

namespace {

// Marks two pixels, (1, 0) and the last one, in a page that is otherwise untouched. The four
// different channel values, with an alpha of 40, show up swapped channels or a lost alpha. Needs a
// width of at least 2.
PagePixels Painted(int w, int h) {
  PagePixels page(w, h);
  page.Put(1, 0, {10, 20, 30, 40});
  page.Put(w - 1, h - 1, {0, 0, 0, 255});
  return page;
}

TEST(CanvasStore, APaintingComesBackFromItsFileAfterTheNextRun) {
  engine::testing::TestRun t;
  const PagePixels page = Painted(6, 4);
  ASSERT_TRUE(CanvasStore::Save("ColoringList0", page));
  EXPECT_EQ(t->prefs().GetString("ColoringList0"), "file:Canvases/ColoringList0.png");
  EXPECT_TRUE(std::filesystem::is_regular_file(t.dataFolder() / "Canvases/ColoringList0.png"));
  // Starting again makes Load work from what reached the disk rather than from anything held in
  // memory.
  t.Restart();
  EXPECT_EQ(CanvasStore::Load("ColoringList0", 6, 4), page.bytes);
  // 4 × 6 has the same 24 pixels as 6 × 4, so a check of the byte count alone would let this
  // through.
  EXPECT_FALSE(CanvasStore::Load("ColoringList0", 4, 6)) << "another page size opens white";
  EXPECT_FALSE(CanvasStore::Load("ColoringList1", 6, 4)) << "nothing stored";
}

TEST(CanvasStore, ThePaintingInTheOlderBase64FormStillOpens) {
  engine::testing::TestRun t;
  const PagePixels page = Painted(3, 2);
  // A value without the "file:" prefix is read as the page's raw bytes in base64: 3 × 2 × 4 = 24
  // bytes, 32 characters.
  t->prefs().SetString("ColoringListAlien2", engine::Base64Encode(page.bytes));
  EXPECT_EQ(CanvasStore::Load("ColoringListAlien2", 3, 2), page.bytes);
}

TEST(CanvasStore, WhatCannotBeAPaintingOpensWhiteWithAWarning) {
  engine::testing::TestRun t;
  const PagePixels page = Painted(3, 2);
  const std::string base64 = engine::Base64Encode(page.bytes);
  ASSERT_TRUE(CanvasStore::Save("Truncated", page));
  const auto file = t.dataFolder() / "Canvases/Truncated.png";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  // "Short" loses four characters and decodes to 21 bytes where the page needs 24. "Wrapped" holds
  // the right bytes, but the line break inside it is refused. "Truncated" is not listed because
  // Save has already stored its value.
  const std::pair<std::string, std::string> stored[] = {
      {"Garbage", "not a canvas at all"},
      {"Short", base64.substr(0, base64.size() - 4)},
      {"Wrapped", base64.substr(0, 8) + "\n" + base64.substr(8)},
      {"Missing", "file:Canvases/Missing.png"},
      {"Outside", "file:../../etc/passwd"},
  };
  for (const auto& [key, value] : stored) t->prefs().SetString(key, value);
  for (const std::string key : {"Garbage", "Short", "Wrapped", "Missing", "Outside", "Truncated"}) {
    // The log grows over the loop, so the count proves that the last line was written by this Load
    // and not by the key before it.
    const auto before = t.LogLines().size();
    EXPECT_FALSE(CanvasStore::Load(key, 3, 2)) << key;
    ASSERT_GT(t.LogLines().size(), before) << key;
    EXPECT_NE(t.LogLines().back().find("the page opens white"), std::string::npos) << key;
  }
}

TEST(CanvasStore, AKeyThatIsNotAPlainNameWritesNothing) {
  engine::testing::TestRun t;
  for (const std::string key : {"../x", "a/b", "", ".", "x.png", "C:\\x"}) {
    EXPECT_FALSE(CanvasStore::Save(key, Painted(2, 2))) << key;
    EXPECT_FALSE(t->prefs().HasKey(key)) << key;
  }
  // "../x" would land here if joined to the Canvases folder, and one folder higher if joined to
  // the data folder.
  EXPECT_FALSE(std::filesystem::exists(t.dataFolder() / "x.png"));
  EXPECT_FALSE(std::filesystem::exists(t.dataFolder().parent_path() / "x.png"));
}

}  // namespace
