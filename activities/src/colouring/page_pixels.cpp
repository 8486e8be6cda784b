#include "activities/colouring/page_pixels.hpp"

#include <cstdlib>
#include <deque>

namespace colouring {

PagePixels::PagePixels(int w, int h, std::uint8_t fill)
    : width(w), height(h), bytes(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

engine::Color32 PagePixels::At(int x, int y) const {
  const std::uint8_t* p = &bytes[Offset(x, y)];
  return {p[0], p[1], p[2], p[3]};
}

void PagePixels::Put(int x, int y, engine::Color32 c) {
  std::uint8_t* p = &bytes[Offset(x, y)];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

bool PixelsMatch(const std::uint8_t* a, engine::Color32 b) {
  return ChannelsMatch(a[0], b.r) && ChannelsMatch(a[1], b.g) && ChannelsMatch(a[2], b.b) && ChannelsMatch(a[3], b.a);
}

void FloodFill(const FillRequest& request, int x, int y, std::vector<std::uint8_t>& marks) {
  const PagePixels& guide = request.guide;
  if (!guide.Inside(x, y)) return;
  const engine::Color32 seed = guide.At(x, y);
  if (request.skipWhenSeedIsPaint && seed == request.paint) return;
  marks.assign(guide.bytes.size(), 0);
  std::deque<int> xs{x}, ys{y};
  auto visit = [&](int nx, int ny) {
    if (!guide.Inside(nx, ny)) return;
    const std::size_t at = guide.Offset(nx, ny);
    if (marks[at] == 1 || !PixelsMatch(&guide.bytes[at], seed)) return;
    xs.push_back(nx);
    ys.push_back(ny);
    if (request.canvas) request.canvas->Put(nx, ny, request.paint);
    marks[at] = 1;
  };
  while (!xs.empty()) {
    const int cx = xs.front(), cy = ys.front();
    xs.pop_front();
    ys.pop_front();
    visit(cx, cy - 1);
    visit(cx + 1, cy);
    visit(cx - 1, cy);
    visit(cx, cy + 1);
  }
}

void DrawCircle(PagePixels& canvas, int x, int y, int r, engine::Color32 paint, const std::vector<std::uint8_t>* lock) {
  for (int dy = -r; dy < r; ++dy)
    for (int dx = -r; dx < r; ++dx) {
      const int px = x + dx, py = y + dy;
      if (dx * dx + dy * dy >= r * r || !canvas.Inside(px, py)) continue;
      if (lock && (*lock)[canvas.Offset(px, py)] != 1) continue;
      canvas.Put(px, py, paint);
    }
}

void DrawLine(PagePixels& canvas, int x0, int y0, int x1, int y1, int r, engine::Color32 paint,
              const std::vector<std::uint8_t>* lock) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int e = dx - dy, steps = 0;
  for (;;) {
    if (++steps > r / 2) {
      DrawCircle(canvas, x0, y0, r, paint, lock);
      steps = 0;
    }
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * e;
    if (e2 > -dy) e -= dy, x0 += sx;
    if (e2 < dx) e += dx, y0 += sy;
  }
}

}  // namespace colouring
