#include "platform/DibDisplay.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace brv {
namespace {

// The last converted image, reused while the size stays (views repaint often).
QImage& Scratch() {
  static QImage image;
  return image;
}

}  // namespace

void DibToImage(const TDIBitmap8& bitmap, int x, int y, int w, int h, QImage& image) {
  if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
    image = QImage(w, h, QImage::Format_RGB32);
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) {
    const RGBQuad& c = bitmap.colors[i];
    table[i] = 0xFF000000u | (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
  }
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = bitmap.PixelAddress(x, y + row);
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(row));
    for (int i = 0; i < w; ++i) dst[i] = table[src[i]];
  }
}

QImage DibToImage(const TDIBitmap8& bitmap) {
  QImage image;
  if (bitmap.bits) DibToImage(bitmap, 0, 0, bitmap.width, bitmap.height, image);
  return image;
}

void DrawDib(QPainter& painter, const TDIBitmap8& bitmap, int x, int y) {
  if (!bitmap.bits) return;
  QImage& image = Scratch();
  DibToImage(bitmap, 0, 0, bitmap.width, bitmap.height, image);
  painter.drawImage(x, y, image);
}

void StretchDrawDib(QPainter& painter, const TDIBitmap8& bitmap, int dx, int dy, int dw, int dh, int sx, int sy,
                    int sw, int sh) {
  if (!bitmap.bits || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // The source in shown rows: stored rows sy ... sy + sh - 1 from the bottom.
  const int64_t top = int64_t{bitmap.rows} - sy - sh;
  const int64_t x0 = std::max<int64_t>(sx, 0), x1 = std::min<int64_t>(int64_t{sx} + sw, bitmap.stride);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + sh, bitmap.rows);
  if (x0 >= x1 || y0 >= y1) return;
  const double scaleX = double(dw) / sw, scaleY = double(dh) / sh;
  QRectF target(dx + (x0 - sx) * scaleX, dy + (y0 - top) * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY);
  QImage& image = Scratch();
  DibToImage(bitmap, int(x0), int(y0), int(x1 - x0), int(y1 - y0), image);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image, QRectF(0, 0, image.width(), image.height()));
  painter.restore();
}

}  // namespace brv
