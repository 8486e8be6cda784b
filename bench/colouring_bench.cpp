// The colouring page's heavy steps on a whole 576 × 1024 page: a bucket fill of the blank page, a
// held bucket frame on an outline page, and storing the painting.
#include <benchmark/benchmark.h>

#include "activities/colouring/canvas_store.hpp"
#include "activities/colouring/page_pixels.hpp"
#include "engine/testing/test_run.hpp"

namespace {

constexpr int kWidth = 576, kHeight = 1024;

// Closed 4-pixel black outlines: a frame and a cross, four regions.
colouring::PagePixels OutlinePage() {
  colouring::PagePixels page(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool border = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
      const bool cross = (x >= kWidth / 2 - 2 && x < kWidth / 2 + 2) || (y >= kHeight / 2 - 2 && y < kHeight / 2 + 2);
      if (border || cross) page.Put(x, y, {0, 0, 0, 255});
    }
  return page;
}

void BM_BucketFillOfABlankPage(benchmark::State& state) {
  std::vector<std::uint8_t> marks;
  bool red = false;
  colouring::PagePixels page(kWidth, kHeight);
  for (auto _ : state) {
    red = !red;
    const engine::Color32 paint = red ? engine::Color32{255, 0, 0, 255} : engine::Color32{255, 255, 255, 255};
    colouring::FloodFill({page, &page, paint, true}, kWidth / 2, kHeight / 2, marks);
    benchmark::DoNotOptimize(page.bytes.data());
  }
}
BENCHMARK(BM_BucketFillOfABlankPage)->Unit(benchmark::kMillisecond);

// A held bucket on an outline page refills the region under the finger every frame.
void BM_HeldBucketFrameOnAnOutlinePage(benchmark::State& state) {
  const colouring::PagePixels mask = OutlinePage();
  colouring::PagePixels canvas(kWidth, kHeight);
  std::vector<std::uint8_t> marks;
  for (auto _ : state) {
    colouring::FloodFill({mask, &canvas, {0, 128, 255, 255}, true}, 100, 100, marks);
    benchmark::DoNotOptimize(canvas.bytes.data());
  }
}
BENCHMARK(BM_HeldBucketFrameOnAnOutlinePage)->Unit(benchmark::kMillisecond);

void BM_StoreAPainting(benchmark::State& state) {
  engine::testing::TestRun run;
  colouring::PagePixels page = OutlinePage();
  for (auto _ : state) benchmark::DoNotOptimize(colouring::CanvasStore::Save("ColoringList0", page));
}
BENCHMARK(BM_StoreAPainting)->Unit(benchmark::kMillisecond);

}  // namespace
