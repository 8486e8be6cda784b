#pragma once
// The colouring page's raw RGBA bytes and the tools that paint them (bucket, pencil dab, pencil
// line, lock region). Kept apart from the manager so that the painting rules run on small pages in
// tests and in the benchmarks exactly as they run on the board.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.hpp"

namespace colouring {

// Pixel (x, y) is bytes 4·(x + y·width) … +3, R G B A; row 0 is the bottom of the page.
struct PagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;

  PagePixels() = default;
  PagePixels(int w, int h, std::uint8_t fill = 255);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::size_t Offset(int x, int y) const { return 4 * (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)); }
  engine::Color32 At(int x, int y) const;
  void Put(int x, int y, engine::Color32 c);
};

// "R,G,B,A", as scripts and tests read a pixel.
std::string PixelText(engine::Color32 c);

// Two channels match when they differ by at most 128; two pixels when all four channels do.
constexpr bool ChannelsMatch(std::uint8_t a, std::uint8_t b) { return (a > b ? a - b : b - a) <= 128; }
bool PixelsMatch(const std::uint8_t* a, engine::Color32 b);

// The 4-connected region around (x, y) whose pixels of `guide` match the seed's, walked as the
// bucket walks it: the seed is marked only when a neighbour reaches back to it. `marks` is
// replaced by a fresh visited set (first byte of a pixel 1 = marked). Painting, when asked, writes
// `paint` on `canvas` at every marked pixel as it is reached. A seed equal to `paint` on `guide`
// does nothing at all (the previous marks stay); so does a seed outside the page.
struct FillRequest {
  const PagePixels& guide;
  PagePixels* canvas;  // nullptr: mark only (the lock region)
  engine::Color32 paint;
  bool skipWhenSeedIsPaint;
};
void FloodFill(const FillRequest& request, int x, int y, std::vector<std::uint8_t>& marks);

// A dab of radius r (strictly inside the circle), clipped to the page, limited to marked pixels
// when `lock` is given.
void DrawCircle(PagePixels& canvas, int x, int y, int r, engine::Color32 paint, const std::vector<std::uint8_t>* lock);
// Dabs every (r div 2) + 1 steps of a Bresenham walk from start to end.
void DrawLine(PagePixels& canvas, int x0, int y0, int x1, int y1, int r, engine::Color32 paint,
              const std::vector<std::uint8_t>* lock);

}  // namespace colouring
