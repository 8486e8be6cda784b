// The colouring page's heavy steps on a whole 576 × 1024 page: a bucket fill of the blank page
// (at most 10 ms), a held bucket frame on an outline page (a frame, 16.7 ms), storing the painting
// (50 ms), a preferences flush with twelve stored pages (5 ms: the pages are files, not
// preferences) and the memory 300 strokes leave (at most 21 canvases and 10 MiB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "activities/colouring/canvas_store.hpp"
#include "activities/colouring/coloring_book_manager.hpp"
#include "activities/colouring/page_pixels.hpp"
#include "app/painting_scenes.hpp"
#include "engine/core/prefs.hpp"
#include "engine/input/input.hpp"
#include "engine/testing/test_run.hpp"
#include "memory_probe.hpp"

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

// Every river tap saves the preferences; twelve painted pages must not weigh on it. The time is
// the game's; the writes reach the disk behind it, and the counter says how many there were.
void BM_PrefsSaveWithTwelvePages(benchmark::State& state) {
  engine::testing::TestRun run;
  const colouring::PagePixels page = OutlinePage();
  for (int i = 0; i < 12; ++i) colouring::CanvasStore::Save("ColoringList" + std::to_string(i), page);
  run->prefs().Flush();
  const auto writesBefore = run->prefs().FilesWritten();
  int tap = 0;
  for (auto _ : state) {
    run->prefs().SetInt("RiverTaps", ++tap);
    benchmark::DoNotOptimize(run->prefs().Save());
  }
  run->prefs().Flush();
  state.counters["disk_writes"] = static_cast<double>(run->prefs().FilesWritten() - writesBefore);
}
BENCHMARK(BM_PrefsSaveWithTwelvePages)->Unit(benchmark::kMillisecond);

// 300 pencil strokes on the blank page, each released on the board (a snapshot each).
void BM_PeakMemoryAfter300Strokes(benchmark::State& state) {
  constexpr double kMiB = 1024.0 * 1024.0;
  constexpr double kCanvasMiB = 4.0 * kWidth * kHeight / kMiB;
  double growthMiB = 0, strokesGrowthMiB = 0;
  for (auto _ : state) {
    // From before the board opens: its canvas, texture and first snapshot count too.
    const bool peakReset = bench::ResetPeakMemory();
    const long before = peakReset ? bench::StatusKb("VmRSS") : bench::StatusKb("VmHWM");
    auto list = std::make_shared<engine::BuildList>();
    list->Add(0, "Bench", [](engine::Scene&) {});
    app::AddPaintingScenes(*list);
    engine::testing::TestRun run(list);
    *ColoringBookManager::maskTexIndex = -1;
    run->LoadScene("PaintingSceneExportNonAR");
    run.Frames(2);
    const long opened = bench::StatusKb("VmHWM");
    for (int stroke = 0; stroke < 300; ++stroke) {
      const float x = 200.0f + static_cast<float>(stroke % 100) * 10.0f;
      run->input().BeginTouch(0, {x, 300});
      run.Frames(1);
      run->input().MoveTouch(0, {x, 700});
      run.Frames(1);
      run->input().EndTouch(0);
      run.Frames(1);
    }
    growthMiB = std::max(growthMiB, static_cast<double>(bench::StatusKb("VmHWM") - before) / 1024.0);
    strokesGrowthMiB = std::max(strokesGrowthMiB, static_cast<double>(bench::StatusKb("VmHWM") - opened) / 1024.0);
  }
  // With the scene's own content (its four outline pages), and the strokes' part alone.
  state.counters["peak_mem_growth_MiB"] = growthMiB;
  state.counters["strokes_peak_mem_growth_MiB"] = strokesGrowthMiB;
  state.counters["limit_MiB"] = 21 * kCanvasMiB + 10;
}
BENCHMARK(BM_PeakMemoryAfter300Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
