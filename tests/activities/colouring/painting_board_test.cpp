// The colouring book on the painting scenes as the app builds them: a finger on the screen, frames
// on the simulated clock, and what the canvas, the tools and the store show afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "activities/colouring/color_pad_anim_manager.hpp"
#include "activities/colouring/coloring_book_manager.hpp"
#include "activities/colouring/page_content.hpp"
#include "app/painting_scenes.hpp"
#include "engine/core/base64.hpp"
#include "engine/core/prefs.hpp"
#include "engine/media/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"

namespace {

constexpr const char* kBlank = "255,255,255,255";
constexpr const char* kRed = "255,0,0,255";
constexpr float kScreenWidth = 1920, kScreenHeight = 1080;  // landscape

// The empty first scene gives a test time to choose the page, the key and the stored preferences
// before a painting scene opens.
std::shared_ptr<engine::BuildList> PaintingBuild() {
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Test", [](engine::Scene&) {});
  app::AddPaintingScenes(*list);
  return list;
}

class PaintingBoard : public ::testing::Test {
 protected:
  // The board alone (the painting scene of a device without AR) on page `mask` under `id`.
  ColoringBookManager& Open(int mask, std::string id = "ColoringList0") {
    // Later calls keep the same run, so preferences and files written on one visit are there for
    // the next. A test that must store something before the first visit creates the run itself.
    if (!t) t = std::make_unique<engine::testing::TestRun>(PaintingBuild());
    *ColoringBookManager::maskTexIndex = mask;
    *ColoringBookManager::ID = std::move(id);
    // The page and the key are read as the scene opens, so they are set before this line. Each
    // load builds the board again: use the returned reference, not one from an earlier call.
    run().LoadScene("PaintingSceneExportNonAR");
    t->Frames(2);
    return Book();
  }
  ColoringBookManager& Book() { return *ColoringBookManager::instance->Get(); }
  engine::Run& run() { return t->run(); }

  // The screen point over canvas pixel (x, y) of the open page.
  engine::Vector2 Over(int x, int y) {
    // The page is stretched over the whole screen, and the half pixel aims at the pixel's middle
    // so that rounding cannot pick its neighbour. For x = 100 on a page 576 wide: 100.5 × 1920 /
    // 576 = 335.
    auto& book = Book();
    return {(static_cast<float>(x) + 0.5f) * kScreenWidth / static_cast<float>(book.texWidth),
            (static_cast<float>(y) + 0.5f) * kScreenHeight / static_cast<float>(book.texHeight)};
  }
  // The frame after each event lets the board see the press and the release separately; the
  // release is what takes the undo snapshot.
  void Touch(engine::Vector2 at) {
    run().input().BeginTouch(0, at);
    t->Frames(1);
    run().input().EndTouch(0);
    t->Frames(1);
  }
  // Moves in equal steps with one frame each, and the last step lands exactly on `to`. From x 100
  // to 300 in 20 steps the finger advances 10 pixels a frame, so the gaps must be filled by the
  // board's own line drawing.
  void Stroke(engine::Vector2 from, engine::Vector2 to, int steps = 20) {
    run().input().BeginTouch(0, from);
    t->Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      run().input().MoveTouch(0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      t->Frames(1);
    }
    run().input().EndTouch(0);
    t->Frames(1);
  }
  void Press(const std::string& tool) {
    auto* object = run().Find("UIMesh/Tools/" + tool);
    // A failed assertion leaves this helper only; the calling test carries on with the tool
    // unpressed.
    ASSERT_NE(object, nullptr) << tool;
    object->GetComponent<engine::Button>()->Press();
  }
  std::string Sprite(const ColoringBookManager::PaintingButton& button) { return button.image->sprite; }

  std::unique_ptr<engine::testing::TestRun> t;
};

TEST_F(PaintingBoard, ABlankPageOpensWhiteWithTheBucketBrush16AndRedPaint) {
  auto& book = Open(-1);
  EXPECT_EQ(book.texWidth, 576);
  EXPECT_EQ(book.texHeight, 1024);
  EXPECT_EQ(book.PixelAt(0, 0), kBlank);
  EXPECT_EQ(book.PixelAt(575, 1023), kBlank);
  EXPECT_EQ(book.drawMode, ColoringBookManager::DrawMode::PaintBucket);
  EXPECT_EQ(book.BrushSize(), 16);
  EXPECT_EQ(book.paintColor, (engine::Color32{255, 0, 0, 255}));
  // The opening page is itself the first snapshot, so there is nothing before it to go back to.
  EXPECT_EQ(Sprite(book.UndoRedoButtons[0]), "UndoOff");
  EXPECT_EQ(Sprite(book.UndoRedoButtons[1]), "RedoOff");
  EXPECT_EQ(Sprite(book.drawModeButton[1]), "BucketOn");
  EXPECT_EQ(Sprite(book.drawModeButton[0]), "PencilOff");
  EXPECT_EQ(run().screen().orientation, engine::ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(t->Logged("ColoringList0"));
}

TEST_F(PaintingBoard, UndoAndRedoWalkTheSnapshotsAndANewStrokeDropsTheRedone) {
  auto& book = Open(-1);
  Press("Undo");
  EXPECT_EQ(book.PixelAt(10, 10), kBlank) << "nothing to undo at the opening";
  Touch(Over(100, 100));
  EXPECT_EQ(book.PixelAt(10, 10), kRed) << "the bucket fills the blank page";
  EXPECT_EQ(Sprite(book.UndoRedoButtons[0]), "UndoOn");
  Press("Undo");
  EXPECT_EQ(book.PixelAt(10, 10), kBlank);
  EXPECT_EQ(Sprite(book.UndoRedoButtons[0]), "UndoOff");
  EXPECT_EQ(Sprite(book.UndoRedoButtons[1]), "RedoOn");
  Press("Redo");
  EXPECT_EQ(book.PixelAt(10, 10), kRed);
  // Leaves one undone step waiting, which the pencil stroke below has to discard.
  Press("Undo");
  Press("Pencil");
  Stroke(Over(100, 500), Over(300, 500));
  EXPECT_EQ(book.PixelAt(200, 500), kRed);
  EXPECT_EQ(book.PixelAt(10, 10), kBlank);
  EXPECT_EQ(Sprite(book.UndoRedoButtons[1]), "RedoOff") << "the new stroke dropped the redo";
  Press("Clear");
  EXPECT_EQ(book.PixelAt(200, 500), kBlank);
  Press("Undo");
  EXPECT_EQ(book.PixelAt(200, 500), kRed) << "a clear is undone like a stroke";
}

TEST_F(PaintingBoard, ThreeHundredStrokesKeepTwentySnapshots) {
  auto& book = Open(-1);
  Press("Pencil");
  // Dabs of radius 16 on a grid 40 × 36 apart, clear of the controls.
  auto spot = [](int i) { return std::pair{60 + (i % 12) * 40, 100 + (i / 12) * 36}; };
  // Twelve dabs to a row: stroke 281 is column 5 of row 23, at (260, 928). The gaps of 40 and 36
  // exceed two radii, so no dab covers another's centre and one pixel tells whether a stroke is
  // present.
  for (int i = 0; i < 300; ++i) Touch(Over(spot(i).first, spot(i).second));
  // The opening page and 300 strokes make 301 snapshots, of which the last 20 are kept: those
  // after 281 to 300 strokes.
  EXPECT_EQ(book.undoPixels.Count(), 20);
  // Twenty kept snapshots allow 19 steps back. The other presses must stop at the oldest one and
  // do no harm.
  for (int i = 0; i < 25; ++i) Press("Undo");
  // The oldest snapshot kept is the canvas after stroke 281.
  EXPECT_EQ(book.PixelAt(spot(281).first, spot(281).second), kBlank);
  EXPECT_EQ(book.PixelAt(spot(280).first, spot(280).second), kRed);
  EXPECT_EQ(book.PixelAt(spot(0).first, spot(0).second), kRed);
}

TEST_F(PaintingBoard, BrushSizesCycleAndThemesWrapAndAreStored) {
  auto& book = Open(-1);
  std::vector<int> sizes;
  for (int i = 0; i < 3; ++i) {
    Press("Brush");
    sizes.push_back(book.BrushSize());
  }
  // The board opens at 16, the middle size, so the first press goes up to 24 and the next wraps
  // round to 8.
  EXPECT_EQ(sizes, (std::vector<int>{24, 8, 16}));
  EXPECT_EQ(book.ChangeThemeIndex(), 0);
  Press("Theme");
  EXPECT_EQ(book.ChangeThemeIndex(), 1);
  EXPECT_EQ(run().prefs().GetInt("Theme"), 1);
  Press("Theme");
  EXPECT_EQ(book.ChangeThemeIndex(), 0) << "past the last theme comes the first";
}

TEST_F(PaintingBoard, ASwatchChoosesThePaintAndStandsOut) {
  auto& book = Open(-1);
  auto* swatch = run().Find("UIMesh/PanelColors0/Swatch4");
  ASSERT_NE(swatch, nullptr);
  ASSERT_EQ(run().eventSystem().Press(9, *swatch), "");
  run().eventSystem().Release(9, swatch);
  EXPECT_EQ(book.paintColor, colouring::kThemes[0].colors[4]);
  // The chosen swatch reaches out to the left edge of its panel, while its neighbour keeps the
  // resting anchor of 0.22.
  EXPECT_EQ(swatch->GetComponent<engine::RectShape>()->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(run().Find("UIMesh/PanelColors0/Swatch5")->GetComponent<engine::RectShape>()->anchorMin.x, 0.22f);
}

TEST_F(PaintingBoard, AFingerOnAControlPaintsNothing) {
  auto& book = Open(-1);
  // The bucket is active on a blank page, so a touch that got through would fill all of it. Screen
  // x 20 lies over canvas x 6 and screen y 540 over y 512, close to the pixel checked.
  Touch({20, 540});  // the tool column on the left edge
  EXPECT_EQ(book.PixelAt(5, 512), kBlank);
  Touch({1900, 540});  // the swatches on the right
  EXPECT_EQ(book.PixelAt(570, 512), kBlank);
  // Each release over the board still takes its snapshot, painted or not.
  EXPECT_EQ(book.undoPixels.Count(), 3);
}

TEST_F(PaintingBoard, OnAnOutlinePageAStrokeStaysInsideTheRegionWhereItBegan) {
  auto& book = Open(0);
  EXPECT_EQ(book.texWidth, 576);
  Press("Pencil");
  // Across the cross's upright, at x 286 to 289.
  Stroke(Over(200, 300), Over(400, 300));
  // The stroke begins left of the upright, so it is painted up to 285 and the part beyond the line
  // is dropped, although the finger went on to 400.
  EXPECT_EQ(book.PixelAt(250, 300), kRed);
  EXPECT_EQ(book.PixelAt(285, 300), kRed);
  EXPECT_EQ(book.PixelAt(300, 300), kBlank);
  EXPECT_EQ(book.PixelAt(390, 300), kBlank);
  // The bucket fills the outline's region whatever the canvas holds there.
  Press("Bucket");
  // This seed lies above the cross's bar and right of its upright. Paint reaches (300, 600) in the
  // same quarter but not (300, 400), which is below the bar.
  Touch(Over(450, 800));
  EXPECT_EQ(book.PixelAt(300, 600), kRed);
  EXPECT_EQ(book.PixelAt(300, 400), kBlank);
}

TEST_F(PaintingBoard, BadInputOpensABlankOrWhitePageWithAWarning) {
  // A page index beyond the scene's pages.
  auto& book = Open(99);
  EXPECT_EQ(book.texWidth, 576);
  EXPECT_FALSE(book.useLockArea);
  EXPECT_TRUE(t->Logged("No page mask 99 in this painting scene; the page opens blank"));

  // Stored paintings that are no painting.
  struct Case {
    std::string stored;
    std::string file;  // written to Canvases/ColoringList3.png when not empty
  };
  // The first value is neither a file reference nor a painting in base64; the next names a file
  // that holds no more than the beginning of a PNG.
  const std::vector<Case> cases = {{"garbage!", ""}, {"file:Canvases/ColoringList3.png", "\x89PNG\r\n\x1a\n\x00\x00"},
                                   {"file:Canvases/ColoringList3.png", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    run().prefs().SetString("ColoringList3", c.stored);
    if (!c.file.empty()) {
      std::filesystem::create_directories(t->dataFolder() / "Canvases");
      // The unnamed stream closes at the end of this statement, so the bytes are on disk before
      // Open reads them.
      std::ofstream(t->dataFolder() / "Canvases/ColoringList3.png", std::ios::binary) << c.file;
    }
    auto& reopened = Open(-1, "ColoringList3");
    EXPECT_EQ(reopened.PixelAt(3, 3), kBlank);
  }

  // A key that would leave the canvases' folder stores nothing.
  auto& outside = Open(-1, "../x");
  // Paints first, so that leaving the board has a changed picture it could try to store.
  Touch(Over(100, 100));
  outside.OnHomeButtonClicked();
  t->Frames(2);
  EXPECT_FALSE(std::filesystem::exists(t->dataFolder() / "x.png"));
  EXPECT_FALSE(run().prefs().HasKey("../x"));
}

TEST_F(PaintingBoard, HomeStoresThePaintingAndTheNextVisitShowsIt) {
  auto& book = Open(2, "ColoringListAlien2");
  Touch(Over(100, 100));
  ASSERT_EQ(book.PixelAt(100, 100), kRed);
  book.OnHomeButtonClicked();
  t->Frames(2);
  EXPECT_EQ(run().prefs().GetString("ColoringListAlien2"), "file:Canvases/ColoringListAlien2.png");
  // Both the page and the key must match the first visit for the painting to come back.
  auto& again = Open(2, "ColoringListAlien2");
  EXPECT_EQ(again.PixelAt(100, 100), kRed);
  // Page 3 is smaller: the same key gives it a white page.
  auto& smaller = Open(3, "ColoringListAlien2");
  EXPECT_EQ(smaller.texWidth, 512);
  EXPECT_EQ(smaller.PixelAt(100, 100), kBlank);
}

TEST_F(PaintingBoard, APaintingStoredInTheOlderBase64FormOpens) {
  // The run is made here rather than by Open, because the stored value has to exist before the
  // board first loads.
  t = std::make_unique<engine::testing::TestRun>(PaintingBuild());
  colouring::PagePixels stored(576, 1024);
  // An alpha of 4 shows that the stored bytes are taken over as they are, with no blending or
  // rounding.
  stored.Put(7, 9, {1, 2, 3, 4});
  run().prefs().SetString("ColoringList1", engine::Base64Encode(stored.bytes));
  auto& book = Open(-1, "ColoringList1");
  EXPECT_EQ(book.PixelAt(7, 9), "1,2,3,4");
  EXPECT_EQ(book.PixelAt(8, 9), kBlank);
}

TEST_F(PaintingBoard, APencilTapSlidesBackTheOthersThatSlidOut) {
  Open(-1);
  auto* strip = run().Find("UIMesh/PanelColors1");
  ASSERT_NE(strip, nullptr);
  auto& pad = *strip->GetComponent<ColorPad::AnimManager>();
  // Pencils 1 and 2 stand far enough left to count as slid out; pencil 3 at -9 does not. A tap on
  // pencil 2 must therefore send back pencil 1 alone.
  pad.pencilImage[1]->transform().SetLocalPosition({-11, 0, 0});
  pad.pencilImage[2]->transform().SetLocalPosition({-11, 0, 0});
  pad.pencilImage[3]->transform().SetLocalPosition({-9, 0, 0});
  run().Find("UIMesh/PanelColors1/Pencil2")->GetComponent<engine::Button>()->Press();
  // The animator enters the state it was told to play on the next frame, so its name is read after
  // one.
  t->Frames(1);
  EXPECT_EQ(pad.pencilImage[1]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Re");
  EXPECT_NE(pad.pencilImage[2]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Re")
      << "the chosen pencil stays out";
  EXPECT_NE(pad.pencilImage[3]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Re");
  EXPECT_TRUE(t->Logged("find:Pencil1"));
}

}  // namespace
