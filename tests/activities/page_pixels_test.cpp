// The painting rules on pages small enough to read at a glance.
#include "activities/colouring/page_pixels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using colouring::PagePixels;

namespace {

constexpr engine::Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

// A page drawn as rows of text, top row first: '#' black, '.' white.
PagePixels Page(const std::vector<std::string>& rows) {
  // The text needs at least one row, and rows of equal length. Text runs from the top and pixels
  // from the bottom: on a page of three rows, y = 0 is read from rows[2].
  PagePixels page(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      page.Put(x, y, rows[static_cast<std::size_t>(page.height - 1 - y)][static_cast<std::size_t>(x)] == '#' ? kBlack : kWhite);
  return page;
}

// The page back as text: 'r' red, '#' black, '.' white, '?' anything else.
std::vector<std::string> Rows(const PagePixels& page) {
  // Walks y downwards to undo the flip in Page, so a page made there and left unpainted comes back
  // as the same text.
  std::vector<std::string> rows;
  for (int y = page.height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < page.width; ++x) {
      const auto c = page.At(x, y);
      row += c == kRed ? 'r' : c == kBlack ? '#' : c == kWhite ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// The limit is inclusive and works in both directions: 255 against 126 is 129 apart and already a
// border.
TEST(ChannelMatch, ADifferenceOf128MatchesAnd129IsABorder) {
  EXPECT_TRUE(colouring::ChannelsMatch(0, 128));
  EXPECT_TRUE(colouring::ChannelsMatch(128, 0));
  EXPECT_FALSE(colouring::ChannelsMatch(0, 129));
  EXPECT_FALSE(colouring::ChannelsMatch(255, 126));
  // The colour channels are 128 apart and still match. In the second check alpha is 255 - 126 =
  // 129 apart, and that alone is enough to refuse.
  const std::uint8_t pixel[4] = {128, 128, 128, 255};
  EXPECT_TRUE(colouring::PixelsMatch(pixel, {0, 0, 0, 255}));
  EXPECT_FALSE(colouring::PixelsMatch(pixel, {0, 0, 0, 126})) << "alpha counts";
}

struct FillCase {
  std::string what;
  std::vector<std::string> page;
  int x, y;  // seed, bottom-left origin
  std::vector<std::string> painted;
};

TEST(BucketFill, PaintsTheFourConnectedMatchingRegionAsTheBucketWalksIt) {
  // The seed is not painted when the walk starts, but when the walk comes back to it from a
  // neighbour. That is why a region of one pixel stays as it was. In the diagonal case the white
  // pixel at (0, 1) touches the seed (1, 0) by a corner only and is left out.
  const std::vector<FillCase> cases = {
      {"a closed shape keeps the paint inside", {"#####", "#...#", "#...#", "#####", "....."}, 2, 2,
       {"#####", "#rrr#", "#rrr#", "#####", "....."}},
      {"diagonal neighbours are not connected", {".##", ".##", "#.."}, 1, 0, {".##", ".##", "#rr"}},
      {"a one-pixel region stays unpainted", {"###", "#.#", "###"}, 1, 1, {"###", "#.#", "###"}},
      {"a border colour stops the walk", {"..#..", "..#..", "..#.."}, 0, 1, {"rr#..", "rr#..", "rr#.."}},
  };
  for (const auto& c : cases) {
    PagePixels page = Page(c.page);
    std::vector<std::uint8_t> marks;
    // The page is guide and canvas at once here, so the fill has to compare with the seed's
    // original colour while it paints over it. The marks start empty and are sized by the fill.
    colouring::FloodFill({page, &page, kRed, true}, c.x, c.y, marks);
    EXPECT_EQ(Rows(page), c.painted) << c.what;
  }
}

TEST(BucketFill, ASeedThatIsAlreadyThePaintOrOutsideThePageChangesNothing) {
  PagePixels page = Page({"...", "..."});
  // A 7 is neither a set nor a cleared mark, so any reset of the buffer would show.
  std::vector<std::uint8_t> marks(page.bytes.size(), 7);
  colouring::FloodFill({page, &page, kWhite, true}, 1, 1, marks);
  colouring::FloodFill({page, &page, kRed, true}, 3, 0, marks);   // a u of exactly 1
  colouring::FloodFill({page, &page, kRed, true}, 0, -1, marks);
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"...", "..."}));
  EXPECT_EQ(marks, std::vector<std::uint8_t>(page.bytes.size(), 7)) << "the previous marks stay";
}

TEST(BucketFill, OnAMaskPageTheOutlineDecidesWhateverTheCanvasHolds) {
  const PagePixels mask = Page({"..#..", "..#..", "..#.."});
  // Black pixels at (0, 2) and (1, 1) would block the walk if the canvas were consulted. They lie
  // in the mask's left region and are painted over.
  PagePixels canvas = Page({"#....", ".#...", "....."});  // earlier strokes, not an outline
  std::vector<std::uint8_t> marks;
  colouring::FloodFill({mask, &canvas, kRed, true}, 0, 0, marks);
  EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"rr...", "rr...", "rr..."}));
  // The lock region marks the same pixels and paints nothing.
  PagePixels untouched = Page({".....", ".....", "....."});
  std::vector<std::uint8_t> lock;
  // Without a canvas the fill leaves marks only. Seeded right of the outline, it marks (3, 0) and
  // not (1, 0); the untouched page serves to turn coordinates into offsets.
  colouring::FloodFill({mask, nullptr, kRed, false}, 4, 2, lock);
  EXPECT_EQ(lock[untouched.Offset(3, 0)], 1);
  EXPECT_EQ(lock[untouched.Offset(1, 0)], 0);
}

TEST(Pencil, ARadius8DabPaintsStrictlyInsideTheCircleAndClipsAtTheEdges) {
  PagePixels page(40, 40);
  colouring::DrawCircle(page, 20, 20, 8, kRed, nullptr);
  // A pixel is painted when dx² + dy² is below 64: (5, 6) gives 61 and is in, (6, 6) gives 72 and
  // is out, and (8, 0) gives exactly 64 and is out.
  const std::vector<std::pair<int, int>> inside = {{7, 0}, {-7, 0}, {0, 7}, {0, -7}, {5, 6}, {-7, -3}};
  const std::vector<std::pair<int, int>> outside = {{8, 0}, {-8, 0}, {0, -8}, {0, 8}, {6, 6}};
  for (auto [dx, dy] : inside) EXPECT_EQ(page.At(20 + dx, 20 + dy), kRed) << dx << "," << dy;
  for (auto [dx, dy] : outside) EXPECT_EQ(page.At(20 + dx, 20 + dy), kWhite) << dx << "," << dy;
  colouring::DrawCircle(page, 0, 39, 8, kRed, nullptr);  // a corner: clipped, no stray write
  EXPECT_EQ(page.At(0, 39), kRed);
}

TEST(Pencil, ALineDabsEveryHalfRadiusPlusOneStepsAndTheLockHoldsItInside) {
  PagePixels page(60, 20);
  colouring::DrawLine(page, 10, 10, 40, 10, 8, kRed, nullptr);  // dabs at x = 14, 19 ... 39
  // Radius 8 puts a dab on every fifth step (8 / 2 + 1), and a dab reaches 7 pixels each way. The
  // first, at 14, begins at 7 and the last, at 39, ends at 46; a dab at the end point 40 would
  // have reached 47.
  EXPECT_EQ(page.At(6, 10), kWhite);
  EXPECT_EQ(page.At(7, 10), kRed);
  EXPECT_EQ(page.At(46, 10), kRed);
  EXPECT_EQ(page.At(47, 10), kWhite) << "the end point gets no dab of its own";

  const PagePixels mask = Page({"...#...", "...#...", "...#..."});
  PagePixels canvas(7, 3);
  std::vector<std::uint8_t> lock;
  colouring::FloodFill({mask, nullptr, kRed, false}, 0, 1, lock);
  // Radius 1 covers just the centre pixel and dabs on every step (1 / 2 + 1 is 1 in whole
  // numbers), so the line is one pixel high. The lock ends it at x = 2, before the outline, and
  // nothing appears beyond.
  colouring::DrawLine(canvas, 0, 1, 6, 1, 1, kRed, &lock);
  EXPECT_EQ(Rows(canvas), (std::vector<std::string>{".......", "rrr....", "......."}));
}

}  // namespace

namespace {

// The bucket's walk one pixel at a time, as the page's rules tell it: the fill must reach exactly
// the pixels this reaches, whatever way it takes through the page.
void ReferenceFill(const PagePixels& guide, PagePixels& canvas, int x, int y, engine::Color32 paint,
                   std::vector<std::uint8_t>& marks) {
  const engine::Color32 seed = guide.At(x, y);
  // Leaves before the marks are reset, as the fill does when the seed already has the paint's
  // colour.
  if (seed == paint) return;
  // One entry for each byte of the page, though just the one at a pixel's offset is used, so the
  // buffer compares directly with the fill's own.
  marks.assign(guide.bytes.size(), 0);
  // The seed is queued without a mark or paint and gets both when a neighbour walks back to it;
  // alone in its region it stays unpainted.
  std::vector<std::pair<int, int>> queue{{x, y}};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    // A copy, not a reference: the queue grows inside the loop below and may move its elements.
    const auto [cx, cy] = queue[head];
    for (const auto& [nx, ny] : {std::pair{cx, cy - 1}, {cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}}) {
      // The bounds test comes first because an offset outside the page must not be used as an
      // index. Skipping marked pixels is what makes the walk end.
      if (!guide.Inside(nx, ny) || marks[guide.Offset(nx, ny)] == 1) continue;
      if (!colouring::PixelsMatch(&guide.bytes[guide.Offset(nx, ny)], seed)) continue;
      queue.emplace_back(nx, ny);
      canvas.Put(nx, ny, paint);
      marks[guide.Offset(nx, ny)] = 1;
    }
  }
}

}  // namespace

TEST(BucketFill, ReachesWhatThePixelByPixelWalkReachesOnScatteredPages) {
  // A fixed start makes the pages the same on each run, so the round shown in a failure can be
  // repeated.
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  // The inks form two groups under the limit of 128: white with 200 (55 apart) and black with 60.
  // 200 and 60 are 140 apart and form a border, so regions hold mixed colours. Red matches none of
  // the four.
  const engine::Color32 inks[] = {kWhite, kBlack, {200, 200, 200, 255}, {60, 60, 60, 255}};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Widths run from 3 to 16 and heights from 3 to 13.
    PagePixels mask(3 + static_cast<int>(next() % 14), 3 + static_cast<int>(next() % 11));
    // The ink is drawn from the upper bits, since the lowest bits of such a generator repeat after
    // a few steps and would make a regular pattern.
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) mask.Put(x, y, inks[(next() >> 16) % 4]);
    const int x = static_cast<int>(next() % static_cast<std::uint32_t>(mask.width));
    const int y = static_cast<int>(next() % static_cast<std::uint32_t>(mask.height));
    // On the page itself (a blank page's bucket) and on a canvas guided by the mask.
    PagePixels page = mask, expectedPage = mask, canvas(mask.width, mask.height, 90), expectedCanvas = canvas;
    std::vector<std::uint8_t> marks, expectedMarks;
    colouring::FloodFill({page, &page, kRed, true}, x, y, marks);
    // The reference is guided by the mask because the page has just been painted; the mask still
    // holds what the page was before the fill.
    ReferenceFill(mask, expectedPage, x, y, kRed, expectedMarks);
    EXPECT_EQ(page.bytes, expectedPage.bytes);
    EXPECT_EQ(marks, expectedMarks);
    // Reuses the marks of the fill before, which must be cleared for the result to come out right.
    colouring::FloodFill({mask, &canvas, kRed, true}, x, y, marks);
    ReferenceFill(mask, expectedCanvas, x, y, kRed, expectedMarks);
    EXPECT_EQ(canvas.bytes, expectedCanvas.bytes);
  }
}
