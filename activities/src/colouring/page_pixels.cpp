/*
 * Holds a page's pixels and the tools that paint into them: a flood fill, a round brush and a
 * brushed line. FloodFill takes the region from the guide, paints it on the canvas if there is
 * one, and records it in marks; passed as a lock, such marks keep DrawCircle and DrawLine inside
 * the region. A pixel is marked by a 1 at the index of its first byte, so guide, canvas and marks
 * must agree in size.
 */
#include "activities/colouring/page_pixels.hpp"

#include <array>
#include <cstdlib>
#include <cstring>

namespace colouring {

PagePixels::PagePixels(int w, int h, std::uint8_t fill)
    : width(w), height(h), bytes(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

// Neither At nor Put tests its coordinates, so check them with Inside first.
engine::Color32 PagePixels::At(int x, int y) const {
  const std::uint8_t* p = &bytes[Offset(x, y)];
  return {p[0], p[1], p[2], p[3]};
}

void PagePixels::Put(int x, int y, engine::Color32 c) {
  std::uint8_t* p = &bytes[Offset(x, y)];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::string PixelText(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

bool PixelsMatch(const std::uint8_t* a, engine::Color32 b) {
  return ChannelsMatch(a[0], b.r) && ChannelsMatch(a[1], b.g) && ChannelsMatch(a[2], b.b) && ChannelsMatch(a[3], b.a);
}

namespace {

// The region's walk in spans: a row's run of open pixels at once, then the runs above and below
// it. It marks (and paints) the same 4-connected set the pixel-by-pixel walk reaches, at a fraction
// of the neighbour tests: a held bucket walks a whole page every frame.
class SpanWalk {
 public:
  // Keeps raw pointers into the guide, the canvas and the marks, so none of these buffers may be
  // resized during the walk.
  SpanWalk(const FillRequest& request, std::vector<std::uint8_t>& marks, engine::Color32 seed)
      : from_(request.guide.bytes.data()),
        painted_(request.canvas ? request.canvas->bytes.data() : nullptr),
        marked_(marks.data()),
        w_(request.guide.width),
        h_(request.guide.height),
        paint_{request.paint.r, request.paint.g, request.paint.b, request.paint.a} {
    const std::uint8_t seedBytes[4] = {seed.r, seed.g, seed.b, seed.a};
    // Works out the match for all 256 values of each channel once, so that testing a pixel takes
    // at most four table lookups.
    for (int channel = 0; channel < 4; ++channel)
      for (int value = 0; value < 256; ++value)
        matches_[channel][value] = ChannelsMatch(static_cast<std::uint8_t>(value), seedBytes[channel]);
  }

  // Returns how many pixels it took.
  std::size_t Run(int x, int y) {
    std::vector<int> pending{x, y};
    std::size_t taken = 0;
    while (!pending.empty()) {
      const int py = pending.back();
      pending.pop_back();
      const int px = pending.back();
      pending.pop_back();
      // A queued start may have been taken by another run in the meantime; testing it again keeps
      // pixels from being counted twice.
      if (!Open(px, py)) continue;
      int left = px, right = px;
      while (left > 0 && Open(left - 1, py)) --left;
      while (right + 1 < w_ && Open(right + 1, py)) ++right;
      for (int i = left; i <= right; ++i) Take(i, py);
      taken += static_cast<std::size_t>(right - left + 1);
      // Only the columns from left to right are searched in the neighbouring rows, which keeps the
      // walk 4-connected. A run there that reaches further is widened when it is popped.
      if (py > 0) QueueRuns(left, right, py - 1, pending);
      if (py + 1 < h_) QueueRuns(left, right, py + 1, pending);
    }
    return taken;
  }

 private:
  std::size_t At(int x, int y) const { return 4 * (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_)); }
  // Needs coordinates inside the page. Marked pixels count as closed, which is what brings the
  // walk to an end.
  bool Open(int x, int y) const {
    const std::size_t at = At(x, y);
    const std::uint8_t* p = from_ + at;
    return marked_[at] != 1 && matches_[0][p[0]] && matches_[1][p[1]] && matches_[2][p[2]] && matches_[3][p[3]];
  }
  void Take(int x, int y) {
    const std::size_t at = At(x, y);
    if (painted_) std::memcpy(painted_ + at, paint_, 4);
    marked_[at] = 1;
  }
  void QueueRuns(int left, int right, int y, std::vector<int>& pending) const {
    // Queues just the first pixel of each open run: with columns 2 to 4 and 6 to 7 open, it pushes
    // 2 and 6.
    for (int i = left; i <= right; ++i) {
      if (!Open(i, y)) continue;
      pending.push_back(i);
      pending.push_back(y);
      while (i + 1 <= right && Open(i + 1, y)) ++i;
    }
  }

  const std::uint8_t* from_;
  std::uint8_t* painted_;
  std::uint8_t* marked_;
  int w_, h_;
  std::uint8_t paint_[4];
  std::array<std::array<bool, 256>, 4> matches_{};
};

}  // namespace

void FloodFill(const FillRequest& request, int x, int y, std::vector<std::uint8_t>& marks) {
  const PagePixels& guide = request.guide;
  if (!guide.Inside(x, y)) return;
  const engine::Color32 seed = guide.At(x, y);
  // Like the return for a point outside the page, this one leaves marks as the caller passed it;
  // it is cleared only when a walk follows.
  if (request.skipWhenSeedIsPaint && seed == request.paint) return;
  marks.assign(guide.bytes.size(), 0);
  const engine::Color32 seedOnCanvas = request.canvas ? request.canvas->At(x, y) : engine::Color32{};
  // The bucket's own walk reaches the seed only back from a neighbour: a region of one pixel
  // stays as it was, unmarked.
  if (SpanWalk(request, marks, seed).Run(x, y) > 1) return;
  marks[guide.Offset(x, y)] = 0;
  if (request.canvas) request.canvas->Put(x, y, seedOnCanvas);
}

void DrawCircle(PagePixels& canvas, int x, int y, int r, engine::Color32 paint, const std::vector<std::uint8_t>* lock) {
  for (int dy = -r; dy < r; ++dy)
    for (int dx = -r; dx < r; ++dx) {
      const int px = x + dx, py = y + dy;
      // The strict limit leaves out distance r itself: r 1 paints one pixel, r 2 a block of 3 by
      // 3, and r 0 nothing.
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
    // Stamps the brush once every r / 2 + 1 points: with r 8, a line from (0, 0) to (9, 0) gets
    // discs at x 4 and x 9.
    if (++steps > r / 2) {
      DrawCircle(canvas, x0, y0, r, paint, lock);
      steps = 0;
    }
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the value taken before either update, so one pass can step in x and y
    // together. From (0, 0) to (2, 1) the points are (0, 0), (1, 0) and (2, 1).
    const int e2 = 2 * e;
    if (e2 > -dy) e -= dy, x0 += sx;
    if (e2 < dx) e += dx, y0 += sy;
  }
}

}  // namespace colouring
