#include "render/DIBitmap8.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "render/LineWalk.h"

namespace {

// Truncates toward zero into the 32-bit range (out-of-range values saturate,
// NaN gives 0), so far-outside geometry never converts with undefined behaviour.
int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Layouts are numbered across all bitmaps, so that a number names one state of
// one bitmap (a bitmap made where another was freed gets another).
uint64_t NewLayout() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

TDIBitmap8::TDIBitmap8() : bitmap_info(std::make_unique<BitmapInfo>()), layout_(NewLayout()) {
  bitmap_header = &bitmap_info->header;
  colors = bitmap_info->colors;
}

void TDIBitmap8::SetSize(int32_t w, int32_t h) {
  layout_ = NewLayout();
  int64_t s = (static_cast<int64_t>(w) + 3) / 4 * 4;
  bool fits = w > 0 && h > 0 && s * h <= brv::kMaxBitmapPixels;
  width = fits ? w : 0;
  height = fits ? h : 0;
  stride = fits ? static_cast<int32_t>(s) : 0;
  rows = height;
  bitmap_header->biWidth = stride;
  bitmap_header->biHeight = rows;
  bitmap_header->biSizeImage = static_cast<uint32_t>(stride) * static_cast<uint32_t>(rows);
  // The old contents are lost on every resize.
  std::vector<uint8_t>().swap(dib_section);
  std::vector<float>().swap(zbuffer_store_);
  bits = nullptr;
  zbuffer = nullptr;
  if (!fits) return;
  size_t n = static_cast<size_t>(stride) * static_cast<size_t>(rows);
  dib_section.assign(n, 0);
  zbuffer_store_.assign(n, 0.0f);
  bits = dib_section.data();
  zbuffer = zbuffer_store_.data();
}

void TDIBitmap8::Clear(uint8_t colour) {
  if (!enabled || !bits) return;
  std::memset(bits, colour, static_cast<size_t>(stride) * static_cast<size_t>(rows));
}

void TDIBitmap8::SetRowBand(int32_t top, int32_t end) {
  layout_ = NewLayout();
  band_top_ = top;
  band_end_ = end;
}

void TDIBitmap8::SetRowBand(int32_t top, int32_t end, float* bandDepth) {
  SetRowBand(top, end);
  zbuffer = bandDepth;
  depth_top_ = top;
}

void TDIBitmap8::ClearRowBand() {
  SetRowBand(0, INT32_MAX);
  zbuffer = zbuffer_store_.empty() ? nullptr : zbuffer_store_.data();
  depth_top_ = 0;
}

void TDIBitmap8::SetPixel(int32_t x, int32_t y, uint8_t colour) {
  if (!enabled || !bits) return;
  if (x < 0 || x >= width || y < BandTop() || y >= BandEnd()) return;
  *PixelAddress(x, y) = colour;
}

void TDIBitmap8::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  if (!enabled || !bits) return;
  if (x1 < 0 && x2 < 0) return;
  if (x1 >= width && x2 >= width) return;
  if (y1 < 0 && y2 < 0) return;
  if (y1 >= rows && y2 >= rows) return;
  // Clipped or not, the walk keeps between the rows of its ends (a row more
  // on either side for the rounding of a clipped end).
  const int32_t bandTop = BandTop(), bandEnd = BandEnd();
  if (int64_t{std::max(y1, y2)} + 1 < bandTop || int64_t{std::min(y1, y2)} - 1 >= bandEnd) return;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x1 >= 0 && x2 < width && std::min(y1, y2) >= 0 && std::max(y1, y2) < rows) {
    // (A line inside the bitmap but not inside the band takes the walk below
    // with the same steps: its ends need no clipping.)
    if (std::min(y1, y2) >= bandTop && std::max(y1, y2) < bandEnd) {
      DrawLineInside(x1, y1, x2, y2, colour);
      return;
    }
  }
  if (x1 == x2) {
    if (y1 < 0) y1 = 0;
    if (y2 < 0) y2 = 0;
    if (y1 >= rows) y1 = rows - 1;
    if (y2 >= rows) y2 = rows;  // one past the last row: the end point is left out
  } else if (y1 == y2) {
    if (x1 < 0) x1 = 0;
    if (x2 < 0) x2 = 0;
    if (x1 >= width) x1 = width - 1;
    if (x2 >= width) x2 = width - 1;
  } else if (x1 < 0 || x2 >= width || std::min(y1, y2) < 0 || std::max(y1, y2) >= rows) {
    // Only a line with an end outside needs its slope (x1 <= x2 here).
    double m = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
    double b = y1 - x1 * m;
    if (x1 < 0) { x1 = 0; y1 = TruncToInt(b); }
    if (x2 < 0) { x2 = 0; y2 = TruncToInt(b); }
    if (x1 >= width) { x1 = width - 1; y1 = TruncToInt(x1 * m + b); }
    if (x2 >= width) { x2 = width - 1; y2 = TruncToInt(x2 * m + b); }
    if (y1 < 0) { y1 = 0; x1 = TruncToInt(-b / m); }
    if (y2 < 0) { y2 = 0; x2 = TruncToInt(-b / m); }
    if (y1 >= rows) { y1 = rows - 1; x1 = TruncToInt((y1 - b) / m); }
    if (y2 >= rows) { y2 = rows - 1; x2 = TruncToInt((y2 - b) / m); }
    // Truncation can leave a line that misses the bitmap by less than a pixel
    // with its right end left of its start: the walk is then y-major and its
    // x never steps, so it keeps its column (and a flat one draws nothing).
    if (x2 < x1) x2 = x1;
  }
  brv::LineWalk walk(x1, y1, x2, y2);
  // A row's steps do not depend on the rows asked for.
  walk.ForEachRow(bandTop, bandEnd - 1, [&](int64_t y, int64_t xFirst, int64_t kFirst, int64_t kLast) {
    int64_t xLast = xFirst + walk.StepX() * (kLast - kFirst);
    int64_t a = std::max<int64_t>(std::min(xFirst, xLast), 0);
    int64_t e = std::min<int64_t>(std::max(xFirst, xLast), width - 1);
    if (a > e) return;
    uint8_t* at = PixelAddress(static_cast<int32_t>(a), static_cast<int32_t>(y));
    // Most rows of a line on a screen hold one pixel: no call for those.
    if (a == e)
      *at = colour;
    else
      std::memset(at, colour, static_cast<size_t>(e - a + 1));
  });
}

void TDIBitmap8::DrawLineInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  // The walk of LineWalk step by step on the pixel address; x never moves
  // left (x1 <= x2), and a step down the shown rows is a step back in memory.
  const int32_t dx = x2 - x1, dy = y2 - y1;
  const int32_t ady = dy < 0 ? -dy : dy;
  const ptrdiff_t down = dy > 0 ? -static_cast<ptrdiff_t>(stride) : (dy < 0 ? stride : 0);
  uint8_t* at = PixelAddress(x1, y1);
  const bool xMajor = dx > ady;
  const int32_t major = xMajor ? dx : ady, minor = xMajor ? ady : dx;
  const ptrdiff_t majorStep = xMajor ? 1 : down, minorStep = xMajor ? down : 1;
  int32_t err = major / 2;
  for (int32_t i = 0; i < major; ++i) {
    *at = colour;
    at += majorStep;
    err += minor;
    if (err > major) {
      err -= major;
      at += minorStep;
    }
  }
}

void TDIBitmap8::DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x1, y1, x1, y2, colour);
  DrawLine(x2, y1, x2, y2, colour);
  DrawLine(x1, y2, x2, y2, colour);
}

void TDIBitmap8::DrawPolygon(const brv::IntPoint* points, int n, uint8_t colour) {
  if (!points || n < 1) return;
  for (int i = n - 1; i >= 1; --i) DrawLine(points[i].x, points[i].y, points[i - 1].x, points[i - 1].y, colour);
  DrawLine(points[0].x, points[0].y, points[n - 1].x, points[n - 1].y, colour);
}

void TDIBitmap8::FillPolygon(const brv::IntPoint* points, int n, uint8_t colour) {
  if (!enabled || !bits || !points || n < 1) return;
  int32_t top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < n; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  if (top < 0) top = 0;
  if (top >= rows) top = rows - 1;
  if (bottom >= rows) bottom = rows - 1;
  if (bottom < 0) return;
  // Per row relative to top: the leftmost and rightmost column an edge reached.
  std::vector<int64_t> left(static_cast<size_t>(rows), stride), right(static_cast<size_t>(rows), 0);
  for (int i = 0; i < n; ++i) {
    const brv::IntPoint& p = points[i];
    const brv::IntPoint& q = points[i + 1 < n ? i + 1 : 0];
    brv::LineWalk walk(p.x, static_cast<int64_t>(p.y) - top, q.x, static_cast<int64_t>(q.y) - top);
    walk.ForEachRow(0, rows - 1, [&](int64_t r, int64_t xFirst, int64_t kFirst, int64_t kLast) {
      int64_t xLast = xFirst + walk.StepX() * (kLast - kFirst);
      auto idx = static_cast<size_t>(r);
      left[idx] = std::min({left[idx], xFirst, xLast});
      right[idx] = std::max({right[idx], xFirst, xLast});
    });
  }
  for (int32_t y = std::max(top, BandTop()); y < std::min(bottom, BandEnd()); ++y) {
    auto idx = static_cast<size_t>(y - top);
    int64_t l = std::max<int64_t>(left[idx], 0);
    int64_t r = std::min<int64_t>(right[idx], stride - 1);
    if (l + 1 > r) continue;
    // Columns left + 1 through right, within the row's stride bytes.
    std::memset(bits + static_cast<size_t>(rows - 1 - y) * stride + (l + 1), colour, static_cast<size_t>(r - l));
  }
}

void TDIBitmap8::SetTextureSize(int32_t w, int32_t h) {
  layout_ = NewLayout();
  tex_width = w;
  tex_height = h;
  std::vector<int32_t>().swap(tex_row_store_);
  if (h > 0) {
    tex_row_store_.resize(static_cast<size_t>(h));
    for (int32_t r = 0; r < h; ++r)
      tex_row_store_[static_cast<size_t>(r)] = static_cast<int32_t>(static_cast<int64_t>(r) * w);
  }
  tex_row_offsets = tex_row_store_.empty() ? nullptr : tex_row_store_.data();
}
