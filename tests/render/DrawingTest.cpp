// The 2D primitives on small bitmaps: lines leave out their end point, clipping
// never writes outside the pixel memory, far-outside and huge coordinates cost
// only what lies inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/DIBitmap8.h"
#include "render/LineWalk.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The shown pixels (x, y) that hold a non-zero value, padding columns included.
Pixels SetPixels(const TDIBitmap8& b) {
  Pixels out;
  // Rows lie bottom-up in memory: with 8 rows, y = 0 starts at 7 * stride. Reading the memory
  // directly up to stride lets the tests see a write into the padding, which a loop up to the
  // width would miss.
  for (int y = 0; y < b.rows; ++y)
    for (int x = 0; x < b.stride; ++x)
      if (b.bits[static_cast<size_t>(b.rows - 1 - y) * b.stride + x]) out.insert({x, y});
  return out;
}

// Sizes and clears in one go and returns the bitmap, so a drawing call can be chained to it. The
// clearing matters where a test reuses one bitmap, since SetPixels counts any non-zero byte as
// drawn.
TDIBitmap8& Fresh(TDIBitmap8& b, int w, int h) {
  b.SetSize(w, h);
  b.Clear(0);
  return b;
}

// The walk as the drawing rules tell it, one step at a time.
template <class F>
void StepByStepWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2, F visit) {
  // One visit per step along the longer axis; on a tie y is the major one. The error starts at
  // half the major length and the minor axis moves only when it exceeds that length. For (0,0) to
  // (4,1) the error goes 2, 3, 4, 5, so y moves after the third visit, giving (0,0), (1,0), (2,0),
  // (3,1). The end point is not visited, and a zero-length walk visits nothing.
  int64_t dx = x2 - x1, dy = y2 - y1;
  int64_t sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  int64_t adx = dx * sx, ady = dy * sy;
  bool xMajor = adx > ady;
  int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx, err = major / 2;
  int64_t x = x1, y = y1;
  for (int64_t i = 0; i < major; ++i) {
    visit(x, y);
    err += minor;
    if (xMajor) x += sx; else y += sy;
    if (err > major) {
      err -= major;
      if (xMajor) y += sy; else x += sx;
    }
  }
}

TEST(LineWalk, RowSpansMatchTheStepByStepWalk) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> coord(-40, 40), win(-10, 20);
  for (int trial = 0; trial < 4000; ++trial) {
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    // win(rng) + 10 is never negative, so the window holds at least one row; it may still miss the
    // walk altogether.
    int ya = win(rng), yb = ya + win(rng) + 10;
    std::vector<std::pair<int64_t, int64_t>> want, got;
    StepByStepWalk(x1, y1, x2, y2, [&](int64_t x, int64_t y) {
      if (y >= ya && y <= yb) want.push_back({x, y});
    });
    brv::LineWalk walk(x1, y1, x2, y2);
    // A row arrives as a span of steps kFirst to kLast, both included, with x moving by StepX()
    // per step. Unrolling it gives back single pixels in walk order, and XAt and YAt must agree
    // with the span at every step.
    auto visit = [&](int64_t y, int64_t xFirst, int64_t kFirst, int64_t kLast) {
      for (int64_t k = kFirst; k <= kLast; ++k) {
        got.push_back({xFirst + walk.StepX() * (k - kFirst), y});
        ASSERT_EQ(walk.XAt(k), got.back().first);
        ASSERT_EQ(walk.YAt(k), y);
      }
    };
    // Both ways of walking, on the same lines.
    walk.ForEachRow<brv::LineWalk::Path::kNarrow>(ya, yb, visit);
    ASSERT_EQ(got, want) << x1 << "," << y1 << " -> " << x2 << "," << y2 << " rows " << ya << ".." << yb;
    // The visitor appends, so the narrow result has to go before the wide walk fills the same
    // list.
    got.clear();
    walk.ForEachRow<brv::LineWalk::Path::kWide>(ya, yb, visit);
    ASSERT_EQ(got, want) << x1 << "," << y1 << " -> " << x2 << "," << y2 << " rows " << ya << ".." << yb << " (wide)";
  }
}

TEST(LineWalk, LongWalksMatchInsideAWindow) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(-1000000, 1000000), near(-20, 20);
  for (int trial = 0; trial < 20; ++trial) {
    // One end far away, the other near the window, so the walk crosses it.
    int x1 = coord(rng), y1 = coord(rng), x2 = near(rng), y2 = near(rng);
    // Swapping on odd trials makes the walk leave the window's neighbourhood as well as arrive
    // there, so the rows wanted lie near its first steps in one case and near its last in the
    // other.
    if (trial % 2) std::swap(x1, x2), std::swap(y1, y2);
    std::vector<std::pair<int64_t, int64_t>> want, got;
    StepByStepWalk(x1, y1, x2, y2, [&](int64_t x, int64_t y) {
      if (y >= -5 && y <= 12) want.push_back({x, y});
    });
    brv::LineWalk walk(x1, y1, x2, y2);
    walk.ForEachRow(-5, 12, [&](int64_t y, int64_t xFirst, int64_t kFirst, int64_t kLast) {
      for (int64_t k = kFirst; k <= kLast; ++k) got.push_back({xFirst + walk.StepX() * (k - kFirst), y});
    });
    ASSERT_EQ(got, want) << x1 << "," << y1 << " -> " << x2 << "," << y2;
  }
}

// The rows a walk reports in a window, as (row, first x, first step, last step).
template <brv::LineWalk::Path kPath>
std::vector<std::array<int64_t, 4>> RowsOf(const brv::LineWalk& walk, int64_t ymin, int64_t ymax) {
  // Spans are kept whole instead of being unrolled: a flat walk of 2L steps in one row is a single
  // entry, which keeps the comparison cheap at the limit.
  std::vector<std::array<int64_t, 4>> rows;
  walk.ForEachRow<kPath>(ymin, ymax, [&](int64_t y, int64_t xFirst, int64_t kFirst, int64_t kLast) {
    rows.push_back({y, xFirst, kFirst, kLast});
  });
  return rows;
}

TEST(LineWalk, NarrowAndWideWalksAgreeAtTheEdgeOfTheNarrowRange) {
  constexpr int64_t L = brv::LineWalk::kNarrowLimit;
  struct Case {
    int64_t x1, y1, x2, y2;
  };
  // The longest deltas the 64-bit way takes, the steepest and flattest
  // slopes, every direction, and walks through 0.
  const Case cases[] = {
      {-L, -L, L, L},         {L, L, -L, -L},     {-L, -L + 1, L, L},     {-L, L, L, -L + 1},
      {-L, 0, L, 1},          {L, 1, -L, 0},      {0, -L, 1, L},          {1, L, 0, -L},
      {-L, -L, L, -L + 1},    {-L, L, -L + 1, -L}, {-L, -3, L, 5},        {-L, L - 7, L, -L + 9},
      {L - 1, -L, -L, L - 2}, {-L, 0, L, 0},      {0, -L, 0, L},          {-L, -L, L, -L + 3},
  };
  for (const Case& c : cases) {
    brv::LineWalk walk(c.x1, c.y1, c.x2, c.y2);
    // Coordinates of exactly L or -L still count as narrow, so deltas reach 2L. Without this check
    // the comparison below could run the 64-bit way on a walk it isn't meant for.
    ASSERT_TRUE(walk.Narrow()) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    const int64_t lo = std::min(c.y1, c.y2), hi = std::max(c.y1, c.y2);
    // Windows at both ends, in the middle, around 0 and beyond the walk.
    const std::pair<int64_t, int64_t> windows[] = {
        {lo, lo + 20}, {hi - 20, hi}, {(lo + hi) / 2 - 10, (lo + hi) / 2 + 10}, {-5, 12}, {hi + 1, hi + 9}};
    for (auto [ymin, ymax] : windows) {
      auto narrow = RowsOf<brv::LineWalk::Path::kNarrow>(walk, ymin, ymax);
      auto wide = RowsOf<brv::LineWalk::Path::kWide>(walk, ymin, ymax);
      ASSERT_EQ(narrow, wide) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " rows " << ymin << ".."
                              << ymax;
      // Ties the spans to the closed forms: the first step of a row must give its first x, and the
      // last step must still lie in that row.
      for (const auto& r : narrow) {
        ASSERT_EQ(walk.XAt(r[2]), r[1]);
        ASSERT_EQ(walk.YAt(r[3]), r[0]);
      }
    }
  }
  // One unit further and the walk takes the wide way.
  for (const Case& c : {Case{-L - 1, 0, L, 1}, Case{0, -L, 1, L + 1}, Case{L + 1, L + 1, 0, 0}}) {
    brv::LineWalk walk(c.x1, c.y1, c.x2, c.y2);
    // A single coordinate beyond L, in x or in y, is enough. The last case has deltas of only L +
    // 1, less than the 2L accepted above, so the limit concerns the coordinates and not just the
    // length.
    EXPECT_FALSE(walk.Narrow()) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(Drawing, LinesLeaveOutTheirEndPoint) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels want;
  };
  // Because a sloped or horizontal line is turned to run rightwards, the point left out is its
  // right end, whichever way it was given. A vertical line isn't turned and leaves out the end it
  // was given.
  const Case cases[] = {
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},  // swapped to start at the left end
      {2, 2, 2, 2, {}},                                // zero length
      {-5, -1, 20, -3, {}},                            // both ends above
      {-5, 2, -1, 6, {}},                              // both ends left
      {1, 9, 6, 8, {}},                                // both ends below
      {5, 3, 5, 5, {{5, 3}, {5, 4}}},
  };
  for (const Case& c : cases) {
    TDIBitmap8 b;
    Fresh(b, 8, 8).DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(SetPixels(b), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(Drawing, ClippedSlopedLinesFollowTheClippingSteps) {
  struct Case {
    int w, h, x1, y1, x2, y2;
    Pixels want;
  };
  // First case: slope 0.5 and intercept 4 move the start to (0,4); at x = 7 the height 7.5
  // truncates, so the end is (7,7). The walk then has major 7, minor 3 and a starting error of 3.
  // In the first corner case the start becomes (0,0), but clipping the right end to y = 0 gives x
  // = trunc(-11.3) = -11, so no major length is left.
  const Case cases[] = {
      // Clipped at the left and the right end.
      {8, 8, -4, 2, 12, 10, {{0, 4}, {1, 4}, {2, 5}, {3, 5}, {4, 6}, {5, 6}, {6, 6}}},
      // Clipped at the top and the bottom (the bottom end becomes the last row).
      {8, 8, 2, -10, 6, 20, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 5}, {4, 6}}},
      {8, 8, 10, -3, -6, 9, {{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {6, 1}}},
      {8, 8, -3, -12, 5, 30, {{0, 3}, {0, 4}, {0, 5}, {0, 6}}},
      {8, 8, -20, 6, 20, 4, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 4}, {6, 4}}},
      // Lines that pass less than a pixel outside a corner: clipping leaves the
      // right end left of the start, and nothing is drawn.
      {8, 8, -28, 1, 22, -2, {}},
      {8, 9, 14, 14, -4, 7, {}},
      {3, 3, -13, -5, 9, 8, {}},
      {64, 4, -150, 1, 50, -1, {}},
  };
  for (const Case& c : cases) {
    TDIBitmap8 b;
    Fresh(b, c.w, c.h).DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(SetPixels(b), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

// DrawLine as its rules tell it: the rejections, the swap, the three ways of
// clipping in their order, then the step-by-step walk (x only ever moves right).
Pixels StepByStepLine(int w, int rows, int x1, int y1, int x2, int y2) {
  Pixels out;
  // Only lines with both ends beyond the same side are rejected here. One that passes a corner
  // outside goes on to the clipping.
  if ((x1 < 0 && x2 < 0) || (x1 >= w && x2 >= w) || (y1 < 0 && y2 < 0) || (y1 >= rows && y2 >= rows)) return out;
  // After the swap x1 <= x2, which is why the walk below needs no x direction.
  if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
  auto trunc = [](double v) { return static_cast<int>(std::trunc(v)); };
  if (x1 == x2) {
    y1 = std::max(y1, 0), y2 = std::max(y2, 0);
    // The limits differ on purpose: a start is a pixel to draw, so it stops at rows - 1, while an
    // end is left out, so it may stand at rows. From y = -5 to 13 in 8 rows this gives 0 to 8 and
    // draws rows 0 to 7.
    if (y1 >= rows) y1 = rows - 1;
    if (y2 >= rows) y2 = rows;
  } else if (y1 == y2) {
    // Both ends stop at w - 1, and the end is left out, so a line running past the right edge
    // doesn't draw the last column.
    x1 = std::clamp(x1, 0, w - 1), x2 = std::clamp(x2, 0, w - 1);
  } else {
    // Slope and intercept come from the unclipped ends and are not recomputed, so successive clips
    // stay on the original line. Neither division can fail: x1 == x2 and y1 == y2 were handled
    // above.
    double m = double(y2 - y1) / double(x2 - x1), b = y1 - x1 * m;
    if (x1 < 0) x1 = 0, y1 = trunc(b);
    if (x2 < 0) x2 = 0, y2 = trunc(b);
    if (x1 >= w) x1 = w - 1, y1 = trunc(x1 * m + b);
    if (x2 >= w) x2 = w - 1, y2 = trunc(x2 * m + b);
    // The y clips come after the x clips because they test the heights those have just produced.
    // They also replace x, which isn't clipped again.
    if (y1 < 0) y1 = 0, x1 = trunc(-b / m);
    if (y2 < 0) y2 = 0, x2 = trunc(-b / m);
    if (y1 >= rows) y1 = rows - 1, x1 = trunc((y1 - b) / m);
    if (y2 >= rows) y2 = rows - 1, x2 = trunc((y2 - b) / m);
  }
  int dx = x2 - x1, dy = y2 - y1, ady = std::abs(dy), sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  bool xMajor = dx > ady;
  int major = xMajor ? dx : ady, minor = xMajor ? ady : dx, err = major / 2, x = x1, y = y1;
  for (int i = 0; i < major; ++i) {
    // A y clip can leave x outside the bitmap, so each pixel is still checked.
    if (x >= 0 && x < w && y >= 0 && y < rows) out.insert({x, y});
    err += minor;
    if (xMajor) x += 1; else y += sy;
    if (err > major) {
      err -= major;
      if (xMajor) y += sy; else x += 1;
    }
  }
  return out;
}

TEST(Drawing, DrawLineMatchesItsRulesOnRandomLines) {
  std::mt19937 rng(4242);
  for (int trial = 0; trial < 20000; ++trial) {
    // Runs through all 81 sizes from 1x1 to 9x9, each with both the short and the long reach,
    // since 81 is odd and the reach alternates.
    int w = 1 + trial % 9, h = 1 + (trial / 9) % 9, reach = trial % 2 ? 30 : 300;
    std::uniform_int_distribution<int> coord(-reach, reach);
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    TDIBitmap8 b;
    Fresh(b, w, h).DrawLine(x1, y1, x2, y2, 1);
    // SetPixels also reports padding columns while the reference stays below w, so a write just
    // past the right edge shows up as a difference.
    ASSERT_EQ(SetPixels(b), StepByStepLine(w, h, x1, y1, x2, y2))
        << w << "x" << h << ": " << x1 << "," << y1 << " -> " << x2 << "," << y2;
  }
  // Lines with both ends inside, which need no clipping.
  for (int trial = 0; trial < 5000; ++trial) {
    int w = 1 + trial % 37, h = 1 + (trial / 37) % 23;
    std::uniform_int_distribution<int> cx(0, w - 1), cy(0, h - 1);
    int x1 = cx(rng), y1 = cy(rng), x2 = cx(rng), y2 = cy(rng);
    TDIBitmap8 b;
    Fresh(b, w, h).DrawLine(x1, y1, x2, y2, 1);
    ASSERT_EQ(SetPixels(b), StepByStepLine(w, h, x1, y1, x2, y2))
        << w << "x" << h << ": " << x1 << "," << y1 << " -> " << x2 << "," << y2;
  }
}

TEST(Drawing, ClippedHorizontalAndVerticalLines) {
  TDIBitmap8 b;
  Pixels want;
  Fresh(b, 8, 8).DrawLine(-10, 5, 18, 5, 1);
  // The clipped end is column 7, which is left out, so the line stops at 6; the vertical line
  // below does reach the last row.
  for (int x = 0; x <= 6; ++x) want.insert({x, 5});
  EXPECT_EQ(SetPixels(b), want);

  Fresh(b, 8, 8).DrawLine(3, -5, 3, 13, 1);
  want.clear();
  for (int y = 0; y <= 7; ++y) want.insert({3, y});
  EXPECT_EQ(SetPixels(b), want);

  // Bottom-up, row 0 is the end point.
  Fresh(b, 8, 8).DrawLine(3, 13, 3, -5, 1);
  want.erase({3, 0});
  EXPECT_EQ(SetPixels(b), want);
}

TEST(Drawing, FarOutsideAndHugeCoordinatesStayInside) {
  const int M = INT_MAX, m = INT_MIN;
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {m, m, M, M}, {m, M, M, m}, {M, m, m, M}, {m, 3, M, 3},      {3, m, 3, M},        {m, m, 5, 4},
      {M, M, 2, 1}, {m, 0, M, 1}, {0, m, 1, M}, {-1000000000, -999999999, 1000000000, 1000000001},
      {m, 7, M, 6}, {-7, m, 6, M}, {100, -100, -100, 100}, {M, 0, M - 5, 7}, {m, m + 1, m + 2, m + 9},
  };
  for (const Case& c : cases) {
    for (auto [w, h] : {std::pair{8, 8}, {5, 3}, {1, 1}}) {
      TDIBitmap8 b;
      Fresh(b, w, h).DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
      // This check has to come before the fills below, because FillPolygon may colour padding
      // columns and would break the x limit.
      for (auto [x, y] : SetPixels(b)) {
        EXPECT_LT(x, w);
        EXPECT_LT(y, h);
      }
      // The corners combine the extremes into huge horizontal and vertical edges plus slanted
      // ones. No pixels are compared after these calls; they are run to see that they finish on
      // such input.
      brv::IntPoint poly[4] = {{c.x1, c.y1}, {c.x2, c.y1}, {c.x2, c.y2}, {c.x1 / 2, c.y2}};
      b.DrawPolygon(poly, 4, 2);
      b.FillPolygon(poly, 4, 3);
      b.FillPolygon(poly, 3, 4);
      b.DrawRect(c.x1, c.y1, c.x2, c.y2, 5);
    }
  }
  // The long diagonal through the bitmap is clipped to it: (0,0) to (7,7), end left out.
  TDIBitmap8 b;
  Fresh(b, 8, 8).DrawLine(-1000000000, -1000000000, 1000000000, 1000000000, 1);
  Pixels want;
  for (int i = 0; i < 7; ++i) want.insert({i, i});
  EXPECT_EQ(SetPixels(b), want);
  Fresh(b, 8, 8).DrawLine(m, 5, M, 5, 1);
  EXPECT_EQ(SetPixels(b).size(), 7u);
}

TEST(Drawing, RectangleLeavesOutItsFarCorner) {
  TDIBitmap8 b;
  Fresh(b, 8, 8).DrawRect(1, 1, 4, 3, 1);
  // Each side leaves out its end, and the corner is drawn only if another side starts there. Two
  // sides end at (4,3) and none starts there, so it stays blank.
  Pixels want = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {4, 1}, {4, 2}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(SetPixels(b), want);
}

TEST(Drawing, PolygonOutlineIsClosed) {
  TDIBitmap8 b;
  brv::IntPoint tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  Fresh(b, 8, 8).DrawPolygon(tri, 3, 1);
  // The corner (4,0) is missing from the union as well: it is the right end of both edges that
  // meet there.
  Pixels want;
  // (0,4)->(4,0): y-major from (0,4); (4,0)->(0,0); (0,0)->(0,4).
  StepByStepWalk(0, 4, 4, 0, [&](int64_t x, int64_t y) { want.insert({int(x), int(y)}); });
  StepByStepWalk(0, 0, 4, 0, [&](int64_t x, int64_t y) { want.insert({int(x), int(y)}); });
  StepByStepWalk(0, 0, 0, 4, [&](int64_t x, int64_t y) { want.insert({int(x), int(y)}); });
  EXPECT_EQ(SetPixels(b), want);
  // One point draws nothing.
  Fresh(b, 8, 8).DrawPolygon(tri, 1, 1);
  EXPECT_TRUE(SetPixels(b).empty());
}

TEST(Drawing, FillPolygonTriangle) {
  TDIBitmap8 b;
  brv::IntPoint tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  Fresh(b, 8, 8).FillPolygon(tri, 3, 1);
  // In each row the leftmost edge pixel is left out and the rightmost is filled: row 0 has edges
  // at 0 and 4 and fills 1 to 4. Row 4, the bottom one, is not filled.
  Pixels want = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}};
  EXPECT_EQ(SetPixels(b), want);
}

// The polygon fill as its rules tell it, with plain per-step edge walks.
Pixels StepByStepFill(const std::vector<brv::IntPoint>& pts, int rows, int stride) {
  int top = pts[0].y, bottom = pts[0].y;
  for (auto& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  // A polygon wholly below the bitmap gets top and bottom both at rows - 1, which leaves the fill
  // loop empty; one wholly above returns early because bottom stays negative.
  if (top < 0) top = 0;
  if (top >= rows) top = rows - 1;
  if (bottom >= rows) bottom = rows - 1;
  Pixels out;
  if (bottom < 0) return out;
  // These starting values make a row that no edge touches empty, since its left bound is then
  // beyond its right one.
  std::vector<int64_t> left(rows, stride), right(rows, 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    auto p = pts[i], q = pts[(i + 1) % pts.size()];
    // The edges are walked as given, without DrawLine's swap or clipping, and shifted by top so
    // that r indexes the bounds. An edge leaves out its end q, which the following edge supplies
    // as its start.
    StepByStepWalk(p.x, p.y - top, q.x, q.y - top, [&](int64_t x, int64_t r) {
      if (r >= 0 && r < rows) left[r] = std::min(left[r], x), right[r] = std::max(right[r], x);
    });
  }
  // The bottom row is left out even when it is only the clipped one, so row rows - 1 is never
  // filled. Column 0 stays blank too, as l is at least 0 and filling starts at l + 1.
  for (int y = top; y < bottom; ++y) {
    int64_t l = std::max<int64_t>(left[y - top], 0), r = std::min<int64_t>(right[y - top], stride - 1);
    for (int64_t x = l + 1; x <= r; ++x) out.insert({int(x), y});
  }
  return out;
}

TEST(Drawing, FillPolygonMatchesItsRulesOnRandomPolygons) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> coord(-12, 22), count(3, 5);
  for (int trial = 0; trial < 3000; ++trial) {
    int w = 5 + trial % 7, h = 3 + trial % 9;
    std::vector<brv::IntPoint> pts(count(rng));
    for (auto& p : pts) p = {coord(rng), coord(rng)};
    TDIBitmap8 b;
    Fresh(b, w, h).FillPolygon(pts.data(), static_cast<int>(pts.size()), 1);
    // The stride is passed instead of w because the fill's right limit is stride - 1, padding
    // included.
    ASSERT_EQ(SetPixels(b), StepByStepFill(pts, b.rows, b.stride)) << "trial " << trial;
  }
}

TEST(Drawing, FillPolygonOutsideFillsNothing) {
  TDIBitmap8 b;
  brv::IntPoint above[3] = {{0, -9}, {6, -9}, {3, -1}};
  brv::IntPoint below[3] = {{0, 9}, {6, 9}, {3, 20}};
  Fresh(b, 8, 8).FillPolygon(above, 3, 1);
  // No clearing in between, so the one check at the end covers both polygons.
  b.FillPolygon(below, 3, 1);
  EXPECT_TRUE(SetPixels(b).empty());
}

}  // namespace
