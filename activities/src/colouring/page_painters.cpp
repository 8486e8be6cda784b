/*
 * Puts a watermarked copy of the live colouring canvas onto a model's renderers. When
 * SkinRenderCodeArray is enabled it asks WatermarkedCanvas for the page; that copies the book's
 * current texture and has AddWatermark blend the mark into the copy, so the canvas being painted
 * stays unmarked. With no live book the renderers are left as they are.
 */
#include "activities/colouring/page_painters.hpp"

#include <algorithm>

#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/core/run.hpp"

namespace colouring {

engine::TextureRef AddWatermark(engine::TextureRef page, const engine::Texture2D& watermark) {
  const int h = page->height(), hw = watermark.height();
  auto colors = page->GetPixels();
  for (int i = 0; i < page->width(); ++i)
    for (int j = 0; j < hw; ++j) {
      // Lines the mark up with the page's last rows: on a page 896 high, a mark 100 high covers
      // rows 796 to 895.
      const int c = h - hw + j;
      // A watermark taller than the page: its rows below the page's bottom are left out.
      if (c < 0) continue;
      engine::Color& p = colors[static_cast<std::size_t>(i + c * page->width())];
      const engine::Color mark = watermark.GetPixel(i, j);
      const float t = std::clamp(mark.a, 0.0f, 1.0f);
      // Linear blend by the mark's alpha: a red of 1.0 under a mark of 0.4 at alpha 0.5 becomes
      // 0.7.
      p = {p.r + (mark.r - p.r) * t, p.g + (mark.g - p.g) * t, p.b + (mark.b - p.b) * t, p.a + (mark.a - p.a) * t};
    }
  page->SetPixels(colors);
  page->Apply();
  return page;
}

engine::TextureRef WatermarkedCanvas(const engine::TextureRef& watermark, engine::TextureRef* canvas) {
  auto* book = ColoringBookManager::instance->Get();
  const auto source = book && book->m1 ? book->m1->mainTexture() : nullptr;
  // The model can be shown before any colouring book has started (or after it is gone).
  if (!source) {
    engine::LogWarning("No live colouring book: the model keeps its own texture");
    return nullptr;
  }
  // The caller gets the live texture here, while the return value is a separate copy.
  if (canvas) *canvas = source;
  auto copy = std::make_shared<engine::Texture2D>(source->width(), source->height());
  copy->SetPixels(source->GetPixels());
  copy->Apply();
  return watermark ? AddWatermark(copy, *watermark) : copy;
}

std::string PagePixelAt(const engine::TextureRef& page, int x, int y) {
  if (!page) return "none";
  return PixelText(engine::ToColor32(page->GetPixel(x, y)));
}

}  // namespace colouring

void SkinRenderCodeArray::OnEnable() {
  engine::Log("Spawned");
  // Set before the watermark step, which returns early when no book is live and then leaves this
  // value in place.
  backgroundRef = background1;
  AddWaterMarkFunc();
}

void SkinRenderCodeArray::AddWaterMarkFunc() {
  auto page = colouring::WatermarkedCanvas(background1, &backgroundDisplay);
  if (!page) return;
  copyTexture = page;
  backgroundRef = page;
  for (auto& renderer : skinRend)
    if (renderer && renderer->sharedMaterial()) renderer->material()->SetMainTexture(page);
  for (auto& renderer : meshRend)
    if (renderer && renderer->sharedMaterial()) renderer->material()->SetMainTexture(page);
}
