#include "platform/DibDisplay.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRV_DIB_BYTE_PLANES 1
#endif

namespace brv {
namespace {

// The colour table as opaque RGB32 pixels.
struct ColourTable {
  uint32_t pixel[256];
  explicit ColourTable(const TDIBitmap8& bitmap) {
    for (int i = 0; i < 256; ++i) {
      const RGBQuad& c = bitmap.colors[i];
      pixel[i] = 0xFF000000u | (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
    }
  }
};

void ConvertRowPlain(const ColourTable& table, const uint8_t* src, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = table.pixel[src[i]];
}

#if BRV_DIB_BYTE_PLANES
// Where the processor can permute bytes across a whole 64-byte register, 64
// pixels at a time: the blue, green and red bytes of the table as three
// 256-byte planes, each looked up by two two-register byte permutations (the
// lower and upper 128 entries, chosen by the index's top bit), then the
// planes interleaved into pixels. The in-lane interleaving puts lane l's
// bytes 4j ... 4j + 3 at pixels 16j + 4l ... 16j + 4l + 3, so the indices go
// into that order first. A table lookup a pixel cannot keep up with writing
// four bytes a pixel; this can.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ConvertRowsBytePlanes(
    const ColourTable& table, const TDIBitmap8& bitmap, int x, int y, int w, int h, uint32_t* dst,
    qsizetype rowPixels) {
  alignas(64) uint8_t planes[3][256];
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) planes[k][i] = static_cast<uint8_t>(table.pixel[i] >> (8 * k));
  __m512i part[3][4];
  for (int k = 0; k < 3; ++k)
    for (int q = 0; q < 4; ++q) part[k][q] = _mm512_load_si512(planes[k] + 64 * q);
  alignas(64) uint8_t order[64];
  for (int l = 0; l < 4; ++l)
    for (int j = 0; j < 4; ++j)
      for (int b = 0; b < 4; ++b) order[l * 16 + j * 4 + b] = static_cast<uint8_t>(16 * j + 4 * l + b);
  const __m512i inOrder = _mm512_load_si512(order);
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = bitmap.PixelAddress(x, y + row);
    uint32_t* out = dst + row * rowPixels;
    int i = 0;
    for (; i + 64 <= w; i += 64) {
      // (The zero-masking form: GCC 12 warns of the plain one's undefined start value.)
      const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, inOrder, _mm512_loadu_si512(src + i));
      const __mmask64 upper = _mm512_movepi8_mask(index);
      __m512i c[3];
      for (int k = 0; k < 3; ++k) {
        const __m512i lo = _mm512_permutex2var_epi8(part[k][0], index, part[k][1]);
        const __m512i hi = _mm512_permutex2var_epi8(part[k][2], index, part[k][3]);
        c[k] = _mm512_mask_blend_epi8(upper, lo, hi);
      }
      const __m512i bgLo = _mm512_unpacklo_epi8(c[0], c[1]), bgHi = _mm512_unpackhi_epi8(c[0], c[1]);
      const __m512i raLo = _mm512_unpacklo_epi8(c[2], opaque), raHi = _mm512_unpackhi_epi8(c[2], opaque);
      _mm512_storeu_si512(out + i, _mm512_unpacklo_epi16(bgLo, raLo));
      _mm512_storeu_si512(out + i + 16, _mm512_unpackhi_epi16(bgLo, raLo));
      _mm512_storeu_si512(out + i + 32, _mm512_unpacklo_epi16(bgHi, raHi));
      _mm512_storeu_si512(out + i + 48, _mm512_unpackhi_epi16(bgHi, raHi));
    }
    ConvertRowPlain(table, src + i, out + i, w - i);
  }
}

bool HasBytePermutations() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}
#endif

// The shown pixels x ... x + w - 1 of rows y ... y + h - 1 through the colour
// table into w x h pixels at dst, rowPixels apart.
void ConvertRows(const TDIBitmap8& bitmap, int x, int y, int w, int h, uint32_t* dst, qsizetype rowPixels) {
  const ColourTable table(bitmap);
#if BRV_DIB_BYTE_PLANES
  if (HasBytePermutations()) {
    ConvertRowsBytePlanes(table, bitmap, x, y, w, h, dst, rowPixels);
    return;
  }
#endif
  for (int row = 0; row < h; ++row)
    ConvertRowPlain(table, bitmap.PixelAddress(x, y + row), dst + row * rowPixels, w);
}

}  // namespace

ImageTarget TargetOf(QImage& image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
  ImageTarget t;
  t.pixels = reinterpret_cast<uint32_t*>(image.bits());
  t.rowPixels = image.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
  t.width = image.width();
  t.height = image.height();
  return t;
}

void DibToTarget(const TDIBitmap8& bitmap, const ImageTarget& target, int x, int y) {
  DibRowsToTarget(bitmap, target, x, y, 0, bitmap.rows);
}

void DibRowsToTarget(const TDIBitmap8& bitmap, const ImageTarget& target, int x, int y, int first, int end) {
  if (!bitmap.bits || !target.pixels) return;
  // The part of the rows that lands inside the target.
  const int64_t x0 = std::max<int64_t>(0, -int64_t{x});
  const int64_t y0 = std::max<int64_t>({0, -int64_t{y}, int64_t{first}});
  const int64_t x1 = std::min<int64_t>(bitmap.width, int64_t{target.width} - x);
  const int64_t y1 = std::min<int64_t>({int64_t{bitmap.rows}, int64_t{target.height} - y, int64_t{end}});
  if (x0 >= x1 || y0 >= y1) return;
  uint32_t* dst = target.pixels + (y + y0) * target.rowPixels + (x + x0);
  ConvertRows(bitmap, int(x0), int(y0), int(x1 - x0), int(y1 - y0), dst, target.rowPixels);
}

void DibToImage(const TDIBitmap8& bitmap, int x, int y, int w, int h, QImage& image) {
  if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
    image = QImage(w, h, QImage::Format_RGB32);
  const ImageTarget t = TargetOf(image);
  if (t.pixels) ConvertRows(bitmap, x, y, w, h, t.pixels, t.rowPixels);
}

QImage DibToImage(const TDIBitmap8& bitmap) {
  QImage image;
  if (bitmap.bits) DibToImage(bitmap, 0, 0, bitmap.width, bitmap.height, image);
  return image;
}

void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y, QImage& image) {
  if (!bitmap.bits) return;
  DibToImage(bitmap, 0, 0, bitmap.width, bitmap.height, image);
  painter.drawImage(x, y, image);
}

void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y) {
  QImage image;
  DrawDib(painter, bitmap, x, y, image);
}

void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh, QImage& image) {
  if (!bitmap.bits || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // The source in shown rows: stored rows sy ... sy + sh - 1 from the bottom.
  const int64_t top = int64_t{bitmap.rows} - sy - sh;
  const int64_t x0 = std::max<int64_t>(sx, 0), x1 = std::min<int64_t>(int64_t{sx} + sw, bitmap.stride);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + sh, bitmap.rows);
  if (x0 >= x1 || y0 >= y1) return;
  const double scaleX = double(dw) / sw, scaleY = double(dh) / sh;
  QRectF target(dx + (x0 - sx) * scaleX, dy + (y0 - top) * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY);
  DibToImage(bitmap, int(x0), int(y0), int(x1 - x0), int(y1 - y0), image);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image, QRectF(0, 0, image.width(), image.height()));
  painter.restore();
}

void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh) {
  QImage image;
  StretchDrawDib(painter, bitmap, dx, dy, dw, dh, sx, sy, sw, sh, image);
}

}  // namespace brv
