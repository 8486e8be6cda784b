// The painted page on the model: the watermark's blend on small pages, and the copy a painter
// makes each time its model becomes active.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/colouring/coloring_book_manager.hpp"
#include "activities/colouring/page_painters.hpp"
#include "app/painting_scenes.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_run.hpp"

namespace {

engine::TextureRef Filled(int w, int h, engine::Color c) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color> colors(static_cast<std::size_t>(w * h), c);
  texture->SetPixels(colors);
  return texture;
}

std::string At(const engine::TextureRef& page, int x, int y) { return colouring::PagePixelAt(page, x, y); }

// At alpha 0.5 a black mark over white gives 0.5 × 255 = 127.5, stored as 127. The alpha channel
// is blended by the same rule: 0.5 × 0.5 + 1 × 0.5 = 0.75, stored as 191.
TEST(Watermark, ItsAlphaDecidesHowMuchOfThePageItCovers) {
  struct Case {
    float alpha;
    std::string top;  // the page's top row after the blend
  };
  const Case cases[] = {{0, "255,255,255,255"}, {0.5f, "127,127,127,191"}, {1, "0,0,0,255"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    // Rows count from the bottom, so on a page four rows high the one-row mark lands on y = 3.
    auto page = Filled(3, 4, {1, 1, 1, 1});
    const auto mark = Filled(3, 1, {0, 0, 0, c.alpha});
    colouring::AddWatermark(page, *mark);
    EXPECT_EQ(At(page, 1, 3), c.top);
    EXPECT_EQ(At(page, 1, 2), "255,255,255,255") << "the rows below the watermark stay";
  }
}

TEST(Watermark, ATallerWatermarkCoversThePageWithItsTopRowsOnly) {
  auto page = Filled(2, 2, {1, 1, 1, 1});
  auto mark = std::make_shared<engine::Texture2D>(2, 3);
  // The rows run from the bottom up: red, green, blue. Aligned at the top, the mark's row 2 meets
  // the page's row 1 and its row 1 meets row 0, so red falls off below the page.
  const std::vector<engine::Color> rows = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  mark->SetPixels(rows);
  colouring::AddWatermark(page, *mark);
  EXPECT_EQ(At(page, 0, 0), "0,255,0,255");
  EXPECT_EQ(At(page, 0, 1), "0,0,255,255");
}

// A plain model under the painting board's scene, with its own painter.
class PaintedModel : public ::testing::Test {
 protected:
  void SetUp() override {
    auto list = std::make_shared<engine::BuildList>();
    // An empty scene comes first, so a test has no colouring book until it loads a painting scene
    // itself.
    list->Add(0, "Test", [](engine::Scene&) {});
    app::AddPaintingScenes(*list);
    t = std::make_unique<engine::testing::TestRun>(list);
  }
  MeshRenderCode& AddModel() {
    auto& model = t->run().CreateObject("Model");
    // The model stays inactive while it is put together. The painter copies the page on
    // activation, and by then it needs its material and its watermark; callers activate the model
    // when they are ready.
    model.SetActive(false);
    model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader{"Model", {"_MainTex"}}));
    auto& painter = model.AddComponent<MeshRenderCode>();
    // As wide as the blank page and two rows high, so on a page 1024 high it covers rows 1022 and
    // 1023.
    painter.background1 = Filled(576, 2, {0, 0, 1, 1});
    return painter;
  }
  std::unique_ptr<engine::testing::TestRun> t;
};

TEST_F(PaintedModel, WithoutALiveColouringBookTheModelKeepsItsTexture) {
  auto& painter = AddModel();
  painter.gameObject().SetActive(true);
  EXPECT_FALSE(painter.page);
  EXPECT_TRUE(t->Logged("No live colouring book: the model keeps its own texture"));
}

TEST_F(PaintedModel, EachActivationCopiesTheCanvasAsItIsWithTheSameWatermark) {
  *ColoringBookManager::maskTexIndex = -1;
  // The book has to be open before the model is activated, or the painter finds no canvas to copy.
  t->run().LoadScene("PaintingSceneExportNonAR");
  t->Frames(2);
  auto& painter = AddModel();
  painter.gameObject().SetActive(true);
  EXPECT_EQ(At(painter.page, 10, 10), "255,255,255,255") << "a blank page gives a white model";
  EXPECT_EQ(At(painter.page, 10, 1023), "0,0,255,255");
  auto& renderer = *painter.gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer.sharedMaterial()->mainTexture(), painter.page);

  // The middle of the screen. The board opens with the bucket and red paint, so this one tap turns
  // the whole blank page red.
  t->run().input().BeginTouch(0, {960, 540});
  t->Frames(1);
  t->run().input().EndTouch(0);
  t->Frames(1);
  // The painter does not follow the canvas while it is active; going off and on again is what
  // makes the second copy.
  painter.gameObject().SetActive(false);
  painter.gameObject().SetActive(true);
  EXPECT_EQ(At(painter.page, 10, 10), "255,0,0,255");
  EXPECT_EQ(At(painter.page, 10, 1023), "0,0,255,255");
  // The same pixel is blue on the model and red here, so the watermark went into the copy alone.
  auto& book = *ColoringBookManager::instance->Get();
  EXPECT_EQ(book.PixelAt(10, 1023), "255,0,0,255") << "the canvas itself is never written";
}

}  // namespace
