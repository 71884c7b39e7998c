/*
 * Translates Qt key events into Windows key codes and paints palette bitmaps into Qt images.
 */
#include "editor/PlatformStandIn.h"

#include <QKeyEvent>

#include "render/DIBitmap8.h"

namespace brv {

int VirtualKeyFromQt(const QKeyEvent& e) {
  int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  // F1 is 0x70 and the rest follow in order, so F5 gives 0x74.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    default: return 0;
  }
}

// Parts outside the target are skipped pixel by pixel, so negative positions are allowed. The
// target needs 32-bit pixels, because its rows are written as QRgb.
void DrawDib(const TDIBitmap8& b, QImage& target, int x0, int y0) {
  if (!b.bits || !b.colors) return;
  for (int y = 0; y < b.height; ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= target.height()) continue;
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(ty));
    const uint8_t* src = b.PixelAddress(0, y);
    for (int x = 0; x < b.width; ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= target.width()) continue;
      const RGBQuad& c = b.colors[src[x]];
      line[tx] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
}

}  // namespace brv
